// Multi-variable blocks that drive a control loop's mode rather than a signal. Both keep
// their own output as it was: the effect is on the loop.
#include "blocks/loops.h"
#include "blocks/mv_algorithms.h"
#include "core/instrument.h"

namespace kt::mv {

namespace {

// The loop a block names in its x2Channel field (1..8), as an index 0..7, or -1 when the
// number names no loop or the loop is not running.
int namedLoop(const MultiVarBlock& m) {
    const int n = m.x2Channel;
    if (n < 1 || n > kControlLoops) return -1;
    if (memory.loopStates[n - 1].status == 0) return -1;
    return n - 1;
}

}  // namespace

float loopModeRemap(MvInputs& in) {
    const float K1 = in.k[0], K2 = in.k[1];
    const int c = namedLoop(in.block);
    if (c >= 0 && K1 != K2 && float(memory.structure.controlLoops[c].mode) == K2)
        setMode(c, truncated(K1));
    return in.block.output;
}

float loopManualSwitch(MvInputs& in) {
    const int c = namedLoop(in.block);
    if (c < 0) return in.block.output;
    ControlLoopState& state = memory.loopStates[c];
    const int mode = memory.structure.controlLoops[c].mode;
    if (in.x[0] >= 1.0f) {
        // Back to the mode the loop had before this block forced it to manual.
        if (mode == kLoopManual && state.heldMode != 0) {
            setMode(c, state.heldMode);
            state.heldMode = 0;
        }
    } else if (mode != kLoopManual) {
        state.heldMode = uint8_t(mode);
        setMode(c, kLoopManual);
    }
    return in.block.output;
}

}  // namespace kt::mv
