#include "link/ui/qt_serial_owner.h"

#include <QMetaObject>
#include <QThread>

namespace kt {

void QtSerialOwner::postToOwner(std::function<void()> task) {
    if (QObject* c = context_.data())
        QMetaObject::invokeMethod(c, std::move(task), Qt::QueuedConnection);
}

bool QtSerialOwner::isOwnerThread() const {
    const QObject* c = context_.data();
    return c && c->thread() == QThread::currentThread();
}

}  // namespace kt
