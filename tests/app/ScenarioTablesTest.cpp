// The scenario language as tables: every entry is complete and its example uses it, the README's
// tables are what `tuftwick scenario --list` prints, and numbers a command cannot take are bad lines
// (exit 2) rather than casts that overflow.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/Scenario.h"

namespace {

// Commands and queries keep separate sets that span all groups, so a name may serve once as a
// command and once as a query, but two groups can't both list the same command.
TEST(ScenarioTables, EveryEntryHasHelpAndAnExampleThatUsesIt) {
  std::set<std::string> commands, queries;
  for (const ScenarioGroup& g : ScenarioGroups()) {
    auto check = [&](const auto& e, bool query, std::set<std::string>& seen) {
      SCOPED_TRACE(std::string(g.name) + ": " + e.name);
      EXPECT_TRUE(seen.insert(e.name).second) << "named twice";
      EXPECT_NE(std::string(e.help), "");
      EXPECT_NE(e.fn, nullptr);
      ScenarioArgs words;
      std::string error;
      // A failed ASSERT returns from the lambda only, so a bad example ends the checks of its own
      // entry and the loops go on to the next.
      ASSERT_TRUE(ScenarioRunner::Split(e.example, words, error)) << error;
      ASSERT_FALSE(words.empty());
      if (query) {
        ASSERT_GE(words.size(), 2u);
        // A query can't stand as a line of its own, so its example shows it inside expect or
        // wait_until and its name is the second word.
        EXPECT_TRUE(words[0] == "expect" || words[0] == "wait_until");
        EXPECT_EQ(words[1], e.name);
      } else {
        EXPECT_EQ(words[0], e.name);
      }
    };
    for (const ScenarioCommandEntry& e : g.commands) check(e, false, commands);
    for (const ScenarioQueryEntry& e : g.queries) check(e, true, queries);
  }
}

TEST(ScenarioTables, ReadmeShowsWhatListPrints) {
  std::ifstream in(std::string(TUFTWICK_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // The newline belongs to the opening marker, so the compared text starts on the line after it
  // and must match the list's output to the byte, up to the closing marker.
  const std::string open = "<!-- scenario tables: the output of `tuftwick scenario --list` -->\n";
  const std::string close = "<!-- end of scenario tables -->";
  const size_t from = readme.find(open);
  const size_t to = readme.find(close);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()), ScenarioListText())
      << "update the README's scenario tables from `tuftwick scenario --list`";
}

TEST(ScenarioRunnerNumbers, OutOfRangeIsABadLineAndTheEdgesStillRun) {
  struct Case {
    const char* script;
    int exit;
  };
  // The limits sit next to values that fit: 9007199254740992 is 2^53, up to which a double holds
  // each whole number exactly, and 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32
  // bits.
  const Case cases[] = {
      {"seed 1e30", 2},
      {"seed nan", 2},
      {"seed -1", 2},
      {"seed 2.5", 2},
      {"seed 9007199254740992", 0},
      {"ticks 1e30", 2},
      {"ticks inf", 2},
      {"frames -1", 2},
      {"frames 1e300", 2},
      {"wait nan", 2},
      {"wait 1e30", 2},
      {"pref set Some_Key 1e30", 2},
      {"pref set Some_Key -2147483649", 2},
      {"pref set Some_Key 2147483647\nexpect pref Some_Key == 2147483647", 0},
      {"pref set Some_Key 2.5\nexpect pref Some_Key == 2.5", 0},
      {"expect bed 1e30 1 state == Empty", 2},
      {"expect bed 1 nan state == Empty", 2},
      {"expect dispatcher 4294967297 beds == 0", 2},
      {"wait_pref Some_Key 1e30 within 1", 2},
      {"away 1e300", 2},
      {"away -3", 2},
      {"away 876000\naway 1", 2},
      {"clock back inf", 2},
      {"clock sideways 3", 2},
      {"away 3\nclock back 30\nchannel Oppo", 0},
      {"channel Nokia", 2},
  };
  for (const Case& c : cases) {
    // A new runner for each script keeps clock shifts and prefs set by one case out of the next.
    ScenarioRunner runner{Options{}};
    EXPECT_EQ(runner.RunText(c.script, "numbers"), c.exit) << c.script;
  }
}

}  // namespace

namespace {

// Every query's example, asked of a freshly started shop past the tutorial, is well formed there:
// it is answered, or refused for the state of the shop (nothing carried yet), never for its words.
TEST(ScenarioTables, QueryExamplesAreWellFormedOnTheRealShop) {
  ScenarioRunner runner{Options{}};
  // The order counts: the record is set before the start, and the wait lets the started shop run
  // before the first question.
  for (const char* line : {"record set IS_Demo true", "start", "wait 5"}) {
    ScenarioArgs words;
    std::string error;
    ASSERT_TRUE(ScenarioRunner::Split(line, words, error));
    ASSERT_TRUE(runner.RunLine(words, error)) << line << ": " << error;
  }
  for (const ScenarioGroup& g : ScenarioGroups())
    for (const ScenarioQueryEntry& e : g.queries) {
      ScenarioArgs words;
      std::string error;
      ASSERT_TRUE(ScenarioRunner::Split(e.example, words, error));
      size_t end = words.size();
      // With "wait_until q == 1 max 30" the six words shrink to four here, and dropping the verb,
      // the operator and the value below leaves just "q".
      if (words[0] == "wait_until" && end >= 2 && words[end - 2] == "max") end -= 2;
      ASSERT_GE(end, 4u) << e.example;
      const ScenarioArgs query(words.begin() + 1, words.begin() + static_cast<long>(end) - 2);
      const auto value = runner.Ask(query, error);
      if (!value) {
        // A refusal passes unless its text begins with "usage" or has "unknown" anywhere in it.
        EXPECT_NE(error.rfind("usage", 0), 0u) << e.example << ": " << error;
        EXPECT_EQ(error.find("unknown"), std::string::npos) << e.example << ": " << error;
      }
    }
}

}  // namespace
