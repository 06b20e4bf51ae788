#include "blocks/layers.h"

namespace kt {

void runOutputTiming() {}

}  // namespace kt
