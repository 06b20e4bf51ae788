// The number typed into an analog-input edit: the rules of the panel's numeric edit box,
// without the box, so they can be checked headless.
#pragma once

#include <string>
#include <string_view>

namespace kt {

// What value() returns for a text that is not a number; callers treat it as "no value".
constexpr float kNoNumericValue = 3.1521e-10f;

// The characters the edit accepts from the keyboard (backspace included).
bool isNumericEditChar(char32_t c);

struct NumericText {
    bool valid = false;
    double value = 0.0;
    std::string text;   // the text rewritten with exactly `decimals` fraction digits
};

// Reads a decimal number: "." or "," separates the fraction, a "-" only in front. Text
// longer than 7 characters before the separator, or of 16 characters or more, is cut to its
// first 7 characters. At most `decimals` fraction digits count (0..9).
NumericText parseNumericText(std::string_view text, int decimals);

// "%.Nf" of a value.
std::string formatFixed(double value, int decimals);

}  // namespace kt
