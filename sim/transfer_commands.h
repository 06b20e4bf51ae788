// kt350sim's receive and send: the structure transfer of Zurediroz, headless, over a serial
// port (a device path or COMn). Also the backup and restore tool without a display.
#pragma once

namespace kt::sim {

class Runner;

void addTransferCommands(Runner& runner);

}  // namespace kt::sim
