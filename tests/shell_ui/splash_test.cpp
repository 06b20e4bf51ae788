#include "shell/ui/splash_window.h"

#include <QLabel>

#include "resources/artwork/bitmaps.h"
#include "shell/ui/qt_shell.h"
#include "shell_ui_support.h"
#include "tests/support/dialog_fixture.h"

namespace kt::shell::ui {
namespace {

class Splash : public kt::test::DialogFixture {};

TEST_F(Splash, PictureWithoutCaption) {
    CSplashWnd splash;
    open(splash);
    EXPECT_EQ(splash.objectName(), QStringLiteral("275"));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const auto* picture = find<QLabel>(276);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), kSplashSize);
    EXPECT_EQ(splash.size(), kSplashSize);
    test::keepPicture(splash, "splash");
}

TEST(QtShell, ScreenMetricsOfTheOffscreenScreenPassTheChecks) {
    const ScreenMetrics m = qtScreenMetrics();
    EXPECT_GT(m.width, 0);
    EXPECT_FALSE(screenTooSmall(m));
    EXPECT_TRUE(resolutionAccepted(m)) << m.dpiX << " x " << m.dpiY;
}

TEST(QtShell, QtsOwnTextsFollowTheProgramsLanguage) {
    ASSERT_TRUE(installQtTranslations(0));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    ASSERT_TRUE(installQtTranslations(1));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

}  // namespace
}  // namespace kt::shell::ui
