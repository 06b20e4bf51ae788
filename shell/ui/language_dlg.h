// The language question (dialog 151): a picture filling the window, "Polski" and "English"
// and OK. No Cancel: closing the window keeps the language that was passed in.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

namespace kt::shell::ui {

constexpr int kIdLanguageDialog = 151;
constexpr int kIdLanguageEnglish = 1127;
constexpr int kIdLanguagePolish = 1128;
constexpr int kIdOk = 1;

class CLanguageDlg : public QDialog {
    Q_OBJECT
public:
    // caption: the program's name ("Zurediroz", "Regscope").
    CLanguageDlg(const QString& caption, int language, QWidget* parent = nullptr);

    // 1 for "English", 0 for "Polski", after OK; the language passed in otherwise.
    int chosenLanguage() const { return result_; }

    // Shows the dialog and returns its answer.
    static int choose(const QString& caption, int language, QWidget* parent = nullptr);

    QRadioButton* polish() const { return polish_; }
    QRadioButton* english() const { return english_; }
    QPushButton* ok() const { return ok_; }

private:
    void okClicked();

    int language_;
    int result_;
    QRadioButton* polish_ = nullptr;
    QRadioButton* english_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace kt::shell::ui
