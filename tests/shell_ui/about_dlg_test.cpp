#include "shell/ui/about_dlg.h"

#include <QLabel>
#include <QTest>

#include "resources/string_table.h"
#include "shell/ui/hyperlink_label.h"
#include "shell_ui_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt::shell::ui {
namespace {

class AboutBox : public kt::test::DialogFixture {
protected:
    void TearDown() override { setProgramStrings(zuredirozStrings()); }
    const MakerInfo maker{QStringLiteral("Autor: Zespół KT-350"), QStringLiteral("ul. Przykładowa 1\n00-000 Miejscowość"),
                          QStringLiteral("kontakt@example.com"), QStringLiteral("https://www.example.com/")};
};

TEST_F(AboutBox, BothProgramsWithTheirIdsVersionLinesAndLinks) {
    const struct {
        AboutProgram program;
        StringTable& (*table)();
        int version, email, logo;
        const char* versionText;
        const char* picture;
    } cases[] = {
        {AboutProgram::Zurediroz, zuredirozStrings, 1112, 1082, 1083, "Wersja KT-350: 2.21.22", "about_zurediroz"},
        {AboutProgram::Regscope, regscopeStrings, 1010, 1008, 1009, "Regscope wersja 2.21", "about_regscope"},
    };
    for (const auto& c : cases) {
        setProgramStrings(c.table());
        const QString version = c.program == AboutProgram::Zurediroz ? zuredirozVersionText() : regscopeVersionText();
        CAboutDlg dlg(c.program, version, nullptr, maker);
        test::ScriptedOpener opener(42);
        dlg.setOpener(&opener);
        open(dlg);
        EXPECT_EQ(dlg.objectName(), QStringLiteral("100"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("O programie"));
        EXPECT_EQ(textOf(c.version), c.versionText);
        auto* email = find<CHyperlinkLabel>(c.email);
        ASSERT_NE(email, nullptr);
        EXPECT_EQ(email->text(), QStringLiteral("kontakt@example.com"));
        EXPECT_EQ(email->target(), QStringLiteral("mailto:kontakt@example.com"));
        EXPECT_TRUE(email->font().underline());
        auto* logo = find<QLabel>(c.logo);
        ASSERT_NE(logo, nullptr);
        EXPECT_FALSE(logo->pixmap().isNull());
        click(c.logo);
        click(c.email);
        EXPECT_EQ(opener.targets, (std::vector<std::string>{"https://www.example.com/", "mailto:kontakt@example.com"}));
        EXPECT_TRUE(email->visited());
        for (QWidget* w : dlg.findChildren<QWidget*>())
            EXPECT_TRUE(dlg.rect().contains(w->geometry())) << c.picture << " " << w->objectName().toStdString();
        test::keepPicture(dlg, c.picture);
        click(1);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(AboutBox, BuildSettingsGiveTheMakersData) {
    const MakerInfo built = builtMakerInfo();
    EXPECT_FALSE(built.author.isEmpty());
    EXPECT_TRUE(built.address.contains(QLatin1Char('\n')));   // lines of the postal address
    EXPECT_TRUE(built.email.contains(QLatin1Char('@')));
    EXPECT_TRUE(built.web.startsWith(QStringLiteral("http")));
}

}  // namespace
}  // namespace kt::shell::ui
