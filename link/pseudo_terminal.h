// A pseudo-terminal pair that stands in for a serial line: the program serves the master side,
// and any other program (a Modbus master, a terminal) opens the slave path like a port.
#pragma once

#include <string>

namespace kt {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair in raw mode (no echo, no line editing, 8 bits). False when the system
    // has no pseudo-terminal left.
    bool open();
    void close();

    bool isOpen() const { return master_ >= 0; }
    int masterFd() const { return master_; }
    // The path another program opens, such as /dev/pts/7.
    const std::string& path() const { return path_; }

private:
    int master_ = -1;
    // Kept open so the line stays up between the programs that open and close the path.
    int slave_ = -1;
    std::string path_;
};

}  // namespace kt
