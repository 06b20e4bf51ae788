// Texts in project files are in the Windows-1250 code page; inside the program they are UTF-8.
// One table converts both ways. The five positions the code page leaves undefined map to the
// C1 control characters of the same number, so every byte of a file survives open and save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kt::project {

// One code point (below 0x110000) appended as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Every byte converts; the result is valid UTF-8.
std::string cp1250ToUtf8(std::string_view bytes);

// Characters the code page cannot hold, and bytes that are not valid UTF-8, become '?'.
std::string utf8ToCp1250(std::string_view utf8);

// The wide form of a file text: UTF-16 code units (little-endian pairs already combined),
// converted to the code page with '?' for what it cannot hold, then to UTF-8.
std::string utf16ToUtf8ViaCp1250(const char16_t* units, size_t count);

}  // namespace kt::project
