// A window as the owner of a serial port. The port's reader thread posts each byte to the
// window's event loop and waits until the window has handled it, so the window parses replies
// on its own thread and runs its reply timer there, without locks.
#pragma once

#include <QObject>
#include <QPointer>

#include "link/serial_port.h"

namespace kt {

class QtSerialOwner : public SerialOwner {
public:
    // `context` is the object (usually the window itself) on whose thread bytes are handled.
    // It must outlive every port it owns; a byte posted after it is gone is dropped.
    explicit QtSerialOwner(QObject* context) : context_(context) {}

    void postToOwner(std::function<void()> task) override;
    bool isOwnerThread() const override;

private:
    QPointer<QObject> context_;
};

}  // namespace kt
