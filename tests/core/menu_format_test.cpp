#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/display_format.h"
#include "core/menu_alarms.h"

namespace kt {
namespace {

TEST(ValueFormatter, TextAndUnitsPosition) {
    struct Case { float v; const char* text; int units; } cases[] = {
        {0.0f, "0.000", 0},        {0.0005f, "0.001", 0},      {12.5f, "12.500", 1},
        {99.99f, "99.990", 1},     {100.0f, "100.000", 2},     {999.9f, "999.900", 2},
        {1234.5678f, "1234.568", 3}, {20000.0f, "9999.999", 3}, {-5.5f, "-5.500", 0},
        {-12.345f, "-12.345", 1},  {-150.0f, "-150.000", 3},   {-5000.0f, "-999.999", 3},
        {NAN, "0.000", 0},         {INFINITY, "9999.999", 3},
    };
    for (const Case& c : cases) {
        char text[16];
        EXPECT_EQ(formatValue(c.v, text, sizeof text), c.units) << c.v;
        EXPECT_STREQ(text, c.text) << c.v;
    }
}

TEST(PlainFormatter, HasNoLimits) {
    char text[12];
    formatPlain(20000.0f, text, sizeof text);
    EXPECT_STREQ(text, "20000.000");
    formatPlain(-5000.25f, text, sizeof text);
    EXPECT_STREQ(text, "-5000.250");
    // A huge value is cut to the row's eleven characters, never written past it.
    formatPlain(3e38f, text, sizeof text);
    EXPECT_EQ(std::string(text).size(), 11u);
}

// The digits are written by hand: they must be printf's "%s%lld.%03lld", cut as snprintf cuts.
TEST(PlainFormatter, WritesWhatPrintfWouldIntoEveryBufferSize) {
    const float values[] = {0.0f, 0.0004f, 0.0005f, 1.0f, -1.0f, 9.9995f, 123.456f, -0.001f, 1e6f, -1e6f,
                            3e38f, -3e38f, 4294967.5f, 65535.999f};
    for (float v : values) {
        const double a = std::fabs(double(v)) * 1000.0 + 0.5;
        const long long n = a >= 999999999999999.0 ? 999999999999999LL : (long long)a;
        for (size_t size = 1; size <= 24; ++size) {
            char want[32], got[32];
            std::memset(got, 'x', sizeof got);
            std::snprintf(want, size, "%s%lld.%03lld", v < 0.0f ? "-" : "", n / 1000, n % 1000);
            formatPlain(v, got, size);
            EXPECT_STREQ(got, want) << v << " in " << size;
            EXPECT_EQ(got[size], 'x') << "written past " << size;
        }
    }
}

TEST(AlarmCode, EverySlotRangeAndLetter) {
    struct Case { int slot; int bit; const char* code; int package; } cases[] = {
        {1, 9, "A11L", 1},    {10, 10, "A1:H", 1},  {11, 18, "A11l", 2},  {31, 19, "A11h", 4},
        {39, 1, "A112", 5},   {47, 3, "A11H", 6},   {62, 4, "A183", 7},   {81, 5, "A214", 1},
        {89, 6, "A296", 2},   {97, 2, "A2AL", 3},   {111, 7, "A317", 0},  {131, 8, "A419", 0},
        {151, 11, "A51V", 0}, {171, 12, "A61l", 0}, {191, 13, "A71h", 0}, {201, 15, "A81A", 0},
        {211, 16, "A91r", 1}, {214, 14, "A92S", 2}, {216, 17, "A92T", 3}, {221, 20, "A:1A", 1},
        {227, 2, "A:1L", 2},  {238, 21, "A:6S", 3}, {0, 17, "A00T", 0},
    };
    for (const Case& c : cases) {
        char code[5];
        alarmCodeText(c.slot, c.bit, code);
        EXPECT_STREQ(code, c.code) << "slot " << c.slot;
        EXPECT_EQ(alarmPackage(c.slot), c.package) << "slot " << c.slot;
    }
}

}  // namespace
}  // namespace kt
