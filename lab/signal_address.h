// Where the output of the block a source triple names lives as a parameter, so a signal can
// be read (and logged) as readParam reads it.
#pragma once

namespace kt::lab {

struct ParamAddress {
    int layer = 0, record = 0, param = 0;
};

// The output parameter of the block (package, layer, channel) names, as getSignal resolves
// the triple; false when it names nothing.
bool blockOutputParam(int package, int layer, int channel, ParamAddress& out);

}  // namespace kt::lab
