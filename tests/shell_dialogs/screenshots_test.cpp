// Pictures of the auxiliary windows and of the main window with a parameter's help, kept with
// the test run in the build tree for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "core/memory.h"
#include "core/menu.h"
#include "shell/dialogs/analog_input_dlg.h"
#include "shell/dialogs/packages_dlg.h"
#include "shell/dialogs/rich_text.h"
#include "shell/dialogs/rsb_view_dlg.h"
#include "tests/shell_dialogs/window_fixture.h"

namespace kt {
namespace {

void save(QWidget& w, const char* name) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    const QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QStringLiteral(KT_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QLatin1Char('/') + QString::fromLatin1(name);
    ASSERT_TRUE(shot.save(file, "PNG"));
    std::printf("picture: %s\n", qPrintable(file));
}

class Pictures : public test::WindowWithAuxiliaries {};

TEST_F(Pictures, OfEachWindow) {
    // the main window in programming mode on a loop's algorithm, its help beside the face
    tick(30);
    memory.keyCode = 15;
    tick(1);
    memory.keyCode = 0;
    tick(30);
    selectLayer(1, 7);
    memory.menu.paramNo = memory.menu.descIndex = 10;
    emulator->helpDelay = 1;
    tick(6);
    ASSERT_TRUE(aux->helpPane()->currentFile().endsWith(QStringLiteral("hlpA7-x-10.rtf")));
    save(*window, "main_window_help.png");

    // the program tables: "t" on the indicator
    selectLayer(1, 12);
    tick(2);
    save(*window, "main_window_tables.png");

    const int codes[3] = {1, 7, 3};
    CPackagesDlg packages(codes);
    save(packages, "packages_dialog.png");

    float lower = 4.0f, upper = 20.0f, input = 0.5f;
    QString value = QStringLiteral("12.000");
    CAnalogInputDlg analog(3, lower, upper, input, value, analogValueEdit());
    save(analog, "analog_input_dialog.png");

    memory.rsb[12] = 1;
    memory.rsb[14] = -1;
    aux->rsbViewer()->refresh();
    save(*aux->rsbViewer(), "rsb_viewer.png");
}

}  // namespace
}  // namespace kt
