// The help reader: what it shows of a rich-text file, what it passes over, and that no input
// makes it fail.
#include <gtest/gtest.h>

#include <string>

#include "shell/help/rtf_reader.h"
#include "shell/help/rtf_writer.h"

namespace kt::help {
namespace {

std::string plain(std::string_view rtf) { return readRtf(rtf).document.plainText(); }

TEST(RtfReader, TextAndCharacters) {
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1 Hello world})", "Hello world"},
        // the blank after a control word delimits it; a second blank is text
        {R"({\rtf1\b  bold})", " bold"},
        {R"({\rtf1 one\par two\par\par three})", "one\ntwo\n\nthree"},
        {R"({\rtf1 a\line b\tab c})", "a\nb\tc"},
        {R"({\rtf1 \{x\} \\})", "{x} \\"},
        // Windows-1250 from \ansicpg, Windows-1252 by default and by \fcharset0
        {R"({\rtf1\ansi\ansicpg1250 Kana\'b3 \'9cwiat\'b9})", "Kanał światą"},
        {R"({\rtf1\ansi caf\'e9 \'80})", "café €"},
        {R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0 Arial;}{\f1\fcharset0 Times;}}\f1 caf\'e9\f0  \'b3})", "café ł"},
        {R"({\rtf1\ansi{\fonttbl{\f2\fcharset238 Arial CE;}}\f2 \'a3\'f3d\'9f})", "Łódź"},
        // \u with the fallback characters of \uc dropped, negative values, a surrogate pair
        {R"({\rtf1\uc1 \u322?\u8593 ?x})", "ł↑x"},
        {R"({\rtf1\uc2 \u322\'b3\'b3y})", "ły"},
        {R"({\rtf1\uc0 \u322 y})", "ły"},
        {R"({\rtf1 \u-3?})", "\uFFFD"},
        {R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
        {R"({\rtf1 a\~b\_c\-d})", "a\u00A0b\u2011cd"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(c.rtf), c.text) << c.rtf;
}

TEST(RtfReader, DestinationsThatAreNotTextArePassedOver) {
    const RtfReadResult r = readRtf(
        R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}})"
        R"({\info{\title Secret}{\author Me}}{\*\generator Writer 1.0;}{\pict\pngblip 89504e47}A{\*\unknowndest hidden}B)"
        R"({\header head}C{\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}})"
        R"({\pict\bin6 }}{\{\}D})");
    EXPECT_EQ(r.status, RtfStatus::Complete);
    EXPECT_EQ(r.document.plainText(), "ABCshownD");
    EXPECT_EQ(r.unknownControlWords, 0);
    EXPECT_GE(r.skippedGroups, 5);
}

TEST(RtfReader, CharacterAndParagraphFormats) {
    const RtfReadResult r = readRtf(
        R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\pard\qc\li200\sb40\sa60 \b B\b0 \i I\i0 \ul U\ulnone \fs40 big\fs24 {\cf2 blue}\cf1 red\cf0 auto\par)"
        R"(\pard plain{\b inner}outer\plain\par})");
    ASSERT_EQ(r.status, RtfStatus::Complete);
    ASSERT_EQ(r.document.paragraphs.size(), 2u);
    const RtfParagraph& p = r.document.paragraphs[0];
    EXPECT_EQ(p.alignment, RtfAlignment::Centre);
    EXPECT_EQ(p.leftIndentTwips, 200);
    EXPECT_EQ(p.spaceBeforeTwips, 40);
    EXPECT_EQ(p.spaceAfterTwips, 60);
    ASSERT_EQ(p.runs.size(), 7u);
    EXPECT_TRUE(p.runs[0].format.bold);
    EXPECT_TRUE(p.runs[1].format.italic && !p.runs[1].format.bold);
    EXPECT_TRUE(p.runs[2].format.underline);
    EXPECT_EQ(p.runs[3].text, "big");
    EXPECT_EQ(p.runs[3].format.fontSizeHalfPoints, 40);
    EXPECT_EQ(p.runs[4].text, "blue");
    EXPECT_TRUE(p.runs[4].format.hasColour);
    EXPECT_EQ(p.runs[4].format.colour, (RtfColour{0, 0, 255}));
    EXPECT_EQ(p.runs[5].format.colour, (RtfColour{255, 0, 0}));
    EXPECT_EQ(p.runs[5].format.fontSizeHalfPoints, 24);
    EXPECT_FALSE(p.runs[6].format.hasColour);
    // a group's format ends with the group; \pard resets the paragraph
    const RtfParagraph& q = r.document.paragraphs[1];
    EXPECT_EQ(q.alignment, RtfAlignment::Left);
    ASSERT_EQ(q.runs.size(), 3u);
    EXPECT_TRUE(q.runs[1].format.bold);
    EXPECT_FALSE(q.runs[2].format.bold);
}

TEST(RtfReader, UnknownControlWordsAreCountedAndTheirTextKept) {
    const RtfReadResult r = readRtf(R"({\rtf1 a\frobnicate42 b\zzz c})");
    EXPECT_EQ(r.document.plainText(), "abc");
    EXPECT_EQ(r.unknownControlWords, 2);
}

TEST(RtfReader, BrokenFilesShowWhatCouldBeRead) {
    struct Case {
        std::string bytes;
        RtfStatus status;
        const char* text;
    } cases[] = {
        {"", RtfStatus::NotRtf, ""},
        {"plain text file", RtfStatus::NotRtf, ""},
        {"{\\rtx1 x}", RtfStatus::NotRtf, ""},
        {"\xEF\xBB\xBF\r\n{\\rtf1 bom}", RtfStatus::Complete, "bom"},
        {"{\\rtf1 first\\par sec", RtfStatus::Truncated, "first\nsec"},
        {"{\\rtf1 {\\b bold", RtfStatus::Truncated, "bold"},
        {"{\\rtf1 x\\", RtfStatus::Truncated, "x"},
        {"{\\rtf1 x\\'b", RtfStatus::Truncated, "x"},
        {"{\\rtf1 x\\u", RtfStatus::Truncated, "x"},
        {"{\\rtf1 x\\fs99999999999999999999 y}", RtfStatus::Complete, "xy"},
        {"{\\rtf1 x} trailing {\\b y}", RtfStatus::Complete, "x"},
        {"{\\rtf1 a}}}}", RtfStatus::Complete, "a"},
        {std::string("{\\rtf1 nul\0byte}", 16), RtfStatus::Complete, "nulbyte"},
    };
    for (const Case& c : cases) {
        const RtfReadResult r = readRtf(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.bytes;
        EXPECT_EQ(r.document.plainText(), c.text) << c.bytes;
    }
}

TEST(RtfReader, DeepNestingDoesNotExhaustTheStack) {
    std::string bytes = "{\\rtf1 ";
    bytes += std::string(100000, '{');
    bytes += "deep";
    bytes += std::string(100000, '}');
    bytes += " after}";
    const RtfReadResult r = readRtf(bytes);
    EXPECT_EQ(r.status, RtfStatus::Complete);
    EXPECT_EQ(r.document.plainText(), "deep after");
}

TEST(RtfReader, ReadsBackWhatTheWriterWrote) {
    RtfDocument doc;
    RtfCharFormat plainFormat;
    RtfCharFormat fancy;
    fancy.bold = fancy.italic = fancy.underline = true;
    fancy.fontSizeHalfPoints = 31;
    fancy.hasColour = true;
    fancy.colour = {12, 34, 56};
    RtfParagraph p1;
    p1.runs = {{"Zażółć gęślą jaźń {x} \\ \u2191 \U0001F600", plainFormat}, {"line\nbreak\ttab", fancy}};
    p1.alignment = RtfAlignment::Justify;
    p1.leftIndentTwips = 280;
    RtfParagraph empty;
    empty.spaceAfterTwips = 30;
    RtfParagraph p3;
    p3.runs = {{" leading blank and 123 digits", fancy}};
    p3.alignment = RtfAlignment::Right;
    doc.paragraphs = {p1, empty, p3};
    const RtfReadResult r = readRtf(writeRtf(doc));
    EXPECT_EQ(r.status, RtfStatus::Complete);
    EXPECT_EQ(r.unknownControlWords, 0);
    EXPECT_EQ(r.document, doc);
}

}  // namespace
}  // namespace kt::help
