// The texts of the help files, Polish and English: the general help, the password prompts,
// one page per parameter of every layer and one per program-table entry. The help generator
// writes them as rich-text files; the pane reads them back with the help reader.
#pragma once

#include <string_view>

#include "shell/help/rtf_document.h"

namespace kt::help {

// The page of a topic of allHelpTopics() (see help_choice.h) in a language (1 English, any
// other Polish); an empty document for a name that is no topic.
RtfDocument helpDocument(std::string_view topic, int language);

}  // namespace kt::help
