#include "resources/text_format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace kt {

namespace {

constexpr int kMaxWidth = 99;

// One parsed conversion: where it stands in the text and how to write it for one value.
struct Conversion {
    size_t begin = 0;
    size_t end = 0;          // one past the conversion letter
    std::string flags;
    int width = -1;
    int precision = -1;
    char letter = 0;
    ConversionKind kind = ConversionKind::Integer;
};

bool kindOf(char letter, ConversionKind& kind) {
    switch (letter) {
    case 'd': case 'i': kind = ConversionKind::Integer; return true;
    case 'u': case 'x': case 'X': case 'o': kind = ConversionKind::Unsigned; return true;
    case 'c': kind = ConversionKind::Character; return true;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        kind = ConversionKind::Floating;
        return true;
    case 's': kind = ConversionKind::Text; return true;
    default: return false;
    }
}

bool readNumber(std::string_view t, size_t& i, int& value) {
    value = 0;
    const size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        value = value * 10 + (t[i] - '0');
        if (value > kMaxWidth) return false;
        ++i;
    }
    return i > start;
}

// Parses the conversion whose '%' stands at t[at] (not "%%"). False for anything this layer
// does not fill.
bool parseConversion(std::string_view t, size_t at, Conversion& c) {
    size_t i = at + 1;
    c.begin = at;
    while (i < t.size() && std::string_view("-+ #0").find(t[i]) != std::string_view::npos) c.flags += t[i++];
    if (i < t.size() && t[i] >= '1' && t[i] <= '9') {
        size_t j = i;
        int n = 0;
        if (!readNumber(t, j, n)) return false;
        if (j < t.size() && t[j] == '$') return false;   // argument positions are not taken
        c.width = n;
        i = j;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        int n = 0;
        if (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (!readNumber(t, i, n)) return false;
        }
        c.precision = n;
    }
    // length modifiers say how the caller passed the value; this layer passes its own
    while (i < t.size() && std::string_view("hlLqjzt").find(t[i]) != std::string_view::npos) ++i;
    if (i >= t.size()) return false;
    c.letter = t[i];
    if (!kindOf(c.letter, c.kind)) return false;
    c.end = i + 1;
    return true;
}

std::string conversionFormat(const Conversion& c, const char* modifier) {
    std::string s = "%" + c.flags;
    if (c.width >= 0) s += std::to_string(c.width);
    if (c.precision >= 0) s += "." + std::to_string(c.precision);
    s += modifier;
    s += c.letter;
    return s;
}

template <typename T>
std::string print(const std::string& format, T value) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format.c_str(), value);
    if (n < 0) return {};
    if (size_t(n) < sizeof buf) return std::string(buf, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    out.resize(size_t(n));
    return out;
}

long long toInteger(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(std::numeric_limits<long long>::max())) return std::numeric_limits<long long>::max();
    if (v <= double(std::numeric_limits<long long>::min())) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

// The conversion filled with one argument, or nothing when the argument is of another kind.
std::optional<std::string> fill(const Conversion& c, const MessageArg& arg) {
    const bool isText = std::holds_alternative<std::string>(arg);
    if (c.kind == ConversionKind::Text) {
        if (!isText) return std::nullopt;
        return print(conversionFormat(c, ""), std::get<std::string>(arg).c_str());
    }
    if (isText) return std::nullopt;
    const bool isInt = std::holds_alternative<int64_t>(arg);
    const double asDouble = isInt ? double(std::get<int64_t>(arg)) : std::get<double>(arg);
    const long long asInt = isInt ? static_cast<long long>(std::get<int64_t>(arg)) : toInteger(asDouble);
    switch (c.kind) {
    case ConversionKind::Integer: return print(conversionFormat(c, "ll"), asInt);
    case ConversionKind::Unsigned: return print(conversionFormat(c, "ll"), static_cast<unsigned long long>(asInt));
    case ConversionKind::Character: return print(conversionFormat(c, ""), static_cast<int>(static_cast<unsigned char>(asInt)));
    case ConversionKind::Floating: return print(conversionFormat(c, ""), asDouble);
    case ConversionKind::Text: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ConversionKind>> textConversions(std::string_view text) {
    std::vector<ConversionKind> kinds;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        Conversion c;
        if (!parseConversion(text, i, c)) return std::nullopt;
        kinds.push_back(c.kind);
        i = c.end - 1;
    }
    return kinds;
}

std::string formatText(std::string_view text, std::span<const MessageArg> args) {
    std::string out;
    out.reserve(text.size());
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Conversion c;
        if (!parseConversion(text, i, c)) {
            out += text[i];   // not a conversion this layer fills: the text as written
            continue;
        }
        const std::string_view written = text.substr(c.begin, c.end - c.begin);
        std::optional<std::string> filled;
        if (next < args.size()) filled = fill(c, args[next]);
        if (filled) {
            out += *filled;
            ++next;
        } else {
            out += written;
        }
        i = c.end - 1;
    }
    return out;
}

}  // namespace kt
