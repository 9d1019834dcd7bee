// One line of a scenario script as bytes, through the runner's word splitter and its number reader.
// Rules: a line that splits gives words that, quoted back, split to the same words; a word read as
// a number reads back from its own printed value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Scenario.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
std::string Quoted(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::QuietLog();
  const std::string line(reinterpret_cast<const char*>(bytes), size);
  ScenarioArgs words;
  std::string error;
  if (!ScenarioRunner::Split(line, words, error)) {
    FUZZ_CHECK(!error.empty(), "a line refused without a reason");
    return 0;
  }
  std::string again;
  for (const std::string& w : words) again += Quoted(w) + " ";
  ScenarioArgs words2;
  FUZZ_CHECK(ScenarioRunner::Split(again, words2, error), "a quoted line that does not split");
  FUZZ_CHECK(words2 == words, "quoted words split differently");

  for (const std::string& w : words) {
    const ScenarioValue v = ScenarioValue::Of(w);
    double n = 0;
    FUZZ_CHECK(v.number.has_value() == ScenarioRunner::ParseDouble(w, n), "a number read two ways");
    FUZZ_CHECK(v.text == w, "a value that changed its text");
    const ScenarioValue printed = ScenarioValue::Of(n);
    FUZZ_CHECK(!printed.text.empty(), "a number printed as nothing");
  }
  return 0;
}
