// Texts of the string table as Qt strings.
#pragma once

#include <QString>

#include "platform/dialog_layer.h"

namespace kt::lab::ui {

// the program's text of an id in the chosen language
inline QString text(int id) { return uiText(id); }

}  // namespace kt::lab::ui
