// UTF-8 helpers of the shell: comparison without regard to letter case for the names of the
// settings file, and the validity check for texts that arrive from a language module.
#pragma once

#include <string_view>

namespace kt::shell {

// The lower-case form of a code point for the letters the programs' users write: Latin
// (ASCII, Latin-1, Latin Extended-A, which holds the Polish letters), Greek and Cyrillic.
char32_t foldCase(char32_t c);

// a and b equal letter by letter after folding; bytes that are not valid UTF-8 compare as
// they are.
bool textEqualsFolded(std::string_view a, std::string_view b);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace kt::shell
