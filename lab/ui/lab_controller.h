// What the process lab adds to the emulator window: the models that close the loops, the
// trend record, the time scale on timer 1029, the examples under "Plik", the models dialog
// under "KT-350", the trends window under "Widok", tooltips on the face keys and the key
// legend below the face. With no model and no trace nothing of it touches the controller,
// and at 1x each tick runs one cycle on the PC's clock exactly as the window alone does.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "lab/lab_session.h"
#include "lab/time_scale.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace kt {
class CDovidezozDlg;
class MessagePresenter;
}

namespace kt::lab::ui {

class CModelDlg;
class CTrendWnd;

// The seven examples: file stem and menu text id.
struct Example {
    const char* stem;
    int textId;
};
extern const Example kExamples[7];

// Where the examples are: beside the program, in its share folder, or in the source tree.
QString examplesFolder();

class LabController : public QObject {
    Q_OBJECT
public:
    // `clock` is the clock the window's emulator reads.
    LabController(CDovidezozDlg& window, SteppedClock& clock, MessagePresenter& messages);
    ~LabController() override;

    ModelSet& models() { return models_; }
    TrendBuffer& trend() { return trend_; }
    TimeScale& timeScale() { return scale_; }
    const std::vector<TrendEntry>& trendEntries() const { return trendEntries_; }
    // Sets the traced loops and parameters; false (and nothing changed) beyond kMaxTraces.
    bool setTrendEntries(std::vector<TrendEntry> entries);

    // "Plik" > "Przykłady" > one of them.
    bool openExample(const QString& stem);

    void showModels();
    void showTrends();
    CModelDlg* modelDialog() const;
    CTrendWnd* trendWindow() const;

    void setScale(int cyclesPerTick);
    void setPaused(bool paused);
    QLabel* statusLine() const { return status_; }

    // The file dialogs of the trend exports; replaced in tests.
    std::function<std::optional<QString>(QWidget*, const QString& filter, const QString& suffix)> exportFileChooser;

signals:
    void modelsChanged();
    void tracesChanged();

private:
    void projectOpened(const QString& path);
    void projectSaved(const QString& path);
    void buildMenus();
    void addKeyTooltips();
    void updateStatus();
    void afterCycle(int cycleMs);

    CDovidezozDlg& window_;
    MessagePresenter& messages_;
    ModelSet models_;
    TrendBuffer trend_;
    TimeScale scale_;
    std::vector<TrendEntry> trendEntries_;
    QPointer<CModelDlg> modelDlg_;
    QPointer<CTrendWnd> trendWnd_;
    QLabel* status_ = nullptr;
    QAction* scaleActions_[3] = {};
    QAction* pauseAction_ = nullptr;
    QAction* stepAction_ = nullptr;
};

// The menu of a menu bar that holds the command with that id, or nullptr.
QMenu* menuHolding(QWidget* menuBar, int commandId);

}  // namespace kt::lab::ui
