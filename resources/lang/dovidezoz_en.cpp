// Zurediroz's English texts: one entry for every id of the program's Polish string table
// (resources/strings.cpp). When a Polish text is added there, add its English text here under
// the same id; a test names every id that is still missing. Conversions (%d, %02d, %s) stay
// exactly as the Polish text has them, in the same order.
#include "resources/language_table.h"

namespace {

constexpr KtLanguageText kTexts[] = {
    // communication settings
    {103, "No port has been selected."},
    {104, "No speed has been set."},
    // start-up
    {106, "The screen resolution cannot be lower than 800x600"},
    {107, "Unsuitable display settings.\r\nFor the program to work correctly, change the font size to 'Small Fonts' (96 dpi)."},
    {108, "Not enough memory\r\nfor the program to work correctly."},
    // project files
    {109, "Error while reading the structure."},
    {110, "Enter a valid network number of the device"},
    {111, "This file must be opened with version %d.%02d.xx of the program"},
    {112, "Error while saving the structure."},
    // structure transfer
    {114, "The operation completed successfully"},
    {115, "Stopped at the user's request"},
    {116, "Error during data transmission"},
    {117, "Cannot open port COM%d"},
    {118, "The network address of the device the structure is being sent to differs from the network address in the structure"},
    // sibling programs
    {119, "Cannot find the program Flowset.exe"},
    {120, "An error occurred while trying to start Flowset.exe"},
    {121, "Cannot find the program Regscope.exe"},
    {122, "An error occurred while trying to start Regscope.exe"},
    // help pane
    {124, "Help file not found\n%s"},
    {125, "Error opening the help file\n%s"},
    // RSB viewer
    {126, "RSB number"},
    {127, "Value"},
    {128, "Description"},
    // about box
    {153, "KT-350 version: %d.%02d.%02d"},
    // transfer window titles
    {156, "Receiving the structure"},
    {157, "Sending the structure"},
    // the emulator window: caption, I/O panel, menu
    {9001, "Zurediroz"},
    {9002, "Invalid data format"},
    {9010, "Discrete inputs"},
    {9011, "Analog inputs"},
    {9012, "Discrete outputs"},
    {9013, "Analog outputs"},
    {9020, "File"},
    {9021, "Open"},
    {9022, "Save"},
    {9023, "Start Flowset.exe"},
    {9024, "Start Regscope.exe"},
    {9025, "Exit"},
    {9026, "View"},
    {9027, "Binary state registers (RSB)"},
    {9028, "Settings"},
    {9029, "Packages"},
    {9030, "Language"},
    {9031, "KT-350"},
    {9032, "Send structure"},
    {9033, "Receive structure"},
    {9034, "Help"},
    {9035, "About"},
    // about box, language dialog, pictures with text
    {9040, "About Zurediroz"},
    {9041, "OK"},
    {9042, "Polski"},
    {9043, "English"},
    {9044, "KT-350 Emulator"},
    {9045, "See you next time!"},
    {9046, "CONTROLLER"},
#include "resources/lang/catalogue_en.inc"
};

}  // namespace

KT_LANGUAGE_TABLE("dovidezoz", kTexts);
