#include "blocks/layers.h"

namespace kt {

void runInputBlocks() {}

}  // namespace kt
