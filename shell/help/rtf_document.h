// What a help text looks like once it has been read: paragraphs of runs, each run one stretch
// of text in one character format. Plain C++, so the reader can be checked and fuzzed without
// a window; the help pane turns it into its own text document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kt::help {

struct RtfColour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const RtfColour&) const = default;
};

struct RtfCharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSizeHalfPoints = 24;   // 12 pt, the size a text has before any \fs
    bool hasColour = false;        // false: the pane's own text colour
    RtfColour colour;
    bool operator==(const RtfCharFormat&) const = default;
};

// Text is UTF-8; "\n" inside a run is a line break within the paragraph, "\t" a tab.
struct RtfRun {
    std::string text;
    RtfCharFormat format;
    bool operator==(const RtfRun&) const = default;
};

enum class RtfAlignment { Left, Centre, Right, Justify };

struct RtfParagraph {
    std::vector<RtfRun> runs;
    RtfAlignment alignment = RtfAlignment::Left;
    int leftIndentTwips = 0;
    int spaceBeforeTwips = 0;
    int spaceAfterTwips = 0;
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    bool operator==(const RtfDocument&) const = default;

    // The text without formatting: paragraphs separated by "\n".
    std::string plainText() const;
};

}  // namespace kt::help
