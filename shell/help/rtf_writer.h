// Writes a document in the form the help reader reads back unchanged: Windows-1250 text as
// \'hh, characters the code page lacks as \u, one \pard and one \plain run format at a time.
#pragma once

#include <string>

#include "shell/help/rtf_document.h"

namespace kt::help {

std::string writeRtf(const RtfDocument& document);

}  // namespace kt::help
