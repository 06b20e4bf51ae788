#include "link/ui/qt_serial_owner.h"

#include <QMetaObject>
#include <QThread>

namespace kt {

QtSerialOwner::QtSerialOwner(QObject* context) {
    gate_.context = context;
    if (context)
        contextGone_ = QObject::connect(context, &QObject::destroyed, [this] {
            std::lock_guard lock(gate_.mutex);
            gate_.context = nullptr;
        });
}

QtSerialOwner::~QtSerialOwner() {
    QObject::disconnect(contextGone_);
    std::lock_guard lock(gate_.mutex);
    gate_.context = nullptr;
}

void QtSerialOwner::postToOwner(std::function<void()> task) {
    // Posting is thread-safe in Qt; the lock only keeps the context from going meanwhile.
    std::lock_guard lock(gate_.mutex);
    if (gate_.context) QMetaObject::invokeMethod(gate_.context, std::move(task), Qt::QueuedConnection);
}

bool QtSerialOwner::isOwnerThread() const {
    std::lock_guard lock(gate_.mutex);
    return gate_.context && gate_.context->thread() == QThread::currentThread();
}

}  // namespace kt
