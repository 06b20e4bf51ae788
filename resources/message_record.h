// A message as the user gets to see it (the box's title, icon and filled text), and a sink that
// keeps every message for a test or a caller to inspect.
#pragma once

#include <string>
#include <vector>

#include "resources/message.h"
#include "resources/string_table.h"

namespace kt {

struct ShownMessage {
    int stringId = 0;
    MessageIcon icon = MessageIcon::None;
    std::string title;
    std::string text;
};

// The message filled from the table, with the table's application title as its caption.
inline ShownMessage shownMessage(const Message& m, const StringTable& table = programStrings()) {
    return {m.id, m.icon, std::string(table.title()), table.format(m)};
}

// Keeps every message, as sent and as it would have been shown. Sink is MessageSink or an
// interface derived from it (the windows' presenter).
template <typename Sink>
class BasicMessageRecorder : public Sink {
public:
    void present(const Message& message) override {
        raw.push_back(message);
        messages.push_back(shownMessage(message));
    }
    std::vector<ShownMessage> messages;
    std::vector<Message> raw;
};

using MessageRecorder = BasicMessageRecorder<MessageSink>;

}  // namespace kt
