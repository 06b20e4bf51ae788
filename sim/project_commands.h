// kt350sim's "load FILE" and "save FILE": open and save a project exactly as the window's
// menu commands do, with their message boxes printed as "message N: TEXT" lines.
#pragma once

namespace kt::sim {

class Runner;

void addProjectCommands(Runner& runner);

}  // namespace kt::sim
