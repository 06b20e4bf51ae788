// Our own reader of the rich-text files the help pane shows: paragraphs, bold, italic,
// underline, font sizes, colours, characters written as \'hh in the document's code page
// (Windows-1250 for the Polish help, from \ansicpg or the font's \fcharset) and \u characters.
// Everything else is skipped, never fatal: a file from outside cannot make it crash, hang or
// allocate more than its own size justifies.
#pragma once

#include <string_view>

#include "shell/help/rtf_document.h"

namespace kt::help {

enum class RtfStatus {
    Complete,    // the outer group closed
    Truncated,   // the bytes ended inside a group: the document holds what was read
    NotRtf,      // the bytes do not start a rich-text document: nothing was read
};

struct RtfReadResult {
    RtfStatus status = RtfStatus::NotRtf;
    RtfDocument document;
    int unknownControlWords = 0;   // control words passed over because the reader has no use for them
    int skippedGroups = 0;         // destinations passed over whole (pictures, objects, {\*...})
};

// Groups nested deeper than this are read as if they were part of the group around them.
constexpr int kRtfMaxDepth = 200;

RtfReadResult readRtf(std::string_view bytes);

}  // namespace kt::help
