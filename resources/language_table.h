// What a language module exports: one table of texts by id, under one symbol. A module holds
// data only, so the table is plain C and its layout never depends on the compiler's C++ ABI.
#pragma once

#include <cstdint>

extern "C" {

struct KtLanguageText {
    int32_t id;
    const char* text;   // UTF-8
};

struct KtLanguageTable {
    uint32_t magic;        // kKtLanguageMagic
    uint32_t version;      // kKtLanguageVersion
    const char* program;   // the module's program prefix: "dovidezoz" or "regscope"
    uint32_t count;
    const KtLanguageText* texts;
};

}  // extern "C"

namespace kt {

constexpr uint32_t kKtLanguageMagic = 0x4D4C544Bu;   // "KTLM"
constexpr uint32_t kKtLanguageVersion = 1;
constexpr const char* kKtLanguageSymbol = "kt_language_table";

}  // namespace kt

// How a module defines its table: KT_LANGUAGE_TABLE("dovidezoz", kTexts);
#define KT_LANGUAGE_TABLE(programPrefix, textsArray)                                                  \
    extern "C" __attribute__((visibility("default"))) const KtLanguageTable kt_language_table = {     \
        ::kt::kKtLanguageMagic, ::kt::kKtLanguageVersion, programPrefix,               \
        static_cast<uint32_t>(sizeof(textsArray) / sizeof(textsArray[0])), textsArray}
