// The number typed into an analog-input edit: the rules of the panel's numeric edit box,
// without the box. The window's edits and kt350sim's `ai` both read their text through
// parseNumericText, so a typed text means the same number in either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

// What value() returns for a text that is not a number; callers treat it as "no value".
constexpr float kNoNumericValue = 3.1521e-10f;

// The characters the edit accepts from the keyboard (backspace included).
bool isNumericEditChar(char32_t c);

struct NumericText {
    bool valid = false;
    bool digits = false;   // the text had at least one digit ("", "-", "." and "-." read as 0 without)
    double value = 0.0;
    std::string text;      // the text rewritten with exactly `decimals` fraction digits
};

// Reads a decimal number given in UTF-8: "." or "," separates the fraction, a "-" only in
// front. Text longer than 7 characters before the separator, or of 16 characters or more,
// is cut to its first 7 characters (characters, not bytes: a pasted Polish letter is one).
// At most `decimals` fraction digits count (0..9). The value is the decimal number those
// digits write, correctly rounded.
NumericText parseNumericText(std::string_view text, int decimals);

// "%.Nf" of a value, N limited to 0..9.
std::string formatFixed(double value, int decimals);
// The same into a caller's buffer (always terminated); returns the length written.
size_t formatFixed(double value, int decimals, char* out, size_t size);

}  // namespace kt
