// An edit box that takes a decimal number: the analog inputs of the I/O panel.
#pragma once

#include <QLineEdit>

namespace kt {

class MessagePresenter;

class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    void setDecimals(int decimals) { decimals_ = decimals; }
    int decimals() const { return decimals_; }
    void setMessagePresenter(MessagePresenter* presenter) { presenter_ = presenter; }

    // The number in the box, rewritten with exactly `decimals` fraction digits; for a text
    // that is no number, kNoNumericValue (and the message, when `report` is set).
    float value(bool report = true);

signals:
    void focusLeft();
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int decimals_ = 3;
    MessagePresenter* presenter_ = nullptr;
};

}  // namespace kt
