// The schematic sheet's presentation: fonts, one option, the background picture's path and
// sixteen texts. Written in place in the project file, not as an object.
#pragma once

#include <cstdint>
#include <string>

#include "project/archive.h"

namespace kt::project {

// The 60-byte font record, in the field order the schematic program keeps.
struct LogFont {
    int32_t height = -13;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 1;
    uint8_t outPrecision = 3;
    uint8_t clipPrecision = 2;
    uint8_t quality = 1;
    uint8_t pitchAndFamily = 0;
    uint8_t faceName[32] = {'A', 'r', 'i', 'a', 'l'};   // zero-padded, kept byte for byte

    bool operator==(const LogFont&) const = default;
};

struct SheetSettings {
    static constexpr int kFonts = 15;
    static constexpr int kTexts = 16;

    // The defaults of a new project: fonts 8 and 12 (counted from 1) are the large ones.
    SheetSettings();

    void Serialize(CArchive& ar);

    // After an open: looks for the background bitmap at the stored path. A path that names
    // no readable bitmap leaves the sheet without a picture; that is not an error.
    void loadBackground();

    bool operator==(const SheetSettings& o) const {
        for (int i = 0; i < kFonts; ++i)
            if (!(fonts[i] == o.fonts[i])) return false;
        for (int i = 0; i < kTexts; ++i)
            if (texts[i] != o.texts[i]) return false;
        return option == o.option && backgroundPath == o.backgroundPath;
    }

    LogFont fonts[kFonts];
    int32_t option = 0;
    std::string backgroundPath;   // UTF-8, as stored
    std::string texts[kTexts];

    // What loadBackground found: the picture's size, or no picture.
    bool hasBackground = false;
    int32_t backgroundWidth = 0;
    int32_t backgroundHeight = 0;
};

}  // namespace kt::project
