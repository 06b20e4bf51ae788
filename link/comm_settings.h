// The link settings the communication settings dialogs ask for, and their rules without a
// window: the port list's texts, which items start selected, and the OK checks that store
// each value as soon as it is read (a later failing check does not undo an earlier value, nor
// does leaving with "Anuluj" afterwards).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "link/port_map.h"

namespace kt {

struct CommSettings {
    unsigned portNumber = 0;   // 0: no port chosen yet
    unsigned speed = 19200;
    unsigned stopBits = 1;
    char parity = 'E';
    int networkNumber = 0;     // the controller's slave address, 1..100 once confirmed
    bool writeLayerB = false;
};

// The speeds of the transfer's dialog (277) and of Regscope's (130), in list order.
extern const std::array<const char*, 13> kTransferSpeeds;
extern const std::array<const char*, 10> kBrowserSpeeds;

// The port combo's items from the enumeration's text: "COM3:USB UART" becomes
// "COM3 (USB UART)", a line without a description stays "COM3"; empty lines are skipped.
std::vector<std::string> portListItems(std::string_view enumerationText);

// The item whose port name (its text up to the first blank) is "COM<port>", or -1.
int portItemIndex(const std::vector<std::string>& items, unsigned portNumber);

// The item of `speeds` equal to `speed`, or -1.
template <std::size_t N>
int speedItemIndex(const std::array<const char*, N>& speeds, unsigned speed) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::to_string(speed) == speeds[i]) return static_cast<int>(i);
    return -1;
}

// The port number of the port combo's text, 0 when it names none. "COM12 (...)": the number
// after the first three characters. A device path of a serial device ("/dev/ttyUSB0",
// "/dev/serial/by-id/...") gets its number from the port map, which gains an entry for a
// device it did not know (`map` is updated then).
unsigned portNumberFromText(std::string_view text, PortMap& map);

// What the dialog's controls hold when OK is pressed.
struct CommSettingsForm {
    std::string portText;
    std::string speedText;
    bool parityNone = false, parityEven = false, parityOdd = false;
    bool stopOne = false, stopTwo = false;
    std::string networkText;
};

// The OK rules of dialog 277, in their order: returns 0 when the dialog may close, else the
// message to show (103, 104, 110) while the dialog stays open.
int commSettingsOk(CommSettings& settings, const CommSettingsForm& form, PortMap& map);
// The OK rules of Regscope's dialog 130: 61934, 61935, 61939, 61940.
int browserSettingsOk(CommSettings& settings, const CommSettingsForm& form, PortMap& map);

}  // namespace kt
