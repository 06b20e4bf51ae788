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
    {106, "Rozdzielczość ekranu nie może być mniejsza niż 800x600"},
    {107, "Niewłaściwe ustawienia ekranu.\r\nDo poprawnego działania programu należy zmienić rozmiar czcionki na 'Małe czcionki' (96 dpi)."},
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
    {119, "Nie można odnaleźć programu Flowset.exe"},
    {120, "Błąd przy próbie uruchomienia programu Flowset.exe"},
    {121, "Nie można odnaleźć programu Regscope.exe"},
    {122, "Błąd przy próbie uruchomienia programu Regscope.exe"},
    // the help pane and the RSB viewer's grid
    {124, "Brak pliku pomocy\n%s"},
    {125, "Błąd otwarcia pliku pomocy\n%s"},
    {126, "Numer RSB"},
    {127, "Wartość"},
    {128, "Opis"},
    {153, "Wersja KT-350: %d.%02d.%02d"},
    // the transfer window's titles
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
    // the shell's dialogs and the words in pictures
    {9040, "O programie"},
    {9041, "OK"},
    {9042, "Polski"},
    {9043, "English"},
    {9044, "Emulator KT-350"},
    {9045, "Do zobaczenia!"},
    {9046, "REGULATOR"},
    // the emulator as a Modbus slave
    {9100, "Praca jako sterownik w sieci Modbus"},
    {9101, "Sterownik w sieci Modbus"},
    {9102, "Wybierz port"},
    {9103, "Ustaw prędkość (bps)"},
    {9104, "Parzystość"},
    {9105, "Bity stopu"},
    {9106, "Port wirtualny"},
    {9107, "Uruchom"},
    {9108, "Zatrzymaj"},
    {9109, "Zamknij"},
    {9110, "Zatrzymany"},
    {9111, "Pracuje na %s, adres %d, odpowiedzi: %u"},
    {9112, "Adres sieciowy urządzenia w strukturze jest równy 0: sterownik nie odpowiada."},
    {9113, "Nie można otworzyć portu %s"},
    {9114, "Nie można utworzyć portu wirtualnego."},
    {9115, "Port %s przestał działać."},
    {9116, "Nie wybrano żadnego portu."},
    {9117, "Ścieżka portu"},
    // the packages, analog-input and RSB windows
    {9300, "Pakiety"},
    {9301, "Slot 3 - pakiet górny"},
    {9302, "Slot 2 - pakiet środkowy"},
    {9303, "Slot 1 - pakiet dolny"},
    {9304, "Wejścia analogowe 10"},
    {9305, "Wejścia analogowe 5"},
    {9306, "Wyjścia analogowe"},
    {9307, "Wejścia-wyjścia binarne"},
    {9308, "Brak pakietu"},
    {9310, "Anuluj"},
    {9311, "Wejście analogowe numer %d"},
    {9312, "Rejestry stanów binarnych (RSB)"},
    {9313, "RSB specjalny nr %d"},
};

}  // namespace

StringTable& zuredirozStrings() {
    static StringTable table({kStrings, catalogueStrings(), linkStrings()}, kStrAppTitle);
    return table;
}

std::string_view stringText(int id) { return programStrings().text(id); }

std::string formatString(int id, int a, int b) { return programStrings().format(makeMessage(id, MessageIcon::None, a, b)); }

}  // namespace kt
