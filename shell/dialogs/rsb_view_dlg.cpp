#include "shell/dialogs/rsb_view_dlg.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <cstdio>

#include "core/memory.h"
#include "platform/dialog_layer.h"
#include "platform/ms_flex_grid.h"
#include "regscope/catalogue/catalogue.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt {

namespace {

constexpr int kWidthDlu = 262;
constexpr int kHeightDlu = 220;
constexpr int kFirstSpecial = 474;

QString number(const char* format, int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, v);
    return QString::fromLatin1(buf);
}

}  // namespace

std::array<std::string, kRsbDescriptionCount> rsbViewerDescriptions() {
    std::array<std::string, kRsbDescriptionCount> texts;
    const RsbDescriptions& catalogue = rsbDescriptions();
    for (int n = 0; n < kRsbDescriptionCount; ++n) texts[size_t(n)] = std::string(catalogue[n]);
    for (int n = kFirstSpecial; n <= kRsbLastListed; ++n)
        texts[size_t(n)] = programStrings().format(makeMessage(kStrRsbSpecial, MessageIcon::None, n - kFirstSpecial + 1));
    return texts;
}

CRsbViewDlg::CRsbViewDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(uiText(kStrRsbViewerCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(dluSize(kWidthDlu, kHeightDlu));
    // the grid fills the window
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = static_cast<CMSFlexGrid*>(buildControl(
        this, {kIdGrid, ControlKind::Custom, 0, 0, kWidthDlu, kHeightDlu, 0, nullptr, false, "CMSFlexGrid"},
        [](const ControlSpec&, QWidget* parent) { return new CMSFlexGrid(parent); }));
    layout->addWidget(grid_);

    grid_->setCols(3);
    grid_->setFixedRows(1);
    grid_->setRows(1 + kRsbListed);
    const int widths[3] = {1000, 800, 3491};
    const int headers[3] = {kStrRsbNumber, kStrRsbValue, kStrRsbDescription};
    grid_->setRow(0);
    for (int c = 0; c < 3; ++c) {
        grid_->setColWidth(c, widths[c]);
        grid_->setCol(c);
        grid_->setText(uiText(headers[c]));
        grid_->setCellAlignment(kFlexAlignCenterTop);
    }
    const std::array<std::string, kRsbDescriptionCount> descriptions = rsbViewerDescriptions();
    for (int r = 1; r <= kRsbListed; ++r) {
        const int n = r + kRsbFirstListed - 1;
        const int value = memory.rsb[n];
        shown_[size_t(r - 1)] = value;
        grid_->setRow(r);
        grid_->setCol(0);
        grid_->setText(number("%03d", n));
        grid_->setCellAlignment(kFlexAlignCenterTop);
        grid_->setCol(1);
        grid_->setText(number("%d", value));
        grid_->setCellAlignment(kFlexAlignCenterTop);
        grid_->setCol(2);
        grid_->setText(QString::fromStdString(descriptions[size_t(n)]));
        grid_->setCellAlignment(kFlexAlignLeftCenter);
    }
}

void CRsbViewDlg::refresh() {
    for (int r = 1; r <= kRsbListed; ++r) {
        const int value = memory.rsb[r + kRsbFirstListed - 1];
        int& shown = shown_[size_t(r - 1)];
        if (value == shown) continue;
        shown = value;
        grid_->setTextMatrix(r, 1, number("%d", value));
    }
}

void CRsbViewDlg::showCurrent() {
    refresh();
    show();
    raise();
    activateWindow();
    // the window's keyboard focus is its grid's: the arrows and Page keys scroll the registers
    grid_->setFocus(Qt::OtherFocusReason);
}

void CRsbViewDlg::closeEvent(QCloseEvent* e) {
    // the close box only hides the window; it keeps its grid for the next showing
    e->ignore();
    hide();
}

}  // namespace kt
