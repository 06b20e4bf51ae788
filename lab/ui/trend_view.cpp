#include "lab/ui/trend_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kt::lab::ui {

namespace {

constexpr int kLeft = 56, kRight = 12, kTop = 26, kBottom = 24;

// A step of 1, 2 or 5 times a power of ten giving about `count` lines over `range`.
double niceStep(double range, int count) {
    if (!(range > 0)) return 1.0;
    const double raw = range / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / p;
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * p;
}

QString timeLabel(double s) {
    const long t = long(std::floor(s + 0.5));
    return QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QColor traceColour(int i) {
    static const QColor kColours[kMaxTraces] = {QColor(200, 30, 30),  QColor(20, 90, 200),  QColor(20, 140, 40),
                                                QColor(200, 120, 0),  QColor(140, 40, 160), QColor(0, 150, 150),
                                                QColor(120, 80, 40),  QColor(90, 90, 90)};
    return kColours[(i % kMaxTraces + kMaxTraces) % kMaxTraces];
}

TrendView::TrendView(const TrendBuffer& buffer, QWidget* parent) : QWidget(parent), buffer_(buffer) {
    setObjectName(QStringLiteral("trendView"));
    setMinimumSize(320, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TrendView::setSpan(double seconds) {
    span_ = std::clamp(seconds, 10.0, 3600.0);
    update();
}

void TrendView::setFollowing(bool following) {
    if (!following && following_) edge_ = rightEdge();
    following_ = following;
    update();
}

void TrendView::setRightEdge(double t) {
    edge_ = t;
    update();
}

double TrendView::rightEdge() const {
    if (!following_) return edge_;
    const double newest = buffer_.size() > 0 ? buffer_.timeAt(buffer_.size() - 1) : 0.0;
    return std::max(newest, span_);
}

void TrendView::setFixedScale(double low, double high) {
    if (!(high > low)) return;
    fixedLow_ = low;
    fixedHigh_ = high;
    update();
}

void TrendView::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect plot(kLeft, kTop, std::max(10, width() - kLeft - kRight), std::max(10, height() - kTop - kBottom));
    const double t1 = rightEdge(), t0 = t1 - span_;
    const std::vector<TraceSpec>& traces = buffer_.traces();
    const int n = int(traces.size());
    const int from = buffer_.lowerBound(t0);
    const int to = buffer_.lowerBound(std::nextafter(t1, std::numeric_limits<double>::infinity()));

    // value range
    if (autoScale_) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (int i = from; i < to; ++i)
            for (int k = 0; k < n; ++k) {
                const double v = buffer_.valueAt(i, k) * traces[size_t(k)].scale + traces[size_t(k)].offset;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        if (!(hi >= lo)) lo = 0, hi = 100;
        const double pad = hi > lo ? (hi - lo) * 0.08 : std::max(1.0, std::fabs(hi) * 0.05);
        low_ = lo - pad;
        high_ = hi + pad;
    } else {
        low_ = fixedLow_;
        high_ = fixedHigh_;
    }
    const double vspan = high_ - low_;
    auto ypix = [&](double v) { return plot.bottom() - (v - low_) / vspan * plot.height(); };
    auto xpix = [&](double t) { return plot.left() + (t - t0) / span_ * plot.width(); };

    // grid and labels
    p.setPen(QColor(225, 225, 225));
    const double vs = niceStep(vspan, 6);
    const QFontMetrics fm(font());
    for (double v = std::ceil(low_ / vs) * vs; v <= high_; v += vs) {
        const int y = int(ypix(v));
        p.setPen(QColor(225, 225, 225));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y - 8, kLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'g', 5));
    }
    // time lines at whole seconds and minutes
    double ts = 3600;
    for (double s : {5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 180.0, 300.0, 600.0, 900.0, 1800.0})
        if (span_ / s <= 8) { ts = s; break; }
    for (double t = std::ceil(t0 / ts) * ts; t <= t1; t += ts) {
        const int x = int(xpix(t));
        p.setPen(QColor(225, 225, 225));
        p.drawLine(x, plot.top(), x, plot.bottom());
        p.setPen(Qt::black);
        p.drawText(QRect(x - 30, plot.bottom() + 4, 60, 16), Qt::AlignCenter, timeLabel(t));
    }
    p.setPen(Qt::gray);
    p.drawRect(plot);

    // traces: per pixel column the first, lowest, highest and last value of the rows in it
    p.setClipRect(plot.adjusted(1, 1, 0, 0));
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 0; k < n; ++k) {
        const TraceSpec& tr = traces[size_t(k)];
        QPen pen(traceColour(k));
        pen.setWidth(1);
        p.setPen(pen);
        QPolygonF line;
        int column = std::numeric_limits<int>::min();
        double first = 0, lo = 0, hi = 0, last = 0;
        auto flush = [&] {
            if (column == std::numeric_limits<int>::min()) return;
            line << QPointF(column, ypix(first));
            if (hi != lo) {
                line << QPointF(column, ypix(lo)) << QPointF(column, ypix(hi));
            }
            line << QPointF(column, ypix(last));
        };
        for (int i = from; i < to; ++i) {
            const int x = int(xpix(buffer_.timeAt(i)));
            const double v = buffer_.valueAt(i, k) * tr.scale + tr.offset;
            if (x != column) {
                flush();
                column = x;
                first = lo = hi = last = v;
            } else {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                last = v;
            }
        }
        flush();
        p.drawPolyline(line);
    }
    p.setClipping(false);

    // legend
    int x = kLeft;
    for (int k = 0; k < n; ++k) {
        const QString label = QString::fromStdString(traces[size_t(k)].label);
        p.fillRect(QRect(x, 8, 14, 10), traceColour(k));
        p.setPen(Qt::black);
        p.drawText(QPoint(x + 18, 18), label);
        x += 18 + fm.horizontalAdvance(label) + 14;
    }
}

}  // namespace kt::lab::ui
