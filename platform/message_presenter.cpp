#include "platform/message_presenter.h"

#include <QMessageBox>
#include <QString>

namespace kt {

std::string applicationTitle() { return std::string(programStrings().title()); }

void MessageBoxPresenter::present(const Message& message) {
    const ShownMessage shown = shownMessage(message);
    QMessageBox box(parent_);
    switch (shown.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(QString::fromStdString(shown.title));
    // The texts keep the instrument's CR LF line breaks; a box wants plain new lines.
    box.setText(QString::fromStdString(shown.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace kt
