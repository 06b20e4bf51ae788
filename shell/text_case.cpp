#include "shell/text_case.h"

namespace kt::shell {

namespace {

// Decodes one code point at text[i]; advances i. A byte that does not start a valid
// sequence is returned as 0x110000 + byte, which no letter folds to.
char32_t decode(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    auto invalid = [&] {
        ++i;
        return char32_t(0x110000 + b0);
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int n;
    char32_t c;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 2;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 3;
        c = b0 & 0x07;
    } else {
        return invalid();
    }
    if (i + size_t(n) >= text.size()) return invalid();
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((b & 0xC0) != 0x80) return invalid();
        c = (c << 6) | (b & 0x3F);
    }
    // overlong forms, surrogates and values past the last code point
    if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return invalid();
    i += size_t(n) + 1;
    return c;
}

}  // namespace

char32_t foldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;               // Latin-1 capitals, not the sign ×
    if (c >= 0x100 && c <= 0x137) return c | 1;                 // pairs: capital even, small odd
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;   // pairs: capital odd, small even (Ł ł, Ń ń)
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;                                // Ÿ
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;   // Ź ź, Ż ż, Ž ž
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic capitals
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool textEqualsFolded(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (foldCase(decode(a, i)) != foldCase(decode(b, j))) return false;
    return i == a.size() && j == b.size();
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (decode(text, i) >= 0x110000) return false;
    return true;
}

}  // namespace kt::shell
