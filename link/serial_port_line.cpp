// The kernel's own termios2 interface: <termios.h> cannot be included here, since both declare
// the same names with different layouts.
#include "link/serial_port_line.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace kt::serial_line {
namespace {

struct SpeedCode {
    unsigned baud;
    unsigned code;
};

constexpr SpeedCode kStandardSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},
    {150, B150},       {200, B200},       {300, B300},       {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

void compose(termios2& t, unsigned baud, char parity, unsigned dataBits, unsigned stopBits) {

    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY | INPCK | IUCLC | IMAXBEL);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CREAD | CLOCAL | HUPCL;
    switch (dataBits) {
        case 5: t.c_cflag |= CS5; break;
        case 6: t.c_cflag |= CS6; break;
        case 7: t.c_cflag |= CS7; break;
        default: t.c_cflag |= CS8; break;
    }
    if (parity == 'E' || parity == 'e') t.c_cflag |= PARENB;
    if (parity == 'O' || parity == 'o') t.c_cflag |= PARENB | PARODD;
    if (stopBits == 2) t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;

    if (baud > 0) {
        // Input speed "same as output" (zero input bits), output by constant or arbitrary rate.
        t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
        unsigned code = BOTHER;
        for (const SpeedCode& s : kStandardSpeeds)
            if (s.baud == baud) code = s.code;
        t.c_cflag |= code;
        t.c_ospeed = baud;
        t.c_ispeed = baud;
    }
}

void decode(const termios2& t, Settings& out) {
    out.outputSpeed = t.c_ospeed;
    out.inputSpeed = t.c_ispeed;
    switch (t.c_cflag & CSIZE) {
        case CS5: out.dataBits = 5; break;
        case CS6: out.dataBits = 6; break;
        case CS7: out.dataBits = 7; break;
        default: out.dataBits = 8; break;
    }
    out.parity = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
    out.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    out.raw = !(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) && !(t.c_oflag & OPOST) &&
              !(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP));
    out.flowControl = (t.c_cflag & CRTSCTS) || (t.c_iflag & (IXON | IXOFF));
    out.receiverOn = (t.c_cflag & CREAD) && (t.c_cflag & CLOCAL);
    out.readReturnsAtOnce = t.c_cc[VMIN] == 0 && t.c_cc[VTIME] == 0;
}

}  // namespace

bool apply(int fd, unsigned baud, char parity, unsigned dataBits, unsigned stopBits) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    compose(t, baud, parity, dataBits, stopBits);
    return ioctl(fd, TCSETS2, &t) == 0;
}

bool read(int fd, Settings& out) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    decode(t, out);
    return true;
}

Settings composed(unsigned baud, char parity, unsigned dataBits, unsigned stopBits) {
    // A terminal as a login shell leaves it: line editing, echo, translation, flow control.
    termios2 t{};
    t.c_iflag = ICRNL | IXON | IXOFF;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    t.c_cflag = CS7 | PARENB | CRTSCTS | B9600;
    t.c_cc[VMIN] = 1;
    compose(t, baud, parity, dataBits, stopBits);
    Settings out;
    decode(t, out);
    return out;
}

}  // namespace kt::serial_line
