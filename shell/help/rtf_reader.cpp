#include "shell/help/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "project/cp1250.h"

namespace kt::help {

using project::appendUtf8;

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0xA0..0xFF equal their Latin-1 code
// points); the five holes map to the C1 controls of the same number.
constexpr char16_t kCp1252Low[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows-1250 is the help's own code page; every other code page is read as Windows-1252,
// which at least keeps the letters of the western alphabets.
void appendCodePageByte(std::string& out, unsigned char b, int codePage) {
    if (b < 0x80) {
        out += char(b);
    } else if (codePage == 1250) {
        const char byte = char(b);
        out += project::cp1250ToUtf8(std::string_view(&byte, 1));
    } else if (b < 0xA0) {
        appendUtf8(out, kCp1252Low[b - 0x80]);
    } else {
        appendUtf8(out, b);
    }
}

int codePageOfCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 0: return 1252;
    case 238: return 1250;
    default: return documentCodePage;
    }
}

enum class Destination {
    Text,        // text that is shown
    Skip,        // passed over whole
    FontTable,
    ColourTable,
};

struct GroupState {
    Destination destination = Destination::Text;
    RtfCharFormat format;
    int font = -1;
    int ucSkip = 1;
    RtfAlignment alignment = RtfAlignment::Left;
    int leftIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
};

// Destinations whose content is never shown. Those written with {\* ...} are skipped anyway.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::string_view kSkipped[] = {
        "author", "buptim", "comment", "company", "creatim", "doccomm", "docvar", "fldinst",
        "filetbl", "footer", "footerf", "footerl", "footerr", "footnote", "header", "headerf",
        "headerl", "headerr", "info", "keywords", "listoverridetable", "listtable", "nonshppict",
        "object", "operator", "pict", "printim", "private", "revtbl", "revtim", "rxe", "stylesheet",
        "subject", "tc", "title", "txe", "xe", "userprops", "operator", "category", "manager",
        "hlinkbase", "template", "themedata", "colorschememapping", "latentstyles", "datastore",
    };
    for (std::string_view s : kSkipped)
        if (word == s) return true;
    return false;
}

// Control words the reader knows and has nothing to do with: document settings and formatting
// the pane does not show. They are not counted as unknown.
bool isKnownWithoutEffect(std::string_view word) {
    static constexpr std::string_view kKnown[] = {
        "rtf", "deff", "deflang", "deflangfe", "lang", "langfe", "langnp", "langfenp", "viewkind",
        "nouicompat", "fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi",
        "fprq", "fi", "ri", "sl", "slmult", "widctlpar", "nowidctlpar", "hyphpar", "ltrpar", "rtlpar",
        "ltrch", "rtlch", "loch", "hich", "dbch", "kerning", "expnd", "expndtw", "highlight",
        "cb", "chshdng", "chcbpat", "strike", "striked", "nosupersub", "super", "sub", "scaps", "caps",
        "outl", "shad", "v", "paperw", "paperh", "margl", "margr", "margt", "margb", "gutter",
        "sectd", "pgnstart", "linex", "headery", "footery", "cols", "endnhere", "sbknone", "fet",
        "ftnbj", "aenddoc", "formshade", "nolnhtadjtbl", "jexpand", "dntblnsbdb", "noqfpromote",
        "generator", "rsid", "insrsid", "charrsid", "pararsid", "sectrsid", "tx", "tqr", "tqc",
        "tqdec", "outlinelevel", "s", "cs", "ds", "ts", "adjustright", "aspalpha", "aspnum",
        "faauto", "itap", "wrapdefault", "htmautsp", "fldrslt", "field", "fldedit", "fldlock",
        "ansi", "mac", "pc", "pca", "ansicpg", "uc", "red", "green", "blue", "fcharset",
    };
    for (std::string_view s : kKnown)
        if (word == s) return true;
    return false;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    RtfReadResult run() {
        RtfReadResult result;
        size_t start = 0;
        // a byte-order mark or blank lines before the document are tolerated
        if (in_.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
        while (start < in_.size() && (in_[start] == ' ' || in_[start] == '\r' || in_[start] == '\n' ||
                                      in_[start] == '\t'))
            ++start;
        if (in_.substr(start, 5) != "{\\rtf") return result;
        pos_ = start;
        bool closed = false;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (closeGroup()) {
                    closed = true;
                    break;
                }
            } else if (c == '\\') {
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                // line ends in the file are not part of the text
            } else {
                textByte(static_cast<unsigned char>(c));
            }
        }
        endParagraph(false);
        result.status = closed ? RtfStatus::Complete : RtfStatus::Truncated;
        result.document = std::move(doc_);
        result.unknownControlWords = unknown_;
        result.skippedGroups = skippedGroups_;
        return result;
    }

private:
    GroupState& state() { return stack_.back(); }

    void openGroup() {
        pendingSkip_ = 0;
        if (int(stack_.size()) >= kRtfMaxDepth) {
            ++overflow_;
            return;
        }
        if (stack_.empty()) stack_.push_back(GroupState{});
        else stack_.push_back(stack_.back());
        groupStart_ = true;
    }

    // True when the outer group closed: the document ends there.
    bool closeGroup() {
        pendingSkip_ = 0;
        groupStart_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return false;
        }
        if (stack_.empty()) return true;
        const Destination closing = stack_.back().destination;
        if (closing == Destination::ColourTable) finishColour(false);
        stack_.pop_back();
        return stack_.empty();
    }

    void skipDestination() {
        if (state().destination != Destination::Skip) ++skippedGroups_;
        state().destination = Destination::Skip;
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c, atGroupStart);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && isLetter(in_[pos_])) {
            if (word.size() < 32) word += in_[pos_];
            ++pos_;
        }
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            if (digits < 10) param = param * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
        }
        hasParam = digits > 0;
        if (negative) param = -param;
        if (param > 2147483647LL) param = 2147483647LL;
        if (param < -2147483647LL) param = -2147483647LL;
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;   // the delimiting blank belongs to the word
        controlWord(word, hasParam, int(param), atGroupStart);
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void controlSymbol(char c, bool atGroupStart) {
        switch (c) {
        case '\'': {
            int value = 0, got = 0;
            while (got < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
                value = value * 16 + hexValue(in_[pos_++]);
                ++got;
            }
            if (got > 0) textByte(static_cast<unsigned char>(value));
            return;
        }
        case '\\': case '{': case '}':
            textByte(static_cast<unsigned char>(c));
            return;
        case '~': textCodePoint(0x00A0); return;
        case '_': textCodePoint(0x2011); return;
        case '-': return;   // optional hyphen: only where a line breaks
        case '*':
            if (atGroupStart && !stack_.empty()) skipDestination();
            return;
        case '\r': case '\n':
            if (inText()) endParagraph(true);
            return;
        case '\t': textCodePoint('\t'); return;
        default: return;
        }
    }

    void controlWord(const std::string& w, bool hasParam, int p, bool atGroupStart) {
        if (w == "bin") {
            // raw bytes follow (picture data); they may hold braces and backslashes of no meaning
            const size_t n = hasParam && p > 0 ? size_t(p) : 0;
            pos_ += std::min(n, in_.size() - pos_);
            return;
        }
        if (stack_.empty()) return;
        GroupState& s = state();
        if (s.destination == Destination::Skip) return;

        if (atGroupStart && isSkippedDestination(w)) {
            skipDestination();
            return;
        }
        if (w == "fonttbl") { s.destination = Destination::FontTable; return; }
        if (w == "colortbl") { s.destination = Destination::ColourTable; colourOpen_ = false; return; }

        if (s.destination == Destination::FontTable) {
            if (w == "f" && hasParam) fontDefined_ = p;
            else if (w == "fcharset" && hasParam && fontDefined_ >= 0 && fontCodePages_.size() < 4096)
                fontCodePages_[fontDefined_] = codePageOfCharset(p, codePage_);
            return;
        }
        if (s.destination == Destination::ColourTable) {
            const int v = p < 0 ? 0 : p > 255 ? 255 : p;
            if (w == "red") { colour_.red = uint8_t(v); colourOpen_ = true; }
            else if (w == "green") { colour_.green = uint8_t(v); colourOpen_ = true; }
            else if (w == "blue") { colour_.blue = uint8_t(v); colourOpen_ = true; }
            return;
        }

        if (w == "par" || w == "sect" || w == "page" || w == "row") { endParagraph(true); return; }
        if (w == "line") { textCodePoint('\n'); return; }
        if (w == "tab" || w == "cell") { textCodePoint('\t'); return; }
        if (w == "b") { s.format.bold = !hasParam || p != 0; return; }
        if (w == "i") { s.format.italic = !hasParam || p != 0; return; }
        if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") {
            s.format.underline = !hasParam || p != 0;
            return;
        }
        if (w == "ulnone") { s.format.underline = false; return; }
        if (w == "fs") {
            s.format.fontSizeHalfPoints = !hasParam ? 24 : p < 2 ? 2 : p > 3276 ? 3276 : p;
            return;
        }
        if (w == "cf") {
            if (hasParam && p > 0 && size_t(p) < colours_.size()) {
                s.format.hasColour = true;
                s.format.colour = colours_[size_t(p)];
            } else {
                s.format.hasColour = false;
                s.format.colour = {};
            }
            return;
        }
        if (w == "f") { s.font = hasParam ? p : -1; return; }
        if (w == "plain") {
            s.format = RtfCharFormat{};
            s.font = -1;
            return;
        }
        if (w == "pard") {
            s.alignment = RtfAlignment::Left;
            s.leftIndent = s.spaceBefore = s.spaceAfter = 0;
            return;
        }
        if (w == "ql") { s.alignment = RtfAlignment::Left; return; }
        if (w == "qc") { s.alignment = RtfAlignment::Centre; return; }
        if (w == "qr") { s.alignment = RtfAlignment::Right; return; }
        if (w == "qj") { s.alignment = RtfAlignment::Justify; return; }
        if (w == "li") { s.leftIndent = clampTwips(p); return; }
        if (w == "sb") { s.spaceBefore = clampTwips(p); return; }
        if (w == "sa") { s.spaceAfter = clampTwips(p); return; }
        if (w == "ansicpg") { if (hasParam && p > 0) codePage_ = p; return; }
        if (w == "uc") { s.ucSkip = !hasParam || p < 0 ? 1 : p > 10 ? 10 : p; return; }
        if (w == "u") { unicode(p); return; }
        if (w == "emdash") { textCodePoint(0x2014); return; }
        if (w == "endash") { textCodePoint(0x2013); return; }
        if (w == "bullet") { textCodePoint(0x2022); return; }
        if (w == "lquote") { textCodePoint(0x2018); return; }
        if (w == "rquote") { textCodePoint(0x2019); return; }
        if (w == "ldblquote") { textCodePoint(0x201C); return; }
        if (w == "rdblquote") { textCodePoint(0x201D); return; }
        if (w == "emspace" || w == "enspace" || w == "qmspace") { textCodePoint(' '); return; }
        if (atGroupStart && (w == "shppict" || w == "shpinst" || w == "shp")) { skipDestination(); return; }
        if (!isKnownWithoutEffect(w)) ++unknown_;
    }

    static int clampTwips(int v) { return v < -32767 ? -32767 : v > 32767 ? 32767 : v; }

    bool inText() { return !stack_.empty() && state().destination == Destination::Text; }

    int currentCodePage() {
        const int font = state().font;
        if (font >= 0) {
            auto it = fontCodePages_.find(font);
            if (it != fontCodePages_.end()) return it->second;
        }
        return codePage_;
    }

    void unicode(int value) {
        // \uN: N is a signed 16-bit number; the \uc characters that follow are the fallback
        // for readers without Unicode and are dropped.
        char32_t unit = char32_t(value < 0 ? value + 65536 : value) & 0xFFFF;
        pendingSkip_ = state().ucSkip;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ != 0) {
                const char32_t c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
                highSurrogate_ = 0;
                appendText(c);
            }
            return;
        }
        highSurrogate_ = 0;
        if (unit < 0x20 && unit != '\t' && unit != '\n') return;   // no control characters in the text
        appendText(unit);
    }

    void textByte(unsigned char b) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (stack_.empty()) return;
        GroupState& s = state();
        if (s.destination == Destination::ColourTable) {
            if (b == ';') finishColour(true);
            return;
        }
        if (s.destination == Destination::FontTable) {
            if (b == ';') fontDefined_ = -1;
            return;
        }
        if (s.destination != Destination::Text) return;
        if (b < 0x20 && b != '\t') return;
        std::string bytes;
        appendCodePageByte(bytes, b, currentCodePage());
        appendRaw(bytes);
    }

    void textCodePoint(char32_t c) {
        pendingSkip_ = 0;
        if (!inText()) return;
        appendText(c);
    }

    void appendText(char32_t c) {
        if (!inText()) return;
        std::string bytes;
        appendUtf8(bytes, c);
        appendRaw(bytes);
    }

    void appendRaw(const std::string& bytes) {
        highSurrogate_ = 0;
        const GroupState& s = state();
        if (paragraph_.runs.empty() || !(paragraph_.runs.back().format == s.format))
            paragraph_.runs.push_back(RtfRun{{}, s.format});
        paragraph_.runs.back().text += bytes;
        paragraph_.alignment = s.alignment;
        paragraph_.leftIndentTwips = s.leftIndent;
        paragraph_.spaceBeforeTwips = s.spaceBefore;
        paragraph_.spaceAfterTwips = s.spaceAfter;
        paragraphTouched_ = true;
    }

    // A paragraph mark ends the paragraph even when it is empty; the end of the document only
    // keeps a last paragraph that has text.
    void endParagraph(bool mark) {
        if (!mark && !paragraphTouched_) return;
        if (!paragraphTouched_ && !stack_.empty()) {
            const GroupState& s = state();
            paragraph_.alignment = s.alignment;
            paragraph_.leftIndentTwips = s.leftIndent;
            paragraph_.spaceBeforeTwips = s.spaceBefore;
            paragraph_.spaceAfterTwips = s.spaceAfter;
        }
        doc_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = RtfParagraph{};
        paragraphTouched_ = false;
    }

    void finishColour(bool semicolon) {
        // Entry 0 is usually empty (";" alone): the automatic colour.
        if (semicolon || colourOpen_) {
            if (colours_.size() < 4096) colours_.push_back(colour_);
        }
        colour_ = {};
        colourOpen_ = false;
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<GroupState> stack_;
    int overflow_ = 0;
    bool groupStart_ = false;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0;
    int codePage_ = 1252;
    std::map<int, int> fontCodePages_;
    int fontDefined_ = -1;
    std::vector<RtfColour> colours_;
    RtfColour colour_;
    bool colourOpen_ = false;
    RtfDocument doc_;
    RtfParagraph paragraph_;
    bool paragraphTouched_ = false;
    int unknown_ = 0;
    int skippedGroups_ = 0;
};

}  // namespace

std::string RtfDocument::plainText() const {
    std::string out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        for (const RtfRun& r : paragraphs[i].runs) out += r.text;
    }
    return out;
}

RtfReadResult readRtf(std::string_view bytes) { return Reader(bytes).run(); }

}  // namespace kt::help
