// kt350sim [SCRIPT]: the controller firmware without a window, driven by a script.
#include <fstream>
#include <iostream>

#include "resources/string_table.h"
#include "sim/runner.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: kt350sim [SCRIPT]\n";
        return kt::sim::kExitScriptError;
    }
    // the firmware's messages are Zurediroz's, in the words of its table
    kt::setProgramStrings(kt::zuredirozStrings());
    kt::sim::Runner runner(std::cout, std::cerr);
    if (argc == 2) {
        std::ifstream script(argv[1]);
        if (!script) {
            std::cerr << "kt350sim: cannot open " << argv[1] << "\n";
            return kt::sim::kExitScriptError;
        }
        return runner.run(script);
    }
    return runner.run(std::cin);
}
