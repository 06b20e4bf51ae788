// The program's string table: every user-visible text by its id, Polish, UTF-8. A language
// module may replace texts by id.
#pragma once

#include <string>
#include <string_view>

namespace kt {

// The text of a string id, or an empty view when the table has no such id.
std::string_view stringText(int id);

// printf-style filling of a text with %d / %02d / %s arguments is the caller's; this helper
// covers the common integer case used by message boxes.
std::string formatString(int id, int a, int b);

}  // namespace kt
