// The RSB viewer: its grid, the refresh of changed cells only, and the menu command.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTest>

#include "core/memory.h"
#include "panel/control_ids.h"
#include "platform/dialog_layer.h"
#include "platform/ms_flex_grid.h"
#include "shell/dialogs/rsb_view_dlg.h"
#include "tests/shell_dialogs/window_fixture.h"

namespace kt {
namespace {

class RsbViewer : public ::testing::Test {
protected:
    RsbViewer() { resetMemory(); }
    ~RsbViewer() override { resetMemory(); }
};

TEST_F(RsbViewer, ListsRsb12To533WithValuesAndDescriptions) {
    memory.rsb[12] = 1;
    memory.rsb[533] = -1;
    CRsbViewDlg viewer;
    CMSFlexGrid* g = viewer.grid();
    EXPECT_EQ(viewer.objectName(), QStringLiteral("298"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Rejestry stanów binarnych (RSB)"));
    EXPECT_EQ(g->objectName(), QStringLiteral("1085"));
    EXPECT_EQ(g->rows(), 523);
    EXPECT_EQ(g->cols(), 3);
    EXPECT_EQ(g->fixedRows(), 1);
    const int widths[3] = {1000, 800, 3491};
    const char* headers[3] = {"Numer RSB", "Wartość", "Opis"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g->colWidth(c), widths[c]);
        EXPECT_EQ(g->columnWidth(c), twipsToPixels(widths[c]));
        EXPECT_EQ(g->textMatrix(0, c), QString::fromUtf8(headers[c]));
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(headers[c]));
        g->setRow(0);
        g->setCol(c);
        EXPECT_EQ(g->cellAlignment(), kFlexAlignCenterTop);
    }
    struct Row {
        int row;
        const char* number;
        const char* value;
        const char* description;
    } rows[] = {
        {1, "012", "1", "Alarm L1 w kanale 1 pakietu 1"},
        {462, "473", "0", nullptr},
        {463, "474", "0", "RSB specjalny nr 1"},
        {522, "533", "-1", "RSB specjalny nr 60"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(g->textMatrix(r.row, 0), QString::fromLatin1(r.number));
        EXPECT_EQ(g->textMatrix(r.row, 1), QString::fromLatin1(r.value));
        if (r.description) {
            EXPECT_EQ(g->textMatrix(r.row, 2), QString::fromUtf8(r.description));
        }
        g->setRow(r.row);
        g->setCol(0);
        EXPECT_EQ(g->cellAlignment(), kFlexAlignCenterTop);
        g->setCol(1);
        EXPECT_EQ(g->cellAlignment(), kFlexAlignCenterTop);
        g->setCol(2);
        EXPECT_EQ(g->cellAlignment(), kFlexAlignLeftCenter);
    }
    // the model holds the rows below the header, the header row is the view's header
    EXPECT_EQ(g->model()->rowCount(), 522);
    EXPECT_EQ(g->model()->index(0, 2).data().toString(), QStringLiteral("Alarm L1 w kanale 1 pakietu 1"));
}

TEST_F(RsbViewer, ARefreshWritesOnlyTheChangedCells) {
    CRsbViewDlg viewer;
    const long before = viewer.grid()->cellWrites();
    viewer.refresh();
    EXPECT_EQ(viewer.grid()->cellWrites(), before);
    memory.rsb[100] = -1;
    memory.rsb[533] = 1;
    viewer.refresh();
    EXPECT_EQ(viewer.grid()->cellWrites(), before + 2);
    EXPECT_EQ(viewer.grid()->textMatrix(100 - 11, 1), QStringLiteral("-1"));
    EXPECT_EQ(viewer.grid()->textMatrix(522, 1), QStringLiteral("1"));
    viewer.refresh();
    EXPECT_EQ(viewer.grid()->cellWrites(), before + 2);
}

class RsbViewerInTheWindow : public test::WindowWithAuxiliaries {};

TEST_F(RsbViewerInTheWindow, TheMenuShowsItCurrentAndTheCloseBoxOnlyHidesIt) {
    CRsbViewDlg* viewer = aux->rsbViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isVisible());
    QAction* command = menuCommand(window->menuBar(), kCmdRsbViewer);
    ASSERT_TRUE(command && command->isEnabled());

    // hidden: the cycle leaves the grid alone
    const long before = viewer->grid()->cellWrites();
    tick(3);
    EXPECT_EQ(viewer->grid()->cellWrites(), before);

    // the command refreshes before it shows
    memory.rsb[200] = 1;
    memory.rsb[300] = 5;
    command->trigger();
    EXPECT_TRUE(viewer->isVisible());
    // the keyboard goes to the grid, so the arrows scroll it at once
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    EXPECT_EQ(QApplication::focusWidget(), viewer->grid());
    EXPECT_EQ(viewer->grid()->textMatrix(300 - 11, 1), QStringLiteral("5"));
    EXPECT_EQ(viewer->grid()->textMatrix(200 - 11, 1), QStringLiteral("1"));

    // shown: each cycle brings the changes
    const long shown = viewer->grid()->cellWrites();
    memory.rsb[301] = -1;
    tick(1);
    EXPECT_EQ(viewer->grid()->textMatrix(301 - 11, 1), QString::number(memory.rsb[301]));
    EXPECT_GT(viewer->grid()->cellWrites(), shown);

    viewer->close();   // the close box
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(viewer->grid()->textMatrix(301 - 11, 1), QString::number(memory.rsb[301]));   // its state is kept
    memory.rsb[12] = 1;
    command->trigger();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->grid()->textMatrix(1, 1), QStringLiteral("1"));
}

TEST(FlexGrid, CurrentCellPropertiesAndClicks) {
    CMSFlexGrid g;
    g.setCols(2);
    g.setRows(4);
    g.setTextMatrix(2, 1, QStringLiteral("x"));
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.text(), QStringLiteral("x"));
    g.setCellAlignment(kFlexAlignRightBottom);
    EXPECT_EQ(g.model()->index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignBottom);
    // growing keeps the texts, cells outside the grid are ignored
    g.setRows(10);
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("x"));
    g.setTextMatrix(10, 0, QStringLiteral("outside"));
    EXPECT_EQ(g.textMatrix(10, 0), QString());
    g.resize(300, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    int row = -1, col = -1;
    QObject::connect(&g, &CMSFlexGrid::clicked, [&](int r, int c) { row = r, col = c; });
    const QRect cell = g.visualRect(g.model()->index(2, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(g.row(), 3);
}

}  // namespace
}  // namespace kt
