#include "shell/ui/language_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/dialog_layer.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace kt::shell::ui {

namespace {

using K = ControlKind;

// Template 151: the picture fills the window; the choices stand in its light half beside
// their flags.
constexpr ControlSpec kDlg151[] = {
    {154, K::Picture, 0, 0, kLanguagePictureSize.width(), kLanguagePictureSize.height(), 0, nullptr, true},
    {kIdLanguagePolish, K::RadioButton, 111, 15, 60, 11, kStrPolish},
    {kIdLanguageEnglish, K::RadioButton, 111, 34, 60, 11, kStrEnglish},
    {kIdOk, K::DefaultButton, 131, 55, 50, 14, kStrOk},
};

}  // namespace

CLanguageDlg::CLanguageDlg(const QString& caption, int language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      language_(language), result_(language) {
    setObjectName(QString::number(kIdLanguageDialog));
    setWindowTitle(caption);
    buildControls(this, kDlg151);
    control<QLabel>(this, 154)->setPixmap(bitmapResource(kBitmapLanguage));
    setFixedSize(kLanguagePictureSize);
    polish_ = control<QRadioButton>(this, kIdLanguagePolish);
    english_ = control<QRadioButton>(this, kIdLanguageEnglish);
    ok_ = control<QPushButton>(this, kIdOk);
    (language == 1 ? english_ : polish_)->setChecked(true);
    connect(ok_, &QPushButton::clicked, this, &CLanguageDlg::okClicked);
}

void CLanguageDlg::okClicked() {
    if (english_->isChecked()) result_ = 1;
    else if (polish_->isChecked()) result_ = 0;
    else result_ = language_;
    accept();
}

int CLanguageDlg::choose(const QString& caption, int language, QWidget* parent) {
    CLanguageDlg dlg(caption, language, parent);
    dlg.exec();
    return dlg.chosenLanguage();
}

}  // namespace kt::shell::ui
