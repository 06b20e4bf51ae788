// Regscope's string table: its texts by id, Polish, UTF-8.
#include "resources/catalogue_strings.h"
#include "resources/link_strings.h"
#include "resources/regscope_string_ids.h"
#include "resources/string_table.h"

namespace kt {

namespace {

// Sorted by id.
constexpr StringEntry kRegscopeStrings[] = {
    {101, "&About Regscope..."},
    {9001, "Regscope"},
    // the shell's dialogs
    {9040, "O programie"},
    {9041, "OK"},
    {9042, "Polski"},
    {9043, "English"},
    {61932, "Regscope wersja %d.%02d"},
    // port settings
    {61934, "Nie wybrano żadnego portu."},
    {61935, "Nie ustawiono prędkości."},
    {61939, "Nie ustawiono parzystości"},
    {61940, "Nie wybrano bitów stopu"},
};

}  // namespace

StringTable& regscopeStrings() {
    static StringTable table({kRegscopeStrings, catalogueStrings(), linkStrings()}, kRegscopeStrAppTitle);
    return table;
}

}  // namespace kt
