#include "resources/strings.h"

#include "resources/catalogue_strings.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace kt {

namespace {

using Entry = StringEntry;

// Sorted by id.
constexpr Entry kStrings[] = {
    {108, "Zbyt mało pamięci opreracyjnej\r\npotrzebnej do poprawnego działania programu."},
    {109, "Błąd w trakcie odczytywania struktury."},
    {111, "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"},
    {112, "Błąd w trakcie zapisywania struktury."},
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
    // the process lab: models, examples, trends, time scale, key legend
    {9400, "Nie wczytano modeli procesu z pliku %s (wiersz %d): %s."},
    {9401, "nie można odczytać pliku"},
    {9402, "plik jest zbyt duży"},
    {9403, "wiersz jest zbyt długi"},
    {9404, "brak nagłówka kt350-models"},
    {9405, "nieznana wersja pliku"},
    {9406, "nieznane polecenie"},
    {9407, "nieprawidłowy format danych"},
    {9408, "wartość poza zakresem"},
    {9409, "brak modelu dla tego wejścia"},
    {9410, "zbyt wiele pozycji"},
    {9411, "Błąd w trakcie zapisywania modeli procesu do pliku %s."},
    {9420, "Przykłady"},
    {9421, "Regulacja PI temperatury pieca"},
    {9422, "Grzałka z regulacją dwustawną"},
    {9423, "Program czasowy: narastanie i wytrzymanie"},
    {9424, "Regulacja kaskadowa"},
    {9425, "Eksperyment samostrojenia"},
    {9426, "Żaluzja nadążająca za słońcem"},
    {9427, "Logika i alarmy"},
    {9428, "Nie znaleziono katalogu z przykładami."},
    {9430, "Model procesu..."},
    {9431, "Trendy..."},
    {9432, "Skala czasu"},
    {9433, "Czas rzeczywisty (1x)"},
    {9434, "Przyspieszenie 10x"},
    {9435, "Przyspieszenie 100x"},
    {9436, "Wstrzymaj"},
    {9437, "Jeden cykl"},
    {9440, "Model procesu"},
    {9441, "Pętla"},
    {9442, "Model włączony"},
    {9443, "Wejście (rekord warstwy 1)"},
    {9444, "Sygnał (pakiet, warstwa, kanał)"},
    {9445, "Wzmocnienie K"},
    {9446, "Stała czasowa T [s]"},
    {9447, "Opóźnienie L [s]"},
    {9448, "Przesunięcie B"},
    {9449, "Szum pomiaru (odch. std.)"},
    {9450, "Zakłócenie skokowe"},
    {9451, "Włącz zakłócenie"},
    {9452, "Wyłącz zakłócenie"},
    {9453, "Zastosuj"},
    {9454, "Model procesu nie został zastosowany: %s."},
    {9460, "Trendy"},
    {9461, "Pętle"},
    {9462, "Parametr (warstwa, rekord, numer)"},
    {9463, "Dodaj"},
    {9464, "Usuń wszystkie"},
    {9465, "Zatrzymaj"},
    {9466, "Zakres"},
    {9467, "Autoskala"},
    {9468, "Min"},
    {9469, "Max"},
    {9470, "Eksport CSV..."},
    {9471, "Eksport PNG..."},
    {9472, "Można rysować najwyżej %d przebiegów."},
    {9473, "Nie można zapisać pliku %s: %s."},
    {9474, "Parametr o tym adresie nie istnieje."},
    {9475, "zapis nie powiódł się"},
    {9476, "PV%d"},
    {9477, "SP%d"},
    {9478, "WY%d [%%]"},
    {9480, "Klawiatura: strzałki = klawisze strzałek, Enter = klawisz zatwierdzenia, Shift = klawisz funkcyjny F, Shift+Enter = programowanie"},
    {9481, "Klawisz w lewo (strzałka w lewo)"},
    {9482, "Klawisz w prawo (strzałka w prawo)"},
    {9483, "Klawisz w górę (strzałka w górę)"},
    {9484, "Klawisz w dół (strzałka w dół)"},
    {9485, "Zatwierdzenie (Enter); z klawiszem F: programowanie"},
    {9486, "Klawisz funkcyjny F (Shift), trzymany razem z innym klawiszem"},
    {9487, "Czas: %dx"},
    {9488, "Czas: wstrzymany"},
};

}  // namespace

StringTable& zuredirozStrings() {
    static StringTable table({kStrings, catalogueStrings()}, kStrAppTitle);
    return table;
}

std::string_view stringText(int id) { return programStrings().text(id); }

std::string formatString(int id, int a, int b) { return programStrings().format(makeMessage(id, MessageIcon::None, a, b)); }

}  // namespace kt
