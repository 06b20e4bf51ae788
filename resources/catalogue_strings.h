// The register catalogue's block of the string table (see catalogue_string_ids.h).
#pragma once

#include <string_view>

namespace kt {

// The text of a catalogue string id, or an empty view.
std::string_view catalogueStringText(int id);

}  // namespace kt
