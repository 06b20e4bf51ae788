// String ids of Zurediroz's table (resources/strings.cpp).
#pragma once

namespace kt {

constexpr int kStrOutOfMemory = 108;
constexpr int kStrAppTitle = 9001;
constexpr int kStrInvalidNumber = 9002;

constexpr int kStrGroupDiscreteInputs = 9010;
constexpr int kStrGroupAnalogInputs = 9011;
constexpr int kStrGroupDiscreteOutputs = 9012;
constexpr int kStrGroupAnalogOutputs = 9013;

constexpr int kStrMenuFile = 9020;
constexpr int kStrMenuOpen = 9021;
constexpr int kStrMenuSave = 9022;
constexpr int kStrMenuRunFlowset = 9023;
constexpr int kStrMenuRunRegscope = 9024;
constexpr int kStrMenuClose = 9025;
constexpr int kStrMenuView = 9026;
constexpr int kStrMenuRsb = 9027;
constexpr int kStrMenuSettings = 9028;
constexpr int kStrMenuPackages = 9029;
constexpr int kStrMenuLanguage = 9030;
constexpr int kStrMenuDevice = 9031;
constexpr int kStrMenuSendStructure = 9032;
constexpr int kStrMenuReceiveStructure = 9033;
constexpr int kStrMenuHelp = 9034;
constexpr int kStrMenuAbout = 9035;

// project files: open and save
constexpr int kStrReadFailed = 109;     // "Błąd w trakcie odczytywania struktury."
constexpr int kStrWrongVersion = 111;   // "Do otwarcia tego pliku należy użyć programu w wersji %d.%02d.xx"
constexpr int kStrSaveFailed = 112;     // "Błąd w trakcie zapisywania struktury."

// communication settings and structure transfer
constexpr int kStrNoPortChosen = 103;          // "Nie wybrano żadnego portu."
constexpr int kStrNoSpeedSet = 104;            // "Nie ustawiono prędkości."
constexpr int kStrBadNetworkNumber = 110;      // "Wpisz prawidłowy numer urządzenia w sieci"
constexpr int kStrTransferSuccess = 114;       // "Operacja została zakończona sukcesem"
constexpr int kStrTransferAborted = 115;       // "Przerwa na życzenie użytkownika"
constexpr int kStrTransferError = 116;         // "Błąd w trakcie przesyłania danych"
constexpr int kStrPortOpenFailed = 117;        // "Nie można otworzyć portu COM%d"
constexpr int kStrAddressMismatch = 118;       // "Adres sieciowy urządzenia do którego ..."
constexpr int kStrTitleReceiving = 156;        // "Pobieranie struktury"
constexpr int kStrTitleSending = 157;          // "Wysyłanie struktury"

}  // namespace kt
