#include "panel/numeric_edit.h"

#include <QKeyEvent>

#include "core/numeric_text.h"
#include "platform/message_presenter.h"
#include "resources/string_ids.h"

namespace kt {

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) {}

float CNumericEdit::value(bool report) {
    const NumericText parsed = parseNumericText(text().toStdString(), decimals_);
    if (!parsed.valid) {
        if (report && presenter_) presenter_->showMessage(kStrInvalidNumber, MessageIcon::Exclamation);
        return kNoNumericValue;
    }
    const QString shown = QString::fromStdString(parsed.text);
    if (shown != text()) {
        setText(shown);
        setCursorPosition(int(shown.size()));
    }
    return float(parsed.value);
}

void CNumericEdit::keyPressEvent(QKeyEvent* e) {
    // Typed characters outside the number's alphabet never reach the text; keys without
    // a character (arrows, Delete, Home...) and Ctrl shortcuts keep their editing meaning.
    const QString t = e->text();
    if (!t.isEmpty() && !(e->modifiers() & Qt::ControlModifier)) {
        const char32_t c = t.toUcs4().value(0);
        const bool editingKey = c == 0x7F || c == U'\r' || c == U'\n' || c == U'\t' || c == 0x1B;
        if (!editingKey && !isNumericEditChar(c)) return;
    }
    QLineEdit::keyPressEvent(e);
}

void CNumericEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The edit's own context menu takes the focus only for a moment.
    if (e->reason() != Qt::PopupFocusReason) emit focusLeft();
}

void CNumericEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    emit doubleClicked();
}

}  // namespace kt
