// A caption's bytes as rich text (`<color=#RRGGBB>` spans, `<b>`, `<i>`, `<size=N>`, nested or
// broken), through a label that shows it and the typed-out text effect.
// Rules: the spans are what the label shows (same text as the stripped caption, no empty run, no
// two neighbours of one style), every byte shown comes from the caption in order, and a typed-out
// prefix never cuts a character in half.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool SameStyle(const TextSpan& a, const TextSpan& b) {
  return a.color == b.color && a.bold == b.bold && a.italic == b.italic && a.size == b.size;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::QuietLog();
  const std::string markup(reinterpret_cast<const char*>(bytes), size);
  const Color base{0.25f, 0.5f, 0.75f, 1};
  const std::vector<TextSpan> spans = ParseRichText(markup, base);

  std::string shown;
  for (size_t i = 0; i < spans.size(); ++i) {
    const TextSpan& s = spans[i];
    FUZZ_CHECK(!s.text.empty(), "an empty run");
    FUZZ_CHECK(i == 0 || !SameStyle(spans[i - 1], s), "two neighbouring runs of one style");
    FUZZ_CHECK(s.size >= 0 && s.size <= 1000, "a font size out of range");
    for (float ch : {s.color.r, s.color.g, s.color.b, s.color.a})
      FUZZ_CHECK(ch >= 0 && ch <= 1, "a colour channel out of range");
    shown += s.text;
  }
  FUZZ_CHECK(shown == StripRichText(markup), "the stripped text differs from the runs");
  FUZZ_CHECK(IsSubsequence(shown, markup), "shown text that is not in the caption");
  if (markup.find('<') == std::string::npos) {
    FUZZ_CHECK(shown == markup, "text without markup changed");
    FUZZ_CHECK(spans.size() == (markup.empty() ? 0u : 1u), "text without markup split");
    if (!spans.empty())
      FUZZ_CHECK(spans[0].color == base && !spans[0].bold && !spans[0].italic, "a style from nowhere");
  }

  // The label the game draws.
  Scene scene(7);
  Text& label = scene.CreateObject("Label").AddComponent<Text>();
  label.SetSupportRichText(true);
  label.SetText(markup);
  label.SetColor(base);
  FUZZ_CHECK(label.Spans() == spans, "the label's runs differ from the parser's");
  FUZZ_CHECK(label.PlainText() == shown, "the label's plain text differs from the runs");

  // Typed out character by character: the first characters one by one, then a few cuts further on
  // (every cut would make a long caption quadratic).
  const std::size_t length = utf8::Length(shown);
  FUZZ_CHECK(length <= shown.size(), "more characters than bytes");
  std::vector<std::size_t> cuts;
  for (std::size_t k = 0; k <= std::min<std::size_t>(length + 1, 40); ++k) cuts.push_back(k);
  for (std::size_t k : {length / 3, length / 2, length == 0 ? 0 : length - 1, length, length + 1})
    if (k > cuts.back()) cuts.push_back(k);
  std::size_t previous = 0;
  for (std::size_t k : cuts) {
    const std::string_view prefix = utf8::Prefix(shown, k);
    FUZZ_CHECK(prefix.size() >= previous, "a typed-out prefix that shrank");
    FUZZ_CHECK(std::string_view(shown).substr(0, prefix.size()) == prefix, "a prefix that is not the start");
    FUZZ_CHECK(utf8::Length(prefix) == std::min(k, length), "a prefix of the wrong length");
    FUZZ_CHECK(utf8::Length(prefix) + utf8::Length(std::string_view(shown).substr(prefix.size())) == length,
               "a prefix that cut a character in half");
    previous = prefix.size();
  }
  return 0;
}
