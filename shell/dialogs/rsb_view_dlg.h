// Dialog 298, the RSB viewer: the binary state registers 12 to 533 with their values and
// descriptions, kept current while the emulation runs. Created once and hidden; the close box
// only hides it again.
#pragma once

#include <QDialog>
#include <array>
#include <string>

namespace kt {

class CMSFlexGrid;

constexpr int kRsbFirstListed = 12;
constexpr int kRsbLastListed = 533;
constexpr int kRsbListed = kRsbLastListed - kRsbFirstListed + 1;   // 522
constexpr int kRsbDescriptionCount = 543;

// The viewer's descriptions by RSB number: the register catalogue's, and "RSB specjalny nr n"
// for RSB 474..533 (n = 1..60). RSB 0..11 stay empty.
std::array<std::string, kRsbDescriptionCount> rsbViewerDescriptions();

class CRsbViewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 298;
    static constexpr int kIdGrid = 1085;

    explicit CRsbViewDlg(QWidget* parent = nullptr);

    // Brings the value column up to date: only the rows whose register changed are written.
    void refresh();
    // The menu command: refresh, show, take the keyboard focus.
    void showCurrent();

    CMSFlexGrid* grid() const { return grid_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CMSFlexGrid* grid_;
    std::array<int, kRsbListed> shown_{};
};

}  // namespace kt
