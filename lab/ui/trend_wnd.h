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

    // How often the plot is looked at while it follows the record; it is redrawn when the
    // newest row is a pixel further on.
    static constexpr int kRepaintMs = 200;
    // One look: true when the plot was redrawn.
    bool refreshPlot();

private:
    void loopsToggled();
    void addParameter();
    void clearTraces();
    void showEntries();
    void scrolled(int value);
    void updateScrollBar();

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
    double drawnNewest_ = -1.0;   // time of the newest row at the last redraw while following
};

}  // namespace kt::lab::ui
