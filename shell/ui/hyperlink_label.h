// A static text that looks and behaves like a link: link colour, visited colour after a
// successful click, the palette's highlight colour while the mouse is over it, underlined,
// sized to its text, the target as its tooltip and the pointing-hand cursor. A click opens the
// target through the link opener; a failure is said in a box with the opener's reason.
#pragma once

#include <functional>
#include <string>

#include <QColor>
#include <QLabel>

namespace kt::shell {
class LinkOpener;
}

namespace kt::shell::ui {

class CHyperlinkLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr QColor kLinkColour{0, 0, 238};
    static constexpr QColor kVisitedColour{85, 26, 139};

    explicit CHyperlinkLabel(QWidget* parent = nullptr);

    // Stores the target; once attached, the label is sized to its text and the tooltip follows.
    void setTarget(const QString& target);
    QString target() const { return target_; }

    // Takes over the label as the dialog built it: an empty target takes the text, an empty
    // text takes the target; underlined font, size to fit, cursor, tooltip.
    void attach();

    // The opener clicks go through (the desktop's by default); tests put in their own.
    void setOpener(LinkOpener* opener) { opener_ = opener; }
    // Where a failed open is said; a warning box over the label's window by default.
    std::function<void(const QString& text)> failureBox;

    bool visited() const { return visited_; }
    bool hovering() const { return hovering_; }
    QColor textColour() const;
    bool underline = true;
    bool adjustToFit = true;

    // Opens target as a click does, without a label (the about box's logo); a result code.
    static int openTarget(const std::string& target, LinkOpener* opener = nullptr);

    // Sizes the label to its text: the top-left corner stays for left-aligned text, the right
    // edge for right-aligned, the centre for centred; vertically centred with AlignVCenter,
    // else the top stays.
    void fitToText();

    // The click: open, then visited on success or the failure box.
    void click();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void setHovering(bool on);
    void applyColour();

    QString target_;
    bool attached_ = false;
    bool visited_ = false;
    bool hovering_ = false;
    LinkOpener* opener_ = nullptr;
};

}  // namespace kt::shell::ui
