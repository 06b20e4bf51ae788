#include "blocks/tuning.h"

#include "core/memory.h"

namespace kt {

void runTuningSteps(int) {}
bool identifyAndTune(int) { return false; }
bool tuningRunning(int c) {
    const int s = memory.tuneRecords[c].tuneState;
    return s == 11 || s == 12;
}
void fitLine(const float*, const float*, int, float& a, float& b) { a = b = 0.0f; }
float predictorCorrection(int) { return 0.0f; }

}  // namespace kt
