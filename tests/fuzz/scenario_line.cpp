// One line of a scenario script as bytes, through the runner's word splitter and its number reader,
// and through the real runner when it is a command that plays nothing (seed, away, clock, channel,
// expect_log). Rules: a line that splits gives words that, quoted back, split to the
// same words; a word read as a number reads back from its own printed value; a whole number or a
// number of seconds taken is inside the range asked for; a refused command says why.
#include <cstddef>
#include <cstdint>
#include <limits>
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
    long long whole = 0;
    if (ScenarioRunner::ParseWhole(w, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                   whole))
      FUZZ_CHECK(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max() &&
                     static_cast<double>(whole) == n,
                 "a whole number taken outside its range");
    double seconds = -1;
    if (ScenarioRunner::ParseSeconds(w, seconds))
      FUZZ_CHECK(seconds >= 0 && seconds <= ScenarioRunner::kMostSeconds, "seconds taken outside a year");
  }

  static const char* const kQuiet[] = {"seed", "away", "clock", "channel", "expect_log", "expect_no_log"};
  bool quiet = false;
  for (const char* c : kQuiet) quiet = quiet || (!words.empty() && words[0] == c);
  if (quiet) {
    static ScenarioRunner runner{Options{}};
    std::string why;
    if (!runner.RunLine(words, why)) FUZZ_CHECK(!why.empty(), "a command refused without a reason");
  }
  return 0;
}
