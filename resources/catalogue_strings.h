// The register catalogue's block of the string table (see catalogue_string_ids.h).
#pragma once

#include <span>
#include <string_view>

#include "resources/string_table.h"

namespace kt {

// The catalogue's texts, part of both programs' string tables (the transfer, the RSB viewer
// and the register browser all describe registers with them).
std::span<const StringEntry> catalogueStrings();

}  // namespace kt
