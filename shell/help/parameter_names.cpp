// The name of every parameter of the operator menu, Polish and English, by layer and number.
#include "shell/help/parameter_names.h"

#include <cstddef>

namespace kt::help {

namespace {

struct Names {
    const char* polish;
    const char* english;
};

// from parameter 0
constexpr Names kDevice[] = {
    {"Wartość wpisywana przy haśle", "Value typed at the password prompt"},  // 0
    {"Hasło dostępu do programowania", "Programming access password"},  // 1
    {"Hasło dostępu do wybranych parametrów", "Selected-parameters access password"},  // 2
    {"Blokada alarmowania", "Alarm blocking"},  // 3
    {"Blokada pracy w trybie programowania", "Programming mode lock"},  // 4
    {"Adres sieciowy urządzenia", "Network address of the device"},  // 5
    {"Czas przerwy między przesyłkami", "Pause between frames"},  // 6
    {"Czas przerwy w transmisji – alarm ALT", "Link pause time – ALT alarm"},  // 7
    {"Alarm zegarowy ALZ", "Clock alarm ALZ"},  // 8
    {"Ustawianie sekund", "Setting the seconds"},  // 9
    {"Ustawianie minut", "Setting the minutes"},  // 10
    {"Ustawianie godzin", "Setting the hours"},  // 11
    {"Ustawianie dnia", "Setting the day"},  // 12
    {"Ustawianie miesiąca", "Setting the month"},  // 13
    {"Ustawianie roku", "Setting the year"},  // 14
    {"Ustawianie minut - alarm ALZ1", "Setting the minutes – alarm ALZ1"},  // 15
    {"Ustawianie godzin - alarm ALZ1", "Setting the hours – alarm ALZ1"},  // 16
    {"Ustawianie minut - alarm ALZ2", "Setting the minutes – alarm ALZ2"},  // 17
    {"Ustawianie godzin - alarm ALZ2", "Setting the hours – alarm ALZ2"},  // 18
    {"Ustawianie dnia - alarm ALZ1", "Setting the day – alarm ALZ1"},  // 19
    {"Ustawianie miesiąca - alarm ALZ1", "Setting the month – alarm ALZ1"},  // 20
    {"Ustawianie dnia - alarm ALZ2", "Setting the day – alarm ALZ2"},  // 21
    {"Ustawianie miesiąca - alarm ALZ2", "Setting the month – alarm ALZ2"},  // 22
    {"Jasność świecenia", "Display brightness"},  // 23
    {"Przełączanie kanałów", "Loop switching time"},  // 24
    {"Wersja oprogramowania", "Firmware version"},  // 25
    {"Wersja oprogramowania", "Firmware release"},  // 26
    {"Pakiet na pozycji 1", "Package in position 1"},  // 27
    {"Pakiet na pozycji 2", "Package in position 2"},  // 28
    {"Pakiet na pozycji 3", "Package in position 3"},  // 29
    {"Prędkość transmisji", "Transmission speed"},  // 30
    {"Blokada pakietów Q700", "Q700 package lock"},  // 31
    {"Rodzaj pakietu Q700 na pozycji 4", "Q700 package kind in position 4"},  // 32
    {"Rodzaj pakietu Q700 na pozycji 5", "Q700 package kind in position 5"},  // 33
    {"Rodzaj pakietu Q700 na pozycji 6", "Q700 package kind in position 6"},  // 34
    {"Rodzaj pakietu Q700 na pozycji 7", "Q700 package kind in position 7"},  // 35
    {"Blokada warstwy 'b'", "Layer 'b' lock"},  // 36
    {"Numer seryjny", "Serial number"},  // 37
};

// from parameter 1
constexpr Names kInputs[] = {
    {"Pakiet pochodzenia X2", "Source package of X2"},  // 1
    {"Warstwa pochodzenia X2", "Source layer of X2"},  // 2
    {"Kanał pochodzenia X2", "Source channel of X2"},  // 3
    {"Stała filtracji", "Filter time constant"},  // 4
    {"Wartość minimalna PVmin", "Minimum value PVmin"},  // 5
    {"Wartość maksymalna PVmax", "Maximum value PVmax"},  // 6
    {"Wartość alarmu L1", "Alarm value L1"},  // 7
    {"Wartość alarmu H1", "Alarm value H1"},  // 8
    {"Wartość alarmu L2", "Alarm value L2"},  // 9
    {"Wartość alarmu H2", "Alarm value H2"},  // 10
    {"Histereza alarmów HA1", "Alarm hysteresis HA1"},  // 11
    {"Histereza alarmów HA2", "Alarm hysteresis HA2"},  // 12
    {"Rodzaj wejścia", "Input type"},  // 13
    {"Funkcje arytmetyczne X1 i X2", "Arithmetic functions of X1 and X2"},  // 14
    {"Współczynnik K1", "Coefficient K1"},  // 15
    {"Współczynnik K2", "Coefficient K2"},  // 16
    {"Numer początku tablicy", "Table start number"},  // 17
    {"Logika działania bloku", "Block logic"},  // 18
    {"Blok aktywny", "Block active"},  // 19
    {"Odczyt wyjścia bloku", "Block output reading"},  // 20
};

// from parameter 1
constexpr Names kDiscrete[] = {
    {"Stała czasowa filtracji", "Filter time constant"},  // 1
    {"Logika wejścia dyskretnego", "Discrete input logic"},  // 2
    {"Stan alarmowy", "Alarm state"},  // 3
    {"Blok aktywny", "Block active"},  // 4
    {"Odczyt wyjścia bloku", "Block output reading"},  // 5
};

// from parameter 1
constexpr Names kMultiVar[] = {
    {"Pakiet pochodzenia X1", "Source package of X1"},  // 1
    {"Warstwa pochodzenia X1", "Source layer of X1"},  // 2
    {"Kanał pochodzenia X1", "Source channel of X1"},  // 3
    {"Pakiet pochodzenia X2", "Source package of X2"},  // 4
    {"Warstwa pochodzenia X2", "Source layer of X2"},  // 5
    {"Kanał pochodzenia X2", "Source channel of X2"},  // 6
    {"Pakiet pochodzenia X3", "Source package of X3"},  // 7
    {"Warstwa pochodzenia X3", "Source layer of X3"},  // 8
    {"Kanał pochodzenia X3", "Source channel of X3"},  // 9
    {"Pakiet pochodzenia X4", "Source package of X4"},  // 10
    {"Warstwa pochodzenia X4", "Source layer of X4"},  // 11
    {"Kanał pochodzenia X4", "Source channel of X4"},  // 12
    {"Algorytmy wielu zmiennych", "Multi-variable algorithms"},  // 13
    {"Współczynnik K1", "Coefficient K1"},  // 14
    {"Współczynnik K2", "Coefficient K2"},  // 15
    {"Współczynnik K3", "Coefficient K3"},  // 16
    {"Współczynnik K4", "Coefficient K4"},  // 17
    {"Współczynnik K5", "Coefficient K5"},  // 18
    {"Nieznormalizowane wyjście bloku", "Unnormalised block output"},  // 19
    {"Blok aktywny", "Block active"},  // 20
    {"Odczyt wyjścia bloku", "Block output reading"},  // 21
};

// from parameter 1
constexpr Names kLoops[] = {
    {"Pakiet pochodzenia PV", "Source package of PV"},  // 1
    {"Warstwa pochodzenia PV", "Source layer of PV"},  // 2
    {"Kanał pochodzenia PV", "Source channel of PV"},  // 3
    {"Pakiet pochodzenia SP", "Source package of SP"},  // 4
    {"Warstwa pochodzenia SP", "Source layer of SP"},  // 5
    {"Kanał pochodzenia SP", "Source channel of SP"},  // 6
    {"Wartość minimalna PVmin", "Minimum value PVmin"},  // 7
    {"Wartość maksymalna PVmax", "Maximum value PVmax"},  // 8
    {"Rodzaj regulacji", "Kind of control"},  // 9
    {"Algorytm regulacji", "Control algorithm"},  // 10
    {"Punkt pracy", "Working point"},  // 11
    {"Sposób równoważenia", "Balancing method"},  // 12
    {"Sposób równoważenia dla kaskady", "Balancing method for cascade"},  // 13
    {"Współczynnik wzmocnienia kp", "Gain kp"},  // 14
    {"Czas zdwojenia (całkowania) Ti", "Integral time Ti"},  // 15
    {"Czas wyprzedzenia (różniczkowania) Td", "Derivative time Td"},  // 16
    {"Współczynnik wzmocnienia kp (dla chłodzenia)", "Gain kp (cooling)"},  // 17
    {"Czas zdwojenia (całkowania) Ti (dla chłodzenia)", "Integral time Ti (cooling)"},  // 18
    {"Czas wyprzedzenia (różniczkowania) Td (dla chłodzenia)", "Derivative time Td (cooling)"},  // 19
    {"Wartość zadana SP", "Set point SP"},  // 20
    {"Wartość współczynnika RATIO", "RATIO coefficient"},  // 21
    {"Wartość współczynnika BIAS", "BIAS coefficient"},  // 22
    {"Kierunek działania regulatora", "Direction of control action"},  // 23
    {"Alarm dolny od uchyby regulacji ALd", "Low deviation alarm ALd"},  // 24
    {"Alarm górny od uchyby regulacji AHd", "High deviation alarm AHd"},  // 25
    {"Zakres wskazań uchybu na bargrafie", "Deviation range on the bargraph"},  // 26
    {"Histereza alarmu uchybu HSd", "Deviation alarm hysteresis HSd"},  // 27
    {"Strefa nieczułości A", "Dead band A"},  // 28
    {"Parametr dla regulacji 2P i 3P", "Parameter of 2P and 3P control"},  // 29
    {"Parametr dla regulacji 2P i 3P", "Parameter of 2P and 3P control"},  // 30
    {"Parametr dla regulacji 2P i 3P", "Parameter of 2P and 3P control"},  // 31
    {"Strefa dokładnego pozycjonowania", "Exact positioning zone"},  // 32
    {"Pakiet wejścia sprzężenia", "Feedback input package"},  // 33
    {"Numer wejścia sprzężenia", "Feedback input number"},  // 34
    {"Tryb pracy po „restarcie”", "Mode after restart"},  // 35
    {"Skalowanie przyrostu wyjścia", "Output increment scaling"},  // 36
    {"Wybór trybu prog./czas./fuzzy/BACKUP/FF", "Choice of program/time/fuzzy/BACKUP/FF mode"},  // 37
    {"Początkowy numer tablicy", "Table start number"},  // 38
    {"Numer pakietu dla funkcji BACKUP lub FF", "Package number for BACKUP or FF"},  // 39
    {"Numer warstwy dla funkcji BACKUP lub FF", "Layer number for BACKUP or FF"},  // 40
    {"Numer kanału dla funkcji BACKUP lub FF", "Channel number for BACKUP or FF"},  // 41
    {"Numer RSB startu", "Start RSB number"},  // 42
    {"Numer RSB stopu", "Stop RSB number"},  // 43
    {"Numer RSB pauzy", "Pause RSB number"},  // 44
    {"Rodzaj eksperymentu samostrojenia", "Kind of self-tuning experiment"},  // 45
    {"Dopuszczalna minimalna odpowiedź obiektu", "Minimum permitted process response"},  // 46
    {"Dopuszczalna maksymalna odpowiedź obiektu", "Maximum permitted process response"},  // 47
    {"Kryterium eksperymentu", "Experiment criterion"},  // 48
    {"Czas stabilizacji procesu", "Process settling time"},  // 49
    {"Uchyb przy badaniu stabilizacji", "Deviation for the settling test"},  // 50
    {"Skok CV po rozpoczęciu eksperymentu", "CV step at the start of the experiment"},  // 51
    {"Współczynnik predykcji A", "Prediction coefficient A"},  // 52
    {"Współczynnik predykcji TD", "Prediction coefficient TD"},  // 53
    {"Współczynnik predykcji T", "Prediction coefficient T"},  // 54
    {"Współczynnik predykcji K", "Prediction coefficient K"},  // 55
    {"Akceptacja nastaw po eksperymencie", "Accepting the settings after the experiment"},  // 56
    {"Tryb pracy po zakończeniu eksperymentu", "Mode after the experiment"},  // 57
    {"Tryb pracy", "Operating mode"},  // 58
    {"Blokada trybu auto przy przełączaniu do kaskady", "Automatic mode lock on switching to cascade"},  // 59
    {"Wyjście bloku po ponownym włączeniu zasilania", "Block output after power returns"},  // 60
    {"Ograniczenie minimum", "Minimum limit"},  // 61
    {"Ograniczenie maksimum", "Maximum limit"},  // 62
    {"Odczyt numeru tablicy w trybie programowym", "Table number reading in program mode"},  // 63
    {"Uchyb regulacji (podgląd)", "Control deviation (view)"},  // 64
    {"Blok aktywny", "Block active"},  // 65
    {"Wyjście bloku (podgląd)", "Block output (view)"},  // 66
};

// from parameter 1
constexpr Names kProcessing[] = {
    {"Pakiet pochodzenia PV", "Source package of PV"},  // 1
    {"Warstwa pochodzenia PV", "Source layer of PV"},  // 2
    {"Kanał pochodzenia PV", "Source channel of PV"},  // 3
    {"Wartość minimalna PVmin", "Minimum value PVmin"},  // 4
    {"Wartość maksymalna PVmax", "Maximum value PVmax"},  // 5
    {"Algorytm przetwarzania", "Processing algorithm"},  // 6
    {"Współczynnik A", "Coefficient A"},  // 7
    {"Współczynnik B", "Coefficient B"},  // 8
    {"Wartość alarmu FL", "Alarm value FL"},  // 9
    {"Wartość alarmu FH", "Alarm value FH"},  // 10
    {"Blok aktywny", "Block active"},  // 11
    {"Odczyt wyjścia bloku", "Block output reading"},  // 12
};

// from parameter 1
constexpr Names kAnalogOut[] = {
    {"Pakiet pochodzenia sygnału x", "Source package of signal x"},  // 1
    {"Warstwa pochodzenia sygnału x", "Source layer of signal x"},  // 2
    {"Kanał pochodzenia sygnału x", "Source channel of signal x"},  // 3
    {"Ograniczenie dolne YL (alarm)", "Lower limit YL (alarm)"},  // 4
    {"Ograniczenie górne YH (alarm)", "Upper limit YH (alarm)"},  // 5
    {"Histereza alarmu HAY", "Alarm hysteresis HAY"},  // 6
    {"Wartość sygnału po „restarcie”", "Signal value after restart"},  // 7
    {"Wartość na wyjściu od RSB", "Output value from RSB"},  // 8
    {"Numer rejestru RSB", "RSB register number"},  // 9
    {"Działanie bloku", "Block action"},  // 10
    {"Blok aktywny", "Block active"},  // 11
    {"Odczyt wyjścia bloku", "Block output reading"},  // 12
};

// from parameter 1
constexpr Names kLogic[] = {
    {"Pakiet pochodzenia sygnału X1", "Source package of signal X1"},  // 1
    {"Warstwa pochodzenia sygnału X1", "Source layer of signal X1"},  // 2
    {"Kanał pochodzenia sygnału X1", "Source channel of signal X1"},  // 3
    {"Pakiet pochodzenia sygnału X2", "Source package of signal X2"},  // 4
    {"Warstwa pochodzenia sygnału X2", "Source layer of signal X2"},  // 5
    {"Kanał pochodzenia sygnału X2", "Source channel of signal X2"},  // 6
    {"Funkcje logiczne", "Logic functions"},  // 7
    {"Logika wyjścia", "Output logic"},  // 8
    {"Logika wyjścia po „restarcie”", "Output logic after restart"},  // 9
    {"Blok aktywny", "Block active"},  // 10
    {"Odczyt wyjścia bloku", "Block output reading"},  // 11
};

// from parameter 1
constexpr Names kLayerB[] = {
    {"Wartość minimalna pakietu wejść analogowych", "Minimum value of the analog-input package"},  // 1
    {"Wartość maksymalna pakietu wejść analogowych", "Maximum value of the analog-input package"},  // 2
    {"Bieżący odczyt przetwornika wejścia", "Live converter reading of the input"},  // 3
    {"Wartość minimalna pakietu wyjść analogowych", "Minimum value of the analog-output package"},  // 4
    {"Wartość maksymalna pakietu wyjść analogowych", "Maximum value of the analog-output package"},  // 5
    {"Bieżąca wartość przetwornika wyjścia", "Live converter value of the output"},  // 6
    {"Flaga 1", "Flag 1"},  // 7
    {"Flaga 2", "Flag 2"},  // 8
};
template <size_t N>
const Names* pick(const Names (&table)[N], int index) {
    return index >= 0 && size_t(index) < N ? &table[index] : nullptr;
}

}  // namespace

const char* parameterName(int layer, int paramNo, int language) {
    const Names* n = nullptr;
    switch (layer) {
    case 0: n = pick(kDevice, paramNo); break;
    case 1: n = pick(kInputs, paramNo - 1); break;
    case 2: n = pick(kDiscrete, paramNo - 1); break;
    case 3: case 4: case 5: case 6: n = pick(kMultiVar, paramNo - 1); break;
    case 7: n = pick(kLoops, paramNo - 1); break;
    case 8: n = pick(kProcessing, paramNo - 1); break;
    case 9: n = pick(kAnalogOut, paramNo - 1); break;
    case 10: n = pick(kLogic, paramNo - 1); break;
    case 11: n = pick(kLayerB, paramNo - 1); break;
    default: break;
    }
    if (!n) return nullptr;
    return language == 1 ? n->english : n->polish;
}

}  // namespace kt::help
