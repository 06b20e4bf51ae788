// Message boxes by string id. The program shows its failures through one presenter: the
// window uses a real message box, the tests record what would have been shown instead of
// blocking on a modal box.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "resources/strings.h"

class QWidget;

namespace kt {

enum class MessageIcon { None, Information, Exclamation, Error, Question };

struct Message {
    int stringId = 0;
    MessageIcon icon = MessageIcon::None;
    std::string title;
    std::string text;
};

// The window caption every message box carries.
std::string applicationTitle();

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    // The text of the string id, filled printf-style with the arguments when there are any.
    template <typename... Args>
    void showMessage(int stringId, MessageIcon icon, Args... args) {
        Message m{stringId, icon, applicationTitle(), std::string(stringText(stringId))};
        if constexpr (sizeof...(Args) > 0) {
            char buf[1024];
            std::snprintf(buf, sizeof buf, m.text.c_str(), args...);
            m.text = buf;
        }
        present(m);
    }

    virtual void present(const Message& message) = 0;
};

// A modal message box with an OK button over the given window.
class MessageBoxPresenter final : public MessagePresenter {
public:
    explicit MessageBoxPresenter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void present(const Message& message) override;

private:
    QWidget* parent_;
};

// Keeps every message for a test to inspect.
class RecordingPresenter final : public MessagePresenter {
public:
    void present(const Message& message) override { messages.push_back(message); }
    std::vector<Message> messages;
};

}  // namespace kt
