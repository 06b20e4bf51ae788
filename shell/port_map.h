// COM port numbers as the programs show them, and the device each stands for. Numbers map to
// the usual device families (COM1-32 = /dev/ttyS0-31, COM33-64 = /dev/ttyUSB0-31, COM65-96 =
// /dev/ttyACM0-31); entries "COMn=PATH" in section PORTS of the settings file override one
// number or add one (a pseudo-terminal, a device of another family).
#pragma once

#include <map>
#include <string>

namespace kt::shell {

class CIniFile;

using PortMap = std::map<int, std::string>;

// The PORTS entries of the settings file: COMn with n 1..255 and a non-empty path; other
// entries are left alone.
PortMap readPortMap(const CIniFile& ini);

// The device of COM number com: the settings file's entry, else the family rule above; an
// empty text for a number that names no device.
std::string portDevicePath(int com, const PortMap& overrides);

}  // namespace kt::shell
