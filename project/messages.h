// How the project commands tell the user about a failure: a Message by string id through the
// program's sink. The window presents a box; kt350sim prints a line; tests record the calls.
#pragma once

#include <string>

#include "resources/message.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt::project {

using MessageIcon = kt::MessageIcon;

// String ids of the project commands' messages.
constexpr int kMessageReadFailed = kStrReadFailed;
constexpr int kMessageWrongVersion = kStrWrongVersion;
constexpr int kMessageSaveFailed = kStrSaveFailed;

// A sink that takes each message as its id, its filled text and its icon. The project code
// reports to any kt::MessageSink; this form stays for receivers written against it.
class MessageSink : public kt::MessageSink {
public:
    using kt::MessageSink::showMessage;
    virtual void showMessage(int stringId, const std::string& text, MessageIcon icon) = 0;
    void present(const Message& message) override {
        showMessage(message.id, programStrings().format(message), message.icon);
    }
};

}  // namespace kt::project
