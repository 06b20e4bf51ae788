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
    // the register browser window
    {61922, "Adres KT-350"},
    {61923, "Nr rejestru"},
    {61924, "Opis"},
    {61925, "Błąd w trakcie przesyłania danych"},
    {61926, "Wpisz numer regulatora w sieci"},
    {61927, "Wpisz numer rejestru"},
    {61928, "Błędny numer rejestru"},
    {61929, "Błąd otwarcia portu COM%d"},
    {61930, "Zapisz"},
    {61931, "Pobierz"},
    {61932, "Regscope wersja %d.%02d"},
    // port settings
    {61934, "Nie wybrano żadnego portu."},
    {61935, "Nie ustawiono prędkości."},
    {61939, "Nie ustawiono parzystości"},
    {61940, "Nie wybrano bitów stopu"},
    {61941, "Numer rejestru musi być większy od 0"},
    // the browser's own additions: the selected register, the filter, the menu and labels
    {62001, "Liczba zmiennoprzecinkowa"},
    {62002, "Liczba całkowita 16-bitowa ze znakiem"},
    {62003, "Liczba całkowita 8-bitowa ze znakiem"},
    {62004, "Liczba 16-bitowa bez znaku (szesnastkowo)"},
    {62005, "Wartość tylko do podglądu"},
    {62006, "Rejestr stanu binarnego"},
    {62007, "zakres"},
    {62008, "tylko do odczytu"},
    {62009, "Wartość %s leży poza zakresem parametru (od %s do %s).\nCzy mimo to wysłać ją do regulatora?"},
    {62010, "Filtr:"},
    {62011, "Wyślij mimo to"},
    {62012, "bajt"},
    {62013, "słowo"},
    {62014, "liczba"},
    {62020, "Program"},
    {62021, "Ustawienia portu"},
    {62022, "Język"},
    {62023, "Zamknij"},
    {62024, "Pomoc"},
    {62025, "O programie"},
    {62026, "Numer regulatora w sieci"},
    {62027, "Numer rejestru"},
    {62028, "Wartość rejestru"},
    {62029, "Pobierz"},
    {62030, "Zapisz"},
};

}  // namespace

StringTable& regscopeStrings() {
    static StringTable table({kRegscopeStrings, catalogueStrings(), linkStrings()}, kRegscopeStrAppTitle);
    return table;
}

}  // namespace kt
