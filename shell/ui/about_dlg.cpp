#include "shell/ui/about_dlg.h"

#include <cstdio>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/dialog_units.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/ui/hyperlink_label.h"
#include "shell/ui/maker_info.h"

namespace kt::shell::ui {

namespace {

// The version the about box states: 2.21 of the programs, 22 the firmware's build.
constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 21;
constexpr int kVersionBuild = 22;

QString text(int id) {
    const std::string_view t = stringText(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

template <typename W>
W* placed(W* w, int id, int x, int y, int width, int height) {
    if (id) w->setObjectName(QString::number(id));
    w->setGeometry(dluRect(x, y, width, height));
    return w;
}

}  // namespace

AboutLayout aboutLayout(AboutProgram program) {
    if (program == AboutProgram::Regscope) return {1010, 1008, 1009, kBitmapLogoRegscope};
    return {1112, 1082, 1083, kBitmapLogoZurediroz};
}

MakerInfo builtMakerInfo() {
    return {QString::fromUtf8(kMakerAuthor), QString::fromUtf8(kMakerAddress), QString::fromUtf8(kMakerEmail),
            QString::fromUtf8(kMakerWeb)};
}

QString zuredirozVersionText() {
    const std::string format(stringText(kStrVersionLine));
    char buf[256];
    std::snprintf(buf, sizeof buf, format.c_str(), kVersionMajor, kVersionMinor, kVersionBuild);
    return QString::fromUtf8(buf);
}

CAboutDlg::CAboutDlg(AboutProgram program, const QString& versionText, QWidget* parent, const MakerInfo& maker)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      maker_(maker) {
    const AboutLayout ids = aboutLayout(program);
    setObjectName(QString::number(kIdAboutDialog));
    setWindowTitle(text(kStrAboutCaption));
    setFixedSize(dluSize(230, 122));

    auto* icon = placed(new QLabel(this), 0, 10, 10, 21, 20);
    icon->setObjectName(QStringLiteral("icon128"));
    icon->setPixmap(bitmapResource(kBitmapIcon));

    version_ = placed(new QLabel(versionText, this), ids.versionId, 40, 10, 180, 9);
    QFont bold = version_->font();
    bold.setBold(true);
    version_->setFont(bold);

    placed(new QLabel(maker_.author, this), 0, 40, 24, 180, 9)->setObjectName(QStringLiteral("author"));
    auto* address = placed(new QLabel(maker_.address, this), 0, 40, 36, 180, 27);
    address->setObjectName(QStringLiteral("address"));
    address->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    email_ = placed(new CHyperlinkLabel(this), ids.emailId, 40, 66, 180, 9);
    email_->setText(maker_.email);
    email_->attach();
    email_->setTarget(QStringLiteral("mailto:") + maker_.email);

    logo_ = placed(new QLabel(this), ids.logoId, 10, 92, 90, 24);
    const QPixmap logo = bitmapResource(ids.logoBitmap);
    logo_->setPixmap(logo);
    logo_->resize(logo.size());
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->setToolTip(maker_.web);
    logo_->installEventFilter(this);

    auto* ok = placed(new QPushButton(text(kStrOk), this), 1, 170, 100, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::setOpener(LinkOpener* opener) {
    opener_ = opener;
    email_->setOpener(opener);
}

int CAboutDlg::openWebAddress() { return CHyperlinkLabel::openTarget(maker_.web.toStdString(), opener_); }

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openWebAddress();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kt::shell::ui
