#include "panel/numeric_text.h"

#include <cstdio>

namespace kt {

bool isNumericEditChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U':' || c == U'\b' || c == U',' || c == U'-' || c == U'.';
}

std::string formatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf);
    // A negative zero would read as a value below zero to the operator.
    bool allZero = true;
    for (char c : s)
        if (c >= '1' && c <= '9') allZero = false;
    if (allZero && !s.empty() && s[0] == '-') s.erase(0, 1);
    return s;
}

NumericText parseNumericText(std::string_view text, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    NumericText result;

    const size_t sep = text.find_first_of(".,");
    const size_t intLength = sep == std::string_view::npos ? text.size() : sep;
    if (intLength > 7 || text.size() >= 16) text = text.substr(0, 7);

    bool negative = false;
    double integer = 0.0;
    double fraction = 0.0;
    double scale = 0.1;
    int fractionDigits = 0;
    bool inFraction = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            if (i != 0) return result;
            negative = true;
        } else if (c == '.' || c == ',') {
            if (inFraction) return result;   // a second separator
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            if (!inFraction) {
                integer = integer * 10.0 + (c - '0');
            } else if (fractionDigits < decimals) {
                fraction += (c - '0') * scale;
                scale *= 0.1;
                ++fractionDigits;
            }
        } else {
            return result;   // anything else (a pasted letter, ":") is no number
        }
    }
    result.valid = true;
    result.value = negative ? -integer - fraction : integer + fraction;
    result.text = formatFixed(result.value, decimals);
    return result;
}

}  // namespace kt
