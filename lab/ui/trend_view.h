// The trend plot: drawn with QPainter straight from the trend record's ring, one vertical
// min-max stroke per pixel column, so the cost of a repaint depends on the width of the
// plot and the rows in view, not on anything kept between repaints.
#pragma once

#include <QWidget>

#include "lab/trend_buffer.h"

namespace kt::lab::ui {

class TrendView : public QWidget {
    Q_OBJECT
public:
    explicit TrendView(const TrendBuffer& buffer, QWidget* parent = nullptr);

    // Seconds of controller time across the plot.
    void setSpan(double seconds);
    double span() const { return span_; }
    // Following: the right edge is the newest row. Otherwise it stays at rightEdge.
    void setFollowing(bool following);
    bool following() const { return following_; }
    void setRightEdge(double t);
    double rightEdge() const;
    // What is shown, in controller seconds.
    double shownFrom() const { return rightEdge() - span_; }
    double shownTo() const { return rightEdge(); }

    void setAutoScale(bool on) { autoScale_ = on; update(); }
    bool autoScale() const { return autoScale_; }
    void setFixedScale(double low, double high);
    // The value range drawn at the last repaint.
    double shownLow() const { return low_; }
    double shownHigh() const { return high_; }

    QSize sizeHint() const override { return {720, 360}; }
    // Paints done so far (the bench counts the redraws).
    int paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TrendBuffer& buffer_;
    double span_ = 300.0;
    bool following_ = true;
    double edge_ = 0.0;
    bool autoScale_ = true;
    double fixedLow_ = 0.0, fixedHigh_ = 100.0;
    double low_ = 0.0, high_ = 100.0;
    int paints_ = 0;
};

// The colour of trace i.
QColor traceColour(int i);

}  // namespace kt::lab::ui
