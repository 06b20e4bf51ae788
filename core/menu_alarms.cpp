#include "core/menu_alarms.h"

namespace kt {

namespace {

struct SlotRange {
    int first;
    int last;
    int value;   // layer digit, package, or the number subtracted for the channel
};

int lookup(const SlotRange* ranges, int count, int slot, int fallback) {
    for (int i = 0; i < count; ++i)
        if (slot >= ranges[i].first && slot <= ranges[i].last) return ranges[i].value;
    return fallback;
}

constexpr SlotRange kLayerDigits[] = {
    {1, 80, 1},    {81, 110, 2},  {111, 130, 3}, {131, 150, 4}, {151, 170, 5},
    {171, 190, 6}, {191, 200, 7}, {201, 210, 8}, {211, 220, 9}, {221, 240, 10},
};

constexpr SlotRange kPackages[] = {
    {1, 10, 1},    {11, 20, 2},   {21, 30, 3},   {31, 38, 4},   {39, 46, 5},   {47, 54, 6},
    {55, 62, 7},   {63, 88, 1},   {89, 96, 2},   {97, 104, 3},  {211, 212, 1}, {213, 214, 2},
    {215, 216, 3}, {217, 226, 1}, {227, 232, 2}, {233, 238, 3},
};

constexpr SlotRange kChannelOffsets[] = {
    {1, 10, 0},    {11, 20, 10},  {21, 30, 20},  {31, 38, 30},  {39, 46, 38},  {47, 54, 46},
    {55, 62, 54},  {63, 110, 80}, {111, 130, 110}, {131, 150, 130}, {151, 170, 150},
    {171, 190, 170}, {191, 200, 190}, {201, 210, 200}, {211, 212, 210}, {213, 214, 212},
    {215, 216, 214}, {217, 226, 220}, {227, 232, 226}, {233, 238, 232},
};

template <int N>
constexpr int countOf(const SlotRange (&)[N]) { return N; }

}  // namespace

int alarmLayerDigit(int slot) { return lookup(kLayerDigits, countOf(kLayerDigits), slot, 0); }

int alarmPackage(int slot) { return lookup(kPackages, countOf(kPackages), slot, 0); }

int alarmChannel(int slot) {
    // A slot outside every range (the device's own slot 0, the spare slots) shows channel 0.
    const int offset = lookup(kChannelOffsets, countOf(kChannelOffsets), slot, slot);
    return slot - offset;
}

char alarmLetter(int bit) {
    switch (bit) {
    case 1: return '2';
    case 2: case 9: return 'L';
    case 3: case 10: return 'H';
    case 4: return '3';
    case 5: return '4';
    case 6: return '6';
    case 7: return '7';
    case 8: return '9';
    case 11: return 'V';
    case 12: case 18: return 'l';
    case 13: case 19: return 'h';
    case 15: case 20: return 'A';
    case 16: return 'r';
    case 17: return 'T';
    default: return 'S';
    }
}

void alarmCodeText(int slot, int bit, char* out) {
    // Layer 10 and channels above 9 appear as the characters after "9", which the display
    // draws as A, b, c ...; a number outside the character range shows as a blank.
    auto digit = [](int n) { return n >= -16 && n <= 78 && n + '0' >= ' ' ? char('0' + n) : ' '; };
    out[0] = 'A';
    out[1] = digit(alarmLayerDigit(slot));
    out[2] = digit(alarmChannel(slot));
    out[3] = alarmLetter(bit);
    out[4] = '\0';
}

}  // namespace kt
