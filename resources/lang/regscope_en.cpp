// Regscope's English texts: one entry for every id of the program's Polish string table.
// When a Polish text is added there, add its English text here under the same id; a test
// names every id that is still missing. Conversions (%d, %02d, %s) stay exactly as the Polish
// text has them, in the same order.
#include "resources/language_table.h"

namespace {

constexpr KtLanguageText kTexts[] = {
    {101, "&About Regscope..."},
    // the window caption, about box, language dialog
    {9001, "Regscope"},
    {9040, "About Regscope"},
    {9041, "OK"},
    {9042, "Polski"},
    {9043, "English"},
    // register grid
    {61922, "KT-350 code"},
    {61923, "Register"},
    {61924, "Description"},
    // register access
    {61925, "Error during data transmission"},
    {61926, "Enter the controller's network number"},
    {61927, "Enter the register number"},
    {61928, "Invalid register number"},
    {61929, "Error opening port COM%d"},
    {61930, "Write"},
    {61931, "Read"},
    // about box
    {61932, "Regscope version %d.%02d"},
    // port settings
    {61934, "No port has been selected."},
    {61935, "No speed has been set."},
    {61939, "No parity has been set"},
    {61940, "No stop bits have been selected"},
    {61941, "The register number must be greater than 0"},
    // the browser's own texts: the selected register, the filter, the menu and labels
    {62001, "Floating-point number"},
    {62002, "Signed 16-bit integer"},
    {62003, "Signed 8-bit integer"},
    {62004, "Unsigned 16-bit number (hexadecimal)"},
    {62005, "Display-only value"},
    {62006, "Binary state register"},
    {62007, "range"},
    {62008, "read-only"},
    {62009, "The value %s is outside the parameter's range (%s to %s).\nSend it to the controller anyway?"},
    {62010, "Filter:"},
    {62011, "Send anyway"},
    {62012, "byte"},
    {62013, "word"},
    {62014, "float"},
    {62020, "Program"},
    {62021, "Port settings"},
    {62022, "Language"},
    {62023, "Exit"},
    {62024, "Help"},
    {62025, "About"},
    {62026, "Controller network number"},
    {62027, "Register number"},
    {62028, "Register value"},
    {62029, "Read"},
    {62030, "Write"},
#include "resources/lang/link_en.inc"
#include "resources/lang/catalogue_en.inc"
};

}  // namespace

KT_LANGUAGE_TABLE("regscope", kTexts);
