#include "panel/closing_dlg.h"

#include <QLabel>
#include <QMouseEvent>
#include <ctime>

#include "panel/control_ids.h"
#include "resources/artwork/bitmaps.h"

namespace kt {

int CClosingDlg::bitmapFor(int64_t seconds) {
    const int64_t r = ((seconds % 3) + 3) % 3;
    return kBitmapClosingFirst + int(r);
}

CClosingDlg::CClosingDlg(QWidget* parent, SecondsSource seconds)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("317"));
    setWindowTitle(QString());
    if (!seconds) seconds = [] { return int64_t(std::time(nullptr)); };
    bitmap_ = bitmapFor(seconds());
    const QPixmap pixmap = bitmapResource(bitmap_);

    picture_ = new QLabel(this);
    picture_->setObjectName(QString::number(kIdClosingPicture));
    picture_->setPixmap(pixmap);
    picture_->setGeometry(0, 0, pixmap.width(), pixmap.height());
    setFixedSize(pixmap.size());

    timer1030.setObjectName(QStringLiteral("timer1030"));
    timer1030.setInterval(kClosingTimeMs);
    connect(&timer1030, &QTimer::timeout, this, &CClosingDlg::finish);
    timer1030.start();
}

void CClosingDlg::finish() {
    timer1030.stop();
    accept();
}

void CClosingDlg::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        finish();
        return;
    }
    QDialog::mousePressEvent(e);
}

}  // namespace kt
