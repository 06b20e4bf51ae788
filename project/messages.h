// How the project commands tell the user about a failure: a message box with a text from the
// string table. The window presents a box; kt350sim prints a line; tests record the calls.
#pragma once

#include <string>

namespace kt::project {

enum class MessageIcon { Plain, Error };

// String ids of the project commands' messages.
constexpr int kMessageReadFailed = 109;     // "Błąd w trakcie odczytywania struktury."
constexpr int kMessageWrongVersion = 111;   // "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"
constexpr int kMessageSaveFailed = 112;     // "Błąd w trakcie zapisywania struktury."

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(int stringId, const std::string& text, MessageIcon icon) = 0;
};

}  // namespace kt::project
