// kt350sim's `serve PORT|pty SECONDS`: the scan cycle in real time while the controller answers
// as the Modbus RTU slave on a port or on a pseudo-terminal it creates.
#pragma once

namespace kt::sim {

class Runner;
void addServeCommand(Runner& runner);

}  // namespace kt::sim
