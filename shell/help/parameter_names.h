// The names the help gives the parameters of the operator menu, in both languages.
#pragma once

namespace kt::help {

// Name of parameter paramNo of layer code 0..11 (3..6 share one set); language 1 English,
// any other Polish. Null for a number the layer does not have.
const char* parameterName(int layer, int paramNo, int language);

}  // namespace kt::help
