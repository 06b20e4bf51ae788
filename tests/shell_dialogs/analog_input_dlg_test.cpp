// The analog-input dialog: the slider sweeps the input, a typed value is limited to the range,
// and the main window opens it on a double click on an analog-input edit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>

#include "core/memory.h"
#include "panel/control_ids.h"
#include "panel/numeric_edit.h"
#include "platform/dialog_layer.h"
#include "shell/dialogs/analog_input_dlg.h"
#include "tests/shell_dialogs/window_fixture.h"

namespace kt {
namespace {

class AnalogInputDialog : public ::testing::Test {
protected:
    void make(float lo, float hi, const char* text) {
        lower = lo;
        upper = hi;
        value = QString::fromLatin1(text);
        dialog = std::make_unique<CAnalogInputDlg>(3, lower, upper, input, value, analogValueEdit());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QSlider* slider() const { return control<QSlider>(dialog.get(), CAnalogInputDlg::kIdSlider); }
    CNumericEdit* edit() const { return control<CNumericEdit>(dialog.get(), CAnalogInputDlg::kIdValueEdit); }
    QString label(int id) const { return control<QLabel>(dialog.get(), id)->text(); }
    void typeValue(const char* text) {
        edit()->setFocus(Qt::OtherFocusReason);
        edit()->selectAll();
        QTest::keyClick(edit(), Qt::Key_Delete);
        QTest::keyClicks(edit(), QString::fromLatin1(text));
        slider()->setFocus(Qt::OtherFocusReason);   // the edit loses the focus
    }

    float lower = 0, upper = 0, input = 0.25f;
    QString value;
    std::unique_ptr<CAnalogInputDlg> dialog;
};

TEST_F(AnalogInputDialog, OpensWithTheRangeAndTheValue) {
    make(4.0f, 20.0f, "16.000");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wejście analogowe numer 3"));
    EXPECT_EQ(dialog->size(), dluSize(254, 33));
    EXPECT_EQ(label(CAnalogInputDlg::kIdLowerEnd), QStringLiteral("4.000"));
    EXPECT_EQ(label(CAnalogInputDlg::kIdUpperEnd), QStringLiteral("20.000"));
    EXPECT_EQ(edit()->text(), QStringLiteral("16.000"));
    EXPECT_EQ(slider()->minimum(), 0);
    EXPECT_EQ(slider()->maximum(), 100);
    EXPECT_EQ(slider()->tickInterval(), 10);
    EXPECT_EQ(slider()->value(), 75);
    EXPECT_FLOAT_EQ(input, 0.25f);   // opening changes nothing
}

TEST_F(AnalogInputDialog, EverySliderMoveSetsTheValueAndTheInput) {
    make(4.0f, 20.0f, "4.000");
    dialog->sliderMoved(QAbstractSlider::SliderMove, 50);
    EXPECT_EQ(edit()->text(), QStringLiteral("12.000"));
    EXPECT_EQ(value, QStringLiteral("12.000"));
    EXPECT_FLOAT_EQ(input, 0.5f);
    // the keyboard moves the thumb by a line or a page, Home and End to the ends; the value
    // follows the thumb
    slider()->setFocus(Qt::OtherFocusReason);
    slider()->setValue(50);
    struct Step {
        Qt::Key key;
        int position;
        const char* text;
    } steps[] = {{Qt::Key_Right, 51, "12.160"}, {Qt::Key_Left, 50, "12.000"}, {Qt::Key_PageUp, 60, "13.600"},
                 {Qt::Key_End, 100, "20.000"}, {Qt::Key_Home, 0, "4.000"}};
    for (const Step& s : steps) {
        QTest::keyClick(slider(), s.key);
        EXPECT_EQ(slider()->value(), s.position) << s.text;
        EXPECT_EQ(edit()->text(), QString::fromLatin1(s.text));
        EXPECT_FLOAT_EQ(input, s.position * 0.01f) << s.text;
    }
    dialog->sliderMoved(QAbstractSlider::SliderToMaximum, 37);
    EXPECT_FLOAT_EQ(input, 1.0f);
}

TEST_F(AnalogInputDialog, TypedValuesAreLimitedToTheRange) {
    struct Case {
        float lower, upper;
        const char* typed;
        const char* shown;
        int slider;
        float input;
        const char* valueText;
    } cases[] = {
        {4, 20, "25", "20.000", 100, 1.0f, "20.000"},
        {4, 20, "-3", "4.000", 0, 0.0f, "4.000"},
        {4, 20, "8", "8.000", 25, 0.25f, "8.000"},
        {0, 3, "1", "1.000", 33, 1.0f / 3.0f, "1.000"},
        // equal ends: the edit is limited, the input and the slider stay
        {5, 5, "9", "5.000", 0, 0.25f, "5.000"},
        // ends the wrong way round: limited to the upper end, then to the lower, as the
        // window's edit does
        {20, 4, "10", "20.000", 0, 0.25f, "20.000"},
        // no number: nothing changes
        {4, 20, "1-2", "1-2", 0, 0.25f, "0"},
    };
    for (const Case& c : cases) {
        input = 0.25f;
        make(c.lower, c.upper, "0");
        slider()->setValue(0);
        typeValue(c.typed);
        EXPECT_EQ(edit()->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(slider()->value(), c.slider) << c.typed;
        EXPECT_FLOAT_EQ(input, c.input) << c.typed;
        EXPECT_EQ(value, QString::fromLatin1(c.valueText)) << c.typed;
    }
}

TEST_F(AnalogInputDialog, OkTakesAValueStillBeingTyped) {
    make(0.0f, 10.0f, "1.000");
    edit()->setFocus(Qt::OtherFocusReason);
    edit()->selectAll();
    QTest::keyClicks(edit(), QStringLiteral("7"));
    QTest::mouseClick(control<QWidget>(dialog.get(), CAnalogInputDlg::kIdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(value, QStringLiteral("7.000"));
    EXPECT_FLOAT_EQ(input, 0.7f);
}

class AnalogInputFromTheWindow : public test::WindowWithAuxiliaries {};

TEST_F(AnalogInputFromTheWindow, DoubleClickOpensTheDialogOfThatChannel) {
    InputChannel& ch = memory.structure.inputChannels[2];   // package 1, input 3
    ch.pvMin = 0.0f;
    ch.pvMax = 200.0f;
    ch.blockActive = 1;
    memory.structure.aiCalibration[2].rawMax = 4095;   // a calibrated converter: the channel is valid
    tick(2);
    auto* edit = control<CNumericEdit>(kIdAnalogInputEdits[2]);
    ASSERT_TRUE(edit->isEnabled());
    QString caption;
    bool readOnlyMeanwhile = false;
    aux->runAnalogInputDialog = [&](CAnalogInputDlg& d) {
        caption = d.windowTitle();
        readOnlyMeanwhile = edit->isReadOnly();
        d.sliderMoved(QAbstractSlider::SliderMove, 30);
        return 1;
    };
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Wejście analogowe numer 3"));
    EXPECT_TRUE(readOnlyMeanwhile);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("60.000"));
    EXPECT_FLOAT_EQ(ch.x1, 0.3f);
}

TEST_F(AnalogInputFromTheWindow, TheEditShowsTheDialogsValueTextOverAWideRange) {
    // X1 is a float: over a wide range the engineering value it gives back differs from the
    // dialog's value in the third decimal; the edit shows what the dialog showed.
    InputChannel& ch = memory.structure.inputChannels[0];   // package 1, input 1
    ch.pvMin = 0.0f;
    ch.pvMax = 100000.0f;
    ch.blockActive = 1;
    memory.structure.aiCalibration[0].rawMax = 4095;
    tick(2);
    auto* edit = control<CNumericEdit>(kIdAnalogInputEdits[0]);
    ASSERT_TRUE(edit->isEnabled());
    aux->runAnalogInputDialog = [](CAnalogInputDlg& d) {
        d.sliderMoved(QAbstractSlider::SliderMove, 33);
        return 1;
    };
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("33000.000"));
    tick(2);   // the next cycles keep it
    EXPECT_EQ(edit->text(), QStringLiteral("33000.000"));
    EXPECT_FLOAT_EQ(ch.x1, 0.33f);
}

}  // namespace
}  // namespace kt
