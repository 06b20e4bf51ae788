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
    {61922, "KT-350 address"},
    {61923, "Register no."},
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
#include "resources/lang/catalogue_en.inc"
};

}  // namespace

KT_LANGUAGE_TABLE("regscope", kTexts);
