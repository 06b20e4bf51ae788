#include "shell/help/rtf_writer.h"

#include <cstdio>
#include <vector>

#include "project/cp1250.h"

namespace kt::help {

namespace {

// One code point of UTF-8 text from position i; i moves past it. A broken sequence yields '?'.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) { ++i; return b; }
    if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { ++i; return '?'; }
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) { i = j; return '?'; }
        c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    return c;
}

std::string utf8Of(char32_t c) {
    std::string out;
    project::appendUtf8(out, c);
    return out;
}

void appendUnicode(std::string& out, char32_t c) {
    auto unit = [&out](unsigned u) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\u%d?", u >= 0x8000 ? int(u) - 65536 : int(u));
        out += buf;
    };
    if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit(unsigned(c));
    }
}

void appendText(std::string& out, const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = nextCodePoint(text, i);
        if (c == '\\' || c == '{' || c == '}') { out += '\\'; out += char(c); }
        else if (c == '\n') out += "\\line ";
        else if (c == '\t') out += "\\tab ";
        else if (c < 0x20) continue;
        else if (c < 0x80) out += char(c);
        else {
            const std::string cp = project::utf8ToCp1250(utf8Of(c));
            if (cp.size() == 1 && cp[0] != '?') {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(cp[0]));
                out += buf;
            } else {
                appendUnicode(out, c);
            }
        }
    }
}

}  // namespace

std::string writeRtf(const RtfDocument& document) {
    std::vector<RtfColour> colours;
    auto colourIndex = [&colours](const RtfColour& c) {
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i] == c) return int(i) + 1;
        colours.push_back(c);
        return int(colours.size());
    };
    std::string body;
    char buf[96];
    for (size_t p = 0; p < document.paragraphs.size(); ++p) {
        const RtfParagraph& para = document.paragraphs[p];
        static constexpr const char* kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        std::snprintf(buf, sizeof buf, "\\pard%s\\li%d\\sb%d\\sa%d ", kAlign[int(para.alignment)],
                      para.leftIndentTwips, para.spaceBeforeTwips, para.spaceAfterTwips);
        body += buf;
        for (const RtfRun& run : para.runs) {
            const RtfCharFormat& f = run.format;
            std::snprintf(buf, sizeof buf, "\\plain\\fs%d%s%s%s", f.fontSizeHalfPoints, f.bold ? "\\b" : "",
                          f.italic ? "\\i" : "", f.underline ? "\\ul" : "");
            body += buf;
            if (f.hasColour) {
                std::snprintf(buf, sizeof buf, "\\cf%d", colourIndex(f.colour));
                body += buf;
            }
            body += ' ';
            appendText(body, run.text);
        }
        // The reader keeps a last paragraph without text only when a paragraph mark ends it.
        if (p + 1 < document.paragraphs.size() || para.runs.empty()) body += "\\par\n";
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\n";
    out += "{\\colortbl;";
    for (const RtfColour& c : colours) {
        std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", c.red, c.green, c.blue);
        out += buf;
    }
    out += "}\n\\uc1 ";
    out += body;
    out += "}\n";
    return out;
}

}  // namespace kt::help
