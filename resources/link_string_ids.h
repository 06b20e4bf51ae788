// String ids of the device link's dialog texts (resources/link_strings.cpp), the same in both
// programs' tables.
#pragma once

namespace kt {

constexpr int kStrCommSettingsTitle = 22001;   // "Ustawienia komunikacji"
constexpr int kStrChoosePort = 22002;          // "Wybierz port"
constexpr int kStrSetSpeed = 22003;            // "Ustaw prędkość (bps)"
constexpr int kStrParity = 22004;              // "Parzystość"
constexpr int kStrParityNone = 22005;          // "Brak"
constexpr int kStrParityEven = 22006;          // "Even"
constexpr int kStrParityOdd = 22007;           // "Odd"
constexpr int kStrStopBits = 22008;            // "Bity stopu"
constexpr int kStrNetworkNumber = 22009;       // "Numer urządzenia w sieci"
constexpr int kStrWriteLayerB = 22010;         // "Zapisz ustawienia warswy 'b' do urządzenia"
constexpr int kStrLinkOk = 22011;                     // "OK"
constexpr int kStrLinkCancel = 22012;                 // "Anuluj"
constexpr int kStrPleaseWait = 22013;          // "Proszę czekać"
constexpr int kStrPleaseWaitDots = 22014;      // "Proszę czekać..."
constexpr int kStrAddress = 22015;             // "Adres:"
constexpr int kStrAbortTransfer = 22016;       // "Przerwij"

}  // namespace kt
