#include "shell/ui/hyperlink_label.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>

#include "shell/link_opener.h"

namespace kt::shell::ui {

namespace {

LinkOpener& desktopOpener() {
    static DesktopLinkOpener opener;
    return opener;
}

}  // namespace

CHyperlinkLabel::CHyperlinkLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
    // a static's own alignment: left and top; centring vertically is the centre-image style,
    // which a dialog asks for by setting Qt::AlignVCenter
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);   // transparent: the dialog shows through
    failureBox = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, window()->windowTitle(), text, QMessageBox::Ok, window());
        box.exec();
    };
}

void CHyperlinkLabel::setTarget(const QString& target) {
    target_ = target;
    if (!attached_) return;
    if (adjustToFit) fitToText();
    setToolTip(target_);
}

void CHyperlinkLabel::attach() {
    attached_ = true;
    if (target_.isEmpty()) target_ = text();
    else if (text().isEmpty()) setText(target_);
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
    if (adjustToFit) fitToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(target_);
    applyColour();
}

QColor CHyperlinkLabel::textColour() const {
    if (hovering_) return palette().color(QPalette::Highlight);
    return visited_ ? kVisitedColour : kLinkColour;
}

void CHyperlinkLabel::applyColour() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, textColour());
    setPalette(p);
    update();
}

void CHyperlinkLabel::fitToText() {
    const QSize text = fontMetrics().size(0, this->text()) + QSize(2 * margin(), 2 * margin());
    QRect r = geometry();
    const Qt::Alignment a = alignment();
    int left = r.left();
    if (a & Qt::AlignRight) left = r.right() + 1 - text.width();
    else if (a & Qt::AlignHCenter) left = r.left() + (r.width() - text.width()) / 2;
    int top = r.top();
    if (a & Qt::AlignVCenter) top = r.top() + (r.height() - text.height()) / 2;
    setGeometry(left, top, text.width(), text.height());
}

void CHyperlinkLabel::setHovering(bool on) {
    if (hovering_ == on) return;
    hovering_ = on;
    applyColour();
}

void CHyperlinkLabel::mouseMoveEvent(QMouseEvent* e) {
    setHovering(rect().contains(e->position().toPoint()));
    QLabel::mouseMoveEvent(e);
}

void CHyperlinkLabel::leaveEvent(QEvent* e) {
    setHovering(false);
    QLabel::leaveEvent(e);
}

void CHyperlinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        click();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

int CHyperlinkLabel::openTarget(const std::string& target, LinkOpener* opener) {
    return (opener ? *opener : desktopOpener()).openTarget(target);
}

void CHyperlinkLabel::click() {
    const int result = openTarget(target_.toStdString(), opener_);
    if (result > 32) {
        visited_ = true;
        applyColour();
        return;
    }
    QApplication::beep();
    if (failureBox) failureBox(QString::fromStdString(openFailureText(result)));
}

}  // namespace kt::shell::ui
