// A message the user must see: a string id and the values that fill its text. The layers
// below the windows (project files, the device link, the settings, the register catalogue,
// the headless runner) say what happened with a Message; the program decides how it is shown
// (a message box, a line on the runner's output, a test's record).
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kt {

// The one icon set of every message box of both programs. Plain is the project commands'
// name for a box without an icon.
enum class MessageIcon { None, Information, Exclamation, Error, Question, Plain = None };

// One value of a message text: an integer, a floating value or a text (UTF-8).
using MessageArg = std::variant<int64_t, double, std::string>;

struct Message {
    int id = 0;
    std::vector<MessageArg> args;
    MessageIcon icon = MessageIcon::None;
};

template <typename T>
MessageArg messageArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return int64_t(value ? 1 : 0);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return int64_t(value);
    else if constexpr (std::is_floating_point_v<T>)
        return double(value);
    else
        return std::string(std::string_view(value));
}

template <typename... Args>
Message makeMessage(int id, MessageIcon icon, const Args&... args) {
    return Message{id, {messageArg(args)...}, icon};
}

// Where messages go. Every subsystem that reports to the user takes a sink.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void present(const Message& message) = 0;

    // The message of a string id, its text filled with the arguments.
    template <typename... Args>
    void showMessage(int stringId, MessageIcon icon, const Args&... args) {
        present(makeMessage(stringId, icon, args...));
    }
};

}  // namespace kt
