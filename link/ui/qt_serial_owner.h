// A window as the owner of a serial port. The port's reader thread posts each byte to the
// window's event loop and waits until the window has handled it, so the window parses replies
// on its own thread and runs its reply timer there, without locks.
#pragma once

#include <mutex>

#include <QObject>

#include "link/serial_port.h"

namespace kt {

class QtSerialOwner : public SerialOwner {
public:
    // `context` is the object (usually the window itself) on whose thread bytes are handled.
    // The owner must outlive the ports it owns (close them first). Once the context is gone, or
    // this owner, nothing more is posted; what was posted and not yet run is discarded by Qt
    // with the object.
    explicit QtSerialOwner(QObject* context);
    ~QtSerialOwner() override;

    void postToOwner(std::function<void()> task) override;
    bool isOwnerThread() const override;

private:
    // The reader thread looks at the context only under the lock, and the destructor clears it
    // under the same lock.
    struct Gate {
        std::mutex mutex;
        QObject* context = nullptr;
    };
    mutable Gate gate_;
    QMetaObject::Connection contextGone_;
};

}  // namespace kt
