// The running program's texts by id (see string_table.h for the table object, the language
// module's replacements and the safe filling of a text with values).
#pragma once

#include <string>
#include <string_view>

#include "resources/string_table.h"

namespace kt {

// The text of a string id in the current language, or an empty view when the program's
// table has no such id.
std::string_view stringText(int id);

// The text of a string id filled with two integers (the version messages).
std::string formatString(int id, int a, int b);

}  // namespace kt
