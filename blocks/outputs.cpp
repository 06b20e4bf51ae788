#include "blocks/layers.h"

namespace kt {

void runOutputBlocks() {}

}  // namespace kt
