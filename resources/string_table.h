// A program's string table: every user-visible text by its id, Polish, UTF-8, built into the
// program. Each program has its own table (Zurediroz's and Regscope's carry their own ids);
// main() chooses the program's table before anything is shown, and the application title
// comes from it.
//
// A language module replaces texts by id. Its texts are filled with the very arguments the
// program passes for the built-in text, so a replacement is taken only when its printf
// conversions read the same kinds of values in the same order: a module can never make a
// message read an integer as a text or a value that was never passed.
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/message.h"

namespace kt {

struct StringEntry {
    int id;
    const char* text;
};

// A language module's texts by id, as the module loader hands them over.
using LanguageTexts = std::map<int, std::string>;

// Why a replacement text was not taken.
enum class ReplacementRefusal {
    UnknownId,            // the program has no built-in text of that id
    ConversionMismatch,   // its conversions differ from the built-in text's, or are unsafe
};

struct RefusedText {
    int id;
    ReplacementRefusal reason;
};

class StringTable {
public:
    StringTable(std::span<const StringEntry> builtIn, int titleId);
    // A table put together from blocks of texts shared between the programs.
    StringTable(std::initializer_list<std::span<const StringEntry>> blocks, int titleId);

    // The text in the current language: the accepted replacement, else the built-in text,
    // else an empty view. A replacement's view lasts until the language changes: keep a copy
    // (or the id) rather than the view.
    std::string_view text(int id) const;
    std::string_view builtInText(int id) const;
    bool contains(int id) const;

    int titleId() const { return titleId_; }
    std::string_view title() const { return text(titleId_); }

    // Takes one replacement text; false (and the built-in text stays) when refused.
    bool replace(int id, std::string text, ReplacementRefusal* refusal = nullptr);
    // Takes a whole module's texts, after forgetting the previous module's; returns the
    // texts that were refused.
    std::vector<RefusedText> applyLanguage(const LanguageTexts& texts);
    // Back to the built-in texts.
    void clearLanguage() { replaced_.clear(); }

    // The message's text in the current language, filled with its arguments.
    std::string format(const Message& message) const;

private:
    std::map<int, std::string_view> builtIn_;
    std::map<int, std::string> replaced_;
    int titleId_;
};

// The tables of the two programs.
StringTable& zuredirozStrings();
StringTable& regscopeStrings();

// The table of the running program: Zurediroz's until main() chooses another.
StringTable& programStrings();
void setProgramStrings(StringTable& table);

}  // namespace kt
