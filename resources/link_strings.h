// The device link's block of the string table: the texts of the communication settings
// dialogs, the wait window and the transfer window, part of both programs' tables.
#pragma once

#include <span>

#include "resources/string_table.h"

namespace kt {

std::span<const StringEntry> linkStrings();

}  // namespace kt
