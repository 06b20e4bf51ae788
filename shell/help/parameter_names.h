// The names the help gives the parameters of the operator menu, in both languages.
#pragma once

#include <string>

namespace kt::help {

// Name of parameter paramNo of layer code 0..11 (3..6 share one set); language 1 English,
// any other Polish (the register catalogue's description). Empty for a number the layer does
// not have.
std::string parameterName(int layer, int paramNo, int language);

}  // namespace kt::help
