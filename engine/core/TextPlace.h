// Where in a text file a reader stopped, in the form editors and compilers use, so that an asset
// that cannot be read is named as "FILE:LINE:COL: reason" by every reader alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace TextPlace {

/// "LINE:COLUMN" (both from 1) of byte `byte` of `text` (the end when past it).
std::string LineColumn(std::string_view text, std::size_t byte);

/// The reason in a JSON parser's message, without its tag and its own form of the place.
std::string JsonReason(const std::string& what);

}  // namespace TextPlace
