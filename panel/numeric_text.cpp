#include "panel/numeric_text.h"

#include <cstdio>

namespace kt {

bool isNumericEditChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U':' || c == U'\b' || c == U',' || c == U'-' || c == U'.';
}

std::string formatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    char buf[352];   // room for any double with nine decimals
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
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
    // The sign belongs to the integer part and the fraction is taken off it, so "-" and
    // "-0" read as plain 0, not as a negative zero.
    const double whole = negative ? 0.0 - integer : integer;
    result.value = negative ? whole - fraction : whole + fraction;
    result.text = formatFixed(result.value, decimals);
    return result;
}

}  // namespace kt
