#include "blocks/layers.h"

namespace kt {

void runControlLoops() {}

}  // namespace kt
