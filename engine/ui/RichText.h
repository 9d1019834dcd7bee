// Rich-text markup of the game's labels: `<color=#RRGGBB>` spans (also #RRGGBBAA, #RGB and a few
// colour names), `<b>`, `<i>` and `<size=N>`, nested with a stack. Anything that is not a
// well-formed, properly closed tag shows as the literal characters, so a half-typed or broken
// caption never loses text and never crashes. Also small UTF-8 helpers for typed-out texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// One run of text drawn in one style. `size` 0 means the Text's own font size.
struct TextSpan {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
  bool operator==(const TextSpan&) const = default;
};

/// Splits `markup` into styled runs; text outside any tag takes `baseColor`. Adjacent runs of the
/// same style are merged and empty runs dropped, so "" gives no span at all. Tags only split at
/// ASCII '<' and '>', which never occur inside a multi-byte UTF-8 sequence.
std::vector<TextSpan> ParseRichText(std::string_view markup, Color baseColor = Color::White());

/// The text a reader sees: markup removed by the same rules as ParseRichText.
std::string StripRichText(std::string_view markup);

/// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name (red, green, blue, white, black,
/// yellow, cyan/aqua, magenta/fuchsia, grey/gray, orange, purple, brown, lime, navy, maroon,
/// olive, silver, teal). Case-insensitive; false (and `out` untouched) on anything else.
bool ParseHtmlColor(std::string_view text, Color& out);

namespace utf8 {
/// Number of characters (code points); a stray or truncated byte counts as one character.
std::size_t Length(std::string_view s);
/// The first `count` characters of `s`, never cutting a character in half.
std::string_view Prefix(std::string_view s, std::size_t count);
}  // namespace utf8
