#include "core/numeric_text.h"

#include <charconv>
#include <cstdio>

namespace kt {

namespace {

int clampDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 9 ? 9 : decimals; }

// A UTF-8 byte that starts a character (every byte but a continuation byte 10xxxxxx).
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

size_t characterCount(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += startsCharacter(c);
    return n;
}

// The first `count` characters of a text.
std::string_view firstCharacters(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace

bool isNumericEditChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U':' || c == U'\b' || c == U',' || c == U'-' || c == U'.';
}

size_t formatFixed(double value, int decimals, char* out, size_t size) {
    if (size == 0) return 0;
    const int n = std::snprintf(out, size, "%.*f", clampDecimals(decimals), value);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    return size_t(n) < size ? size_t(n) : size - 1;
}

std::string formatFixed(double value, int decimals) {
    char buf[352];   // room for any double with nine decimals
    return std::string(buf, formatFixed(value, decimals, buf, sizeof buf));
}

NumericText parseNumericText(std::string_view text, int decimals) {
    decimals = clampDecimals(decimals);
    NumericText result;

    const size_t sep = text.find_first_of(".,");
    const size_t intLength = characterCount(sep == std::string_view::npos ? text : text.substr(0, sep));
    if (intLength > 7 || characterCount(text) >= 16) text = firstCharacters(text, 7);

    // The digits that count, written out as a plain decimal "I.F" for the conversion: at most
    // seven before the separator (the cut sees to that) and `decimals` after it.
    char number[32] = {'0'};
    size_t n = 0;
    size_t point = 0;   // where the fraction starts in `number`, 0 while there is none
    bool negative = false;
    int fractionDigits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            if (i != 0) return result;
            negative = true;
        } else if (c == '.' || c == ',') {
            if (point != 0) return result;   // a second separator
            if (n == 0) number[n++] = '0';
            number[n++] = '.';
            point = n;
        } else if (c >= '0' && c <= '9') {
            result.digits = true;
            if (point == 0 || fractionDigits < decimals) {
                if (n < sizeof number) number[n++] = c;
                if (point != 0) ++fractionDigits;
            }
        } else {
            return result;   // anything else (a pasted letter, ":") is no number
        }
    }
    result.valid = true;
    double magnitude = 0.0;
    if (result.digits) std::from_chars(number, number + n, magnitude, std::chars_format::fixed);
    // The sign belongs to the digits, so "-" and "-0" read as plain 0, not as a negative zero.
    result.value = negative && magnitude != 0.0 ? -magnitude : magnitude;
    result.text = formatFixed(result.value, decimals);
    return result;
}

}  // namespace kt
