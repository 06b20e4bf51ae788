#include "lab/signal_address.h"

#include "core/memory.h"
#include "core/params.h"

namespace kt::lab {

bool blockOutputParam(int package, int layer, int channel, ParamAddress& out) {
    if (package == 0) package = 1;
    if (channel <= 0) return false;
    int record = -1;
    switch (layer) {
    case 1:
        if (channel > 10 || package < 1 || package > 7) return false;
        if (package <= 3) record = (package - 1) * 10 + channel - 1;
        else if (channel <= 8) record = kSlotInputChannels + (package - 4) * 8 + channel - 1;
        break;
    case 2:
        if (channel <= 8 && package >= 1 && package <= 3) record = (package - 1) * 8 + channel - 1;
        break;
    case 3: case 4: case 5: case 6:
        // records of readParam count within their own layer
        if (channel <= kMultiVarPerLayer) record = channel - 1;
        break;
    case 7:
        if (channel <= kControlLoops) record = channel - 1;
        break;
    case 8:
        if (channel <= kProcessingBlocks) record = channel - 1;
        break;
    case 9:
        if (channel <= 2 && package >= 1 && package <= 3) record = (package - 1) * 2 + channel - 1;
        break;
    case 10:
        if (channel <= 6 && package >= 1 && package <= 3) record = (package - 1) * 6 + channel - 1;
        break;
    default: break;
    }
    if (record < 0 || record >= recordCount(layer)) return false;
    out = {layer, record, lastParam(layer)};
    return true;
}

}  // namespace kt::lab
