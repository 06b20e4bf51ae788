#include "blocks/programs.h"

namespace kt {

void checkSpecialFunctions(int) {}
void runPrograms(int) {}
float evaluateTimeProgram(int) { return 0.0f; }
void pvScheduledSet(int) {}
void deviationScheduledSet(int) {}
void rsbSelectedSet(int) {}

}  // namespace kt
