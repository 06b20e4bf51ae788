#include "shell/ui/language_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "shell_ui_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt::shell::ui {
namespace {

class LanguageDialog : public kt::test::DialogFixture {};

TEST_F(LanguageDialog, PreselectsEnglishOnlyForOne) {
    for (const auto& [passed, english] : {std::pair{1, true}, {0, false}, {-1, false}, {2, false}}) {
        CLanguageDlg dlg(QStringLiteral("Zurediroz"), passed);
        EXPECT_EQ(dlg.english()->isChecked(), english) << passed;
        EXPECT_EQ(dlg.polish()->isChecked(), !english) << passed;
    }
}

TEST_F(LanguageDialog, OkGivesTheChoice) {
    const struct {
        int passed;
        int radio;
        int result;
    } cases[] = {{-1, kIdLanguageEnglish, 1}, {-1, kIdLanguagePolish, 0}, {1, kIdLanguagePolish, 0}, {0, kIdLanguageEnglish, 1}};
    for (const auto& c : cases) {
        CLanguageDlg dlg(QStringLiteral("Regscope"), c.passed);
        open(dlg);
        click(c.radio);
        click(kIdOk);
        EXPECT_EQ(dlg.chosenLanguage(), c.result) << c.passed << " " << c.radio;
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(LanguageDialog, CloseBoxAndEscapeKeepTheLanguagePassedIn) {
    for (int passed : {-1, 0, 1}) {
        CLanguageDlg dlg(QStringLiteral("Zurediroz"), passed);
        open(dlg);
        click(passed == 1 ? kIdLanguagePolish : kIdLanguageEnglish);   // changed, then not confirmed
        dlg.close();
        EXPECT_EQ(dlg.chosenLanguage(), passed);
    }
    CLanguageDlg dlg(QStringLiteral("Zurediroz"), -1);
    open(dlg);
    click(kIdLanguageEnglish);
    press(kIdLanguageEnglish, Qt::Key_Escape);
    EXPECT_EQ(dlg.chosenLanguage(), -1);
}

TEST_F(LanguageDialog, TemplateOfBothPrograms) {
    for (const char* caption : {"Zurediroz", "Regscope"}) {
        CLanguageDlg dlg(QString::fromLatin1(caption), -1);
        open(dlg);
        EXPECT_EQ(dlg.objectName(), QStringLiteral("151"));
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(caption));
        EXPECT_EQ(textOf(kIdLanguagePolish), "Polski");
        EXPECT_EQ(textOf(kIdLanguageEnglish), "English");
        EXPECT_EQ(textOf(kIdOk), "OK");
        // a picture fills the window, and there is no Cancel
        const auto* picture = find<QLabel>(154);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->geometry(), dlg.rect());
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_EQ(dlg.findChildren<QPushButton*>().size(), 1);
        for (QWidget* w : dlg.findChildren<QWidget*>()) {
            EXPECT_TRUE(dlg.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        if (std::string(caption) == "Zurediroz") test::keepPicture(dlg, "language_dialog");
    }
}

}  // namespace
}  // namespace kt::shell::ui
