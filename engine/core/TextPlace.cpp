#include "engine/core/TextPlace.h"

#include <algorithm>

namespace TextPlace {

std::string LineColumn(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < byte; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return std::to_string(line) + ":" + std::to_string(byte - lineStart + 1);
}

// nlohmann's text leads with its tag ("[json.exception.parse_error.101] ") and a position given
// in its own words; the reason after them is what helps.
std::string JsonReason(const std::string& what) {
  std::string reason = what;
  if (auto cut = reason.find("] "); cut != std::string::npos) reason = reason.substr(cut + 2);
  if (auto column = reason.find("column "); column != std::string::npos)
    if (auto colon = reason.find(": ", column); colon != std::string::npos) reason = reason.substr(colon + 2);
  return reason.substr(0, reason.find('\n'));
}

}  // namespace TextPlace
