#include "resources/strings.h"

#include "resources/catalogue_strings.h"
#include "resources/link_strings.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt {

namespace {

using Entry = StringEntry;

// Sorted by id.
constexpr Entry kStrings[] = {
    // communication settings
    {103, "Nie wybrano żadnego portu."},
    {104, "Nie ustawiono prędkości."},
    {108, "Zbyt mało pamięci opreracyjnej\r\npotrzebnej do poprawnego działania programu."},
    {109, "Błąd w trakcie odczytywania struktury."},
    {110, "Wpisz prawidłowy numer urządzenia w sieci"},
    {111, "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"},
    {112, "Błąd w trakcie zapisywania struktury."},
    // structure transfer
    {114, "Operacja została zakończona sukcesem"},
    {115, "Przerwa na życzenie użytkownika"},
    {116, "Błąd w trakcie przesyłania danych"},
    {117, "Nie można otworzyć portu COM%d"},
    {118, "Adres sieciowy urządzenia do którego wysyłana jest struktura jest inny niż adres sieciowy w strukturze"},
    {156, "Pobieranie struktury"},
    {157, "Wysyłanie struktury"},
    // the emulator window: caption, I/O panel, menu
    {9001, "Zurediroz"},
    {9002, "Nieprawidłowy format danych"},
    {9010, "Wejścia dyskretne"},
    {9011, "Wejścia analogowe"},
    {9012, "Wyjścia dyskretne"},
    {9013, "Wyjścia analogowe"},
    {9020, "Plik"},
    {9021, "Otwórz"},
    {9022, "Zapisz"},
    {9023, "Uruchom Flowset.exe"},
    {9024, "Uruchom Regscope.exe"},
    {9025, "Zamknij"},
    {9026, "Widok"},
    {9027, "Rejestry stanów binarnych (RSB)"},
    {9028, "Ustawienia"},
    {9029, "Pakiety"},
    {9030, "Język"},
    {9031, "KT-350"},
    {9032, "Wyślij strukturę"},
    {9033, "Pobierz strukturę"},
    {9034, "Pomoc"},
    {9035, "O programie"},
};

}  // namespace

StringTable& zuredirozStrings() {
    static StringTable table({kStrings, catalogueStrings(), linkStrings()}, kStrAppTitle);
    return table;
}

std::string_view stringText(int id) { return programStrings().text(id); }

std::string formatString(int id, int a, int b) { return programStrings().format(makeMessage(id, MessageIcon::None, a, b)); }

}  // namespace kt
