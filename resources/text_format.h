// printf-style filling of a text with a message's arguments, without handing the text to
// printf as a format: each conversion is parsed here and formatted on its own with the one
// argument it names, so no text, built-in or from a language module, can read an argument
// that is not there or of another kind.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/message.h"

namespace kt {

// The kind of value a conversion reads.
enum class ConversionKind { Integer, Unsigned, Floating, Character, Text };

// The conversions of a text in order, or nothing when the text holds one this layer does not
// fill (%n, %p, '*' widths, argument positions, unknown letters, a lone '%' at the end, a width
// or precision above 99).
std::optional<std::vector<ConversionKind>> textConversions(std::string_view text);

// The text with each conversion filled from args in order and "%%" as "%". A conversion
// without an argument of its kind is kept as written.
std::string formatText(std::string_view text, std::span<const MessageArg> args);

}  // namespace kt
