// Language modules that are present but unusable, one kind per build (KT_FIXTURE_KIND).
#include "resources/language_table.h"

namespace {
constexpr KtLanguageText kTexts[] = {{9001, "Zurediroz"}, {9020, "File"},
#if KT_FIXTURE_KIND == 3
                                     {9021, "Op\xC3\x28n"},   // a broken two-byte sequence
#elif KT_FIXTURE_KIND == 5
                                     {9020, "File again"},
#endif
};
}  // namespace

#if KT_FIXTURE_KIND == 1   // a table of another layout or a future version
extern "C" __attribute__((visibility("default"))) const KtLanguageTable kt_language_table = {
    ::kt::kKtLanguageMagic, 2, "dovidezoz", 2, kTexts};
#elif KT_FIXTURE_KIND == 2   // no table at all
extern "C" __attribute__((visibility("default"))) const int kt_something_else = 1;
#elif KT_FIXTURE_KIND == 4   // the other program's module under this name
KT_LANGUAGE_TABLE("regscope", kTexts);
#elif KT_FIXTURE_KIND == 6   // not a table
extern "C" __attribute__((visibility("default"))) const KtLanguageTable kt_language_table = {
    0x12345678u, 1, "dovidezoz", 2, kTexts};
#else
KT_LANGUAGE_TABLE("dovidezoz", kTexts);
#endif
