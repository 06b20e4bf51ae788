#include "resources/link_strings.h"

#include "resources/link_string_ids.h"

namespace kt {

namespace {

// Sorted by id.
constexpr StringEntry kLinkStrings[] = {
    {kStrCommSettingsTitle, "Ustawienia komunikacji"},
    {kStrChoosePort, "Wybierz port"},
    {kStrSetSpeed, "Ustaw prędkość (bps)"},
    {kStrParity, "Parzystość"},
    {kStrParityNone, "Brak"},
    {kStrParityEven, "Even"},
    {kStrParityOdd, "Odd"},
    {kStrStopBits, "Bity stopu"},
    {kStrNetworkNumber, "Numer urządzenia w sieci"},
    {kStrWriteLayerB, "Zapisz ustawienia warswy 'b' do urządzenia"},
    {kStrLinkOk, "OK"},
    {kStrLinkCancel, "Anuluj"},
    {kStrPleaseWait, "Proszę czekać"},
    {kStrPleaseWaitDots, "Proszę czekać..."},
    {kStrAddress, "Adres:"},
    {kStrAbortTransfer, "Przerwij"},
};

}  // namespace

std::span<const StringEntry> linkStrings() { return kLinkStrings; }

}  // namespace kt
