#include "blocks/layers.h"

namespace kt {

void runMultiVarBlocks() {}

}  // namespace kt
