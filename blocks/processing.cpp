#include "blocks/layers.h"

namespace kt {

void runProcessingBlocks() {}

}  // namespace kt
