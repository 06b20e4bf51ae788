#include "blocks/layers.h"
#include "blocks/loops.h"

namespace kt {

void runControlLoops() {}
void setMode(int, int) {}

}  // namespace kt
