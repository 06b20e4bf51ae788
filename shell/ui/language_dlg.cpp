#include "shell/ui/language_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/dialog_units.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"
#include "resources/strings.h"

namespace kt::shell::ui {

namespace {

QString text(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

template <typename W>
W* placed(W* w, int id, const QRect& r) {
    w->setObjectName(QString::number(id));
    w->setGeometry(r);
    return w;
}

}  // namespace

CLanguageDlg::CLanguageDlg(const QString& caption, int language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      language_(language), result_(language) {
    setObjectName(QString::number(kIdLanguageDialog));
    setWindowTitle(caption);

    const QPixmap picture = bitmapResource(kBitmapLanguage);
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("154"));
    background->setPixmap(picture);
    background->setGeometry(QRect(QPoint(0, 0), picture.size()));
    setFixedSize(picture.size());

    // the choices sit in the light half of the picture, beside their flags
    polish_ = placed(new QRadioButton(text(kStrPolish), this), kIdLanguagePolish, QRect(166, 24, 92, 18));
    english_ = placed(new QRadioButton(text(kStrEnglish), this), kIdLanguageEnglish, QRect(166, 55, 92, 18));
    ok_ = placed(new QPushButton(text(kStrOk), this), kIdOk, QRect(196, 90, dluToPixelsX(50), dluToPixelsY(14)));
    ok_->setDefault(true);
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
