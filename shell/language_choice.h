// The language of a run: the module of the chosen language taken into the program's string
// table, or the built-in Polish texts.
#pragma once

#include <string>
#include <vector>

#include "shell/language_module.h"

namespace kt {
class StringTable;
}

namespace kt::shell {

// Loads prefix's module for language (folders first, then the system's search) and hands its
// texts to table. A missing module leaves Polish without a word. Returns the one line for
// standard error when the module is there but unusable, or when some of its texts were
// refused because they would read other values than the Polish text; empty otherwise.
std::string takeLanguage(const std::string& programName, const std::string& prefix, int language,
                         const std::vector<std::string>& folders, LanguageModule& module, StringTable& table);

}  // namespace kt::shell
