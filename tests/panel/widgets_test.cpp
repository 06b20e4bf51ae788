// The face widgets on their own: digits, LEDs, bars, keys, the numeric edit.
#include <gtest/gtest.h>

#include <QTest>

#include "core/memory.h"
#include "panel/bar_widgets.h"
#include "panel/face_state.h"
#include "panel/led_widget.h"
#include "panel/numeric_edit.h"
#include "panel/numeric_text.h"
#include "panel/panel_key.h"
#include "panel/segment_digit.h"
#include "platform/message_presenter.h"
#include "resources/artwork/bitmaps.h"

namespace kt {
namespace {

class Widgets : public ::testing::Test {
protected:
    Widgets() { resetMemory(); }
    ~Widgets() override { resetMemory(); }
};

TEST_F(Widgets, DigitBlinksEvery180msAndStopsLit) {
    CSegmentDigit digit;
    digit.setChar('8', true);
    EXPECT_EQ(digit.character(), '8');
    EXPECT_TRUE(digit.dot());
    EXPECT_FALSE(digit.isBlinking());
    digit.startBlink();
    EXPECT_TRUE(digit.isBlinking());
    EXPECT_FALSE(digit.blinkPhase());      // starts in the dark half
    EXPECT_TRUE(digit.timer1026.isActive());
    EXPECT_EQ(digit.timer1026.interval(), 180);
    QTest::qWait(420);
    EXPECT_TRUE(digit.isBlinking());
    digit.stopBlink();
    EXPECT_FALSE(digit.timer1026.isActive());
    EXPECT_TRUE(digit.blinkPhase());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(Widgets, PartnerRepaintsWithEveryBlinkPhaseChange) {
    QWidget row;
    auto* second = new CSegmentDigit(&row);
    auto* third = new CSegmentDigit(&row);
    second->setGeometry(0, 0, 41, 54);
    third->setGeometry(41, 0, 41, 54);
    second->setPartner(third);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    PaintCounter counter(third);
    auto paintsAfter = [&](auto action) {
        QCoreApplication::processEvents();
        counter.paints = 0;
        action();
        QCoreApplication::processEvents();
        return counter.paints;
    };
    EXPECT_GE(paintsAfter([&] { second->startBlink(); }), 1);
    EXPECT_GE(paintsAfter([&] { QTest::qWait(200); }), 1);   // one tick of the blink timer
    EXPECT_GE(paintsAfter([&] { second->stopBlink(); }), 1);
    EXPECT_EQ(paintsAfter([&] {}), 0);
}

TEST_F(Widgets, DigitDrawsLitSegmentsInItsRowColour) {
    CSegmentDigit digit;
    digit.resize(41, 54);
    digit.setRow(1);
    digit.setBrightness(3);
    digit.setChar('7', false);   // a b c lit, d dark
    auto has = [](const QImage& image, QRect area, QColor c) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == c) return true;
        return false;
    };
    const QRect segmentA(14, 4, 12, 4), segmentD(12, 45, 10, 3);
    const QImage red = digit.grab().toImage();
    EXPECT_TRUE(has(red, segmentA, QColor(255, 48, 48)));
    EXPECT_FALSE(has(red, segmentD, QColor(255, 48, 48)));
    EXPECT_TRUE(has(red, segmentD, QColor(66, 69, 66)));
    EXPECT_EQ(red.pixelColor(1, 1), QColor(49, 60, 57));
    digit.setRow(0);
    digit.setBrightness(0);
    EXPECT_TRUE(has(digit.grab().toImage(), segmentA, QColor(96, 225, 0)));
    digit.startBlink();          // the dark half: nothing lit
    const QImage dark = digit.grab().toImage();
    EXPECT_FALSE(has(dark, segmentA, QColor(96, 225, 0)));
    // the character's segments are left out, not drawn unlit; the others stay unlit
    EXPECT_FALSE(has(dark, segmentA, QColor(66, 69, 66)));
    EXPECT_TRUE(has(dark, segmentD, QColor(66, 69, 66)));
}

TEST_F(Widgets, LedStatesOutOfRangeAndBlink) {
    CLedWidget led;
    led.setState(13);
    EXPECT_EQ(led.shownBitmap(), 194);
    led.setState(-1);
    EXPECT_EQ(led.shownBitmap(), 301);
    led.setState(kBarLedGreen);
    led.startBlink();
    QTest::qWait(led.timer1025.interval() + 150);
    EXPECT_EQ(led.shownBitmap(), 250);    // the bar LED's own dark picture
    led.stopBlink();
    EXPECT_EQ(led.shownBitmap(), 249);
}

TEST_F(Widgets, BarsKeepStatesInRange) {
    CVerticalBar v;
    v.setState(10);
    EXPECT_EQ(v.shownBitmap(), 230);
    v.setState(25);
    EXPECT_EQ(v.state(), 0);
    EXPECT_EQ(v.shownBitmap(), 229);
    v.setState(-3);
    EXPECT_EQ(v.state(), 19);
    CHorizontalBar h;
    h.setState(11);
    EXPECT_EQ(h.shownBitmap(), 267);
    h.setState(-1);
    EXPECT_EQ(h.state(), 11);
}

TEST_F(Widgets, EveryFaceBitmapExistsWithItsSize) {
    const std::pair<int, QSize> sizes[] = {
        {137, kKeySize}, {148, kKeySize}, {229, kVerticalBarSize}, {239, kVerticalBarSize},
        {248, kVerticalBarSize}, {251, kHorizontalBarSize}, {267, kHorizontalBarSize},
        {kBitmapFace, kFaceSize}, {318, kClosingSize}, {320, kClosingSize}, {128, QSize(32, 32)},
    };
    for (auto [id, size] : sizes) EXPECT_EQ(bitmapImage(id).size(), size) << id;
    for (int state = 0; state < kLedStateCount; ++state) EXPECT_FALSE(bitmapImage(ledBitmapId(state)).isNull());
    EXPECT_TRUE(bitmapImage(999).isNull());
}

class Keys : public Widgets {
protected:
    Keys() {
        up.load(141, 142);
        up.setIndex(CPanelKey::kIndexUp);
        up.setGeometry(0, 0, 45, 45);
        fn.load(147, 148);
        fn.setIndex(CPanelKey::kIndexFunction);
        fn.setGeometry(0, 0, 45, 45);
    }
    CPanelKey up;
    CPanelKey fn;
};

TEST_F(Keys, PressInsideTheCircleOnly) {
    QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(2, 2));   // corner of the square
    EXPECT_EQ(memory.keyCode, 0);
    QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(memory.keyCode, 2);
    EXPECT_TRUE(up.isDown());
    QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(memory.keyCode, 0);
    // just inside and just outside the radius: (45*45)/4 - 150 = 356
    QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(22 + 18, 22 + 5));   // 349
    EXPECT_EQ(memory.keyCode, 2);
    QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(22 + 18, 22 + 5));
    QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(22 + 19, 22 + 1));   // 362
    EXPECT_EQ(memory.keyCode, 0);
    QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(22 + 19, 22 + 1));
}

TEST_F(Keys, FunctionKeyHeldAcrossAnotherKey) {
    QTest::mousePress(&fn, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(memory.keyCode, 10);
    QTest::mousePress(&up, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(memory.keyCode, 12);
    QTest::mouseRelease(&up, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(memory.keyCode, 10);   // releasing the key leaves the function key held
    QTest::mouseRelease(&fn, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(memory.keyCode, 0);
}

TEST_F(Widgets, NumericEditDiscardsForeignCharactersAndReports) {
    RecordingPresenter messages;
    CNumericEdit edit;
    edit.setMessagePresenter(&messages);
    QTest::keyClicks(&edit, "1a2 .x5");
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    EXPECT_FLOAT_EQ(edit.value(), 12.5f);
    EXPECT_EQ(edit.text(), QStringLiteral("12.500"));
    EXPECT_EQ(edit.cursorPosition(), 6);
    edit.setText(QStringLiteral("1.2.3"));
    EXPECT_EQ(edit.value(false), kNoNumericValue);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(edit.value(true), kNoNumericValue);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Nieprawidłowy format danych");
    EXPECT_EQ(messages.messages[0].title, "Zurediroz");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(edit.text(), QStringLiteral("1.2.3"));   // left as typed
}

}  // namespace
}  // namespace kt
