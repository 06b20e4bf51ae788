// The line settings of a serial device: speed, framing, raw mode. Kept apart from the port
// because the kernel's arbitrary-speed interface cannot share a translation unit with
// <termios.h>.
#pragma once

namespace kt::serial_line {

// Raw mode (no echo, no line editing, no translation, no signals), receiver on, modem
// lines ignored, no flow control, `dataBits` 5..8, parity 'N', 'E' or 'O', 1 or 2 stop bits, and
// `baud` at any rate the device accepts: the standard constant where one exists, an arbitrary
// rate (7200, 11520, 12800, 14400, 23040, 28800, ...) otherwise. A read returns at once with
// what is buffered. False when the device refused the settings.
bool apply(int fd, unsigned baud, char parity, unsigned dataBits, unsigned stopBits);

// What the device holds now, for checking.
struct Settings {
    unsigned outputSpeed = 0;
    unsigned inputSpeed = 0;
    unsigned dataBits = 0;
    char parity = '?';
    unsigned stopBits = 0;
    bool raw = false;          // no echo, no canonical mode, no output processing, no signals
    bool flowControl = false;  // hardware or software flow control on
    bool receiverOn = false;   // CREAD and CLOCAL
    bool readReturnsAtOnce = false;   // VMIN = 0, VTIME = 0
};
bool read(int fd, Settings& out);

// What apply() would leave on a device that keeps every setting (a pseudo-terminal drops
// parity and character size, so framing is checked here).
Settings composed(unsigned baud, char parity, unsigned dataBits, unsigned stopBits);

}  // namespace kt::serial_line
