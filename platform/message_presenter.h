// Message boxes by string id. The program shows its failures through one presenter, a
// MessageSink: the window uses a real message box, the tests record what would have been
// shown instead of blocking on a modal box.
#pragma once

#include <string>
#include <vector>

#include "resources/message.h"
#include "resources/message_record.h"
#include "resources/strings.h"

class QWidget;

namespace kt {

// The window caption every message box carries: the running program's title.
std::string applicationTitle();

// A sink of the windowed programs. showMessage(id, icon, args...) fills the text of the id
// with the arguments; present() is what a presenter does with the message.
class MessagePresenter : public MessageSink {};

// A modal message box with an OK button over the given window.
class MessageBoxPresenter final : public MessagePresenter {
public:
    explicit MessageBoxPresenter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void present(const Message& message) override;

private:
    QWidget* parent_;
};

// Keeps every message for a test to inspect, as the box would have shown it.
class RecordingPresenter final : public BasicMessageRecorder<MessagePresenter> {};

}  // namespace kt
