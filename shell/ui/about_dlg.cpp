#include "shell/ui/about_dlg.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/instrument.h"
#include "platform/dialog_layer.h"
#include "resources/regscope_string_ids.h"
#include "resources/artwork/bitmaps.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/ui/hyperlink_label.h"
#include "shell/ui/maker_info.h"

namespace kt::shell::ui {

namespace {

// The version the about box states: the suite's (2.21), with the firmware's release (22).
constexpr int kVersionMajor = KT_VERSION_MAJOR;
constexpr int kVersionMinor = KT_VERSION_MINOR;
constexpr int kVersionBuild = kFirmwareRelease;

using K = ControlKind;

// Template 100; the ids of the version line, the e-mail line and the logo are the program's.
std::vector<ControlSpec> aboutTemplate(const AboutLayout& ids) {
    return {
        {kNoControlId, K::Picture, 10, 10, 32, 32, 0, nullptr, true},   // icon 128
        {ids.versionId, K::Text, 40, 10, 180, 9},
        {kNoControlId, K::Text, 40, 24, 180, 9},    // author line
        {kNoControlId, K::Text, 40, 36, 180, 27},   // postal address
        {ids.emailId, K::Custom, 40, 66, 180, 9, 0, nullptr, false, "CHyperlinkLabel"},
        {ids.logoId, K::Picture, 10, 92, 0, 0, 0, nullptr, true},
        {1, K::DefaultButton, 170, 100, 50, 14, kStrOk},
    };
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
    return QString::fromStdString(
        zuredirozStrings().format(makeMessage(kStrVersionLine, MessageIcon::None, kVersionMajor, kVersionMinor, kVersionBuild)));
}

QString regscopeVersionText() {
    return QString::fromStdString(
        regscopeStrings().format(makeMessage(kRegscopeStrVersionLine, MessageIcon::None, kVersionMajor, kVersionMinor)));
}

CAboutDlg::CAboutDlg(AboutProgram program, const QString& versionText, QWidget* parent, const MakerInfo& maker)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      maker_(maker) {
    const AboutLayout ids = aboutLayout(program);
    setObjectName(QString::number(kIdAboutDialog));
    setWindowTitle(uiText(kStrAboutCaption));
    setFixedSize(dluSize(230, 122));
    const std::vector<ControlSpec> controls = aboutTemplate(ids);
    const std::vector<QWidget*> built = buildControls(this, controls, [](const ControlSpec&, QWidget* p) {
        return new CHyperlinkLabel(p);
    });

    auto* icon = static_cast<QLabel*>(built[0]);
    icon->setPixmap(bitmapResource(kBitmapIcon));
    icon->resize(icon->pixmap().size());
    static_cast<QLabel*>(built[2])->setText(maker_.author);
    static_cast<QLabel*>(built[3])->setText(maker_.address);
    static_cast<QLabel*>(built[3])->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // the e-mail line's target first, then the version line
    email_ = control<CHyperlinkLabel>(this, ids.emailId);
    email_->setText(maker_.email);
    email_->attach();
    email_->setTarget(QStringLiteral("mailto:") + maker_.email);

    version_ = control<QLabel>(this, ids.versionId);
    version_->setText(versionText);
    QFont bold = version_->font();
    bold.setBold(true);
    version_->setFont(bold);

    logo_ = control<QLabel>(this, ids.logoId);
    const QPixmap logo = bitmapResource(ids.logoBitmap);
    logo_->setPixmap(logo);
    logo_->resize(logo.size());
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->setToolTip(maker_.web);
    logo_->installEventFilter(this);

    connect(control<QPushButton>(this, 1), &QPushButton::clicked, this, &QDialog::accept);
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
