// "Trendy": PV, set point and output of the chosen loops and any parameter chosen by its
// layer, record and number, against the controller's time. The record keeps 20 minutes at
// every cycle; the plot follows the newest rows or, paused, scrolls back through them.
// What is shown leaves as CSV (the columns of kt350sim's log) or as a PNG picture.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTimer;

namespace kt {
class MessagePresenter;
}

namespace kt::lab::ui {

class LabController;
class TrendView;

class CTrendWnd : public QWidget {
    Q_OBJECT
public:
    CTrendWnd(LabController& lab, MessagePresenter& messages, QWidget* parent = nullptr);

    TrendView* view() const { return view_; }
    void setPaused(bool paused);
    bool exportCsv(const QString& path);
    bool exportPng(const QString& path);

    // How often the plot is redrawn while it follows the record.
    static constexpr int kRepaintMs = 200;

private:
    void loopsToggled();
    void addParameter();
    void clearTraces();
    void showEntries();
    void scrolled(int value);
    void updateScrollBar();
    void tick();

    LabController& lab_;
    MessagePresenter& messages_;
    TrendView* view_ = nullptr;
    QCheckBox* loops_[8] = {};
    QSpinBox* layer_ = nullptr;
    QSpinBox* record_ = nullptr;
    QSpinBox* param_ = nullptr;
    QPushButton* pause_ = nullptr;
    QComboBox* span_ = nullptr;
    QCheckBox* auto_ = nullptr;
    QDoubleSpinBox* min_ = nullptr;
    QDoubleSpinBox* max_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QTimer* repaint_ = nullptr;
    bool updating_ = false;
    double drawnEdge_ = -1.0;   // right edge of the plot at the last redraw while following
};

}  // namespace kt::lab::ui
