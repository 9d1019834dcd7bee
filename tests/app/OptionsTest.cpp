// The command line: every option lands in its field, every bad one is refused with one line that
// names it, and --help lists every option the parser knows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Version.h"

namespace {

// Two hand-written tables drive ParseOptions, one of argument lists it must accept and one of
// lists it must refuse, and a third test reads the text from UsageText. An accepted row carries a
// predicate that looks at the parsed Options, while a refused row carries a piece of text the
// error must contain. Both loops build a new Options and error string per row, so nothing left by
// one row can make the next one pass.
struct GoodCase {
  std::vector<std::string> args;
  std::function<bool(const Options&)> holds;
  const char* what;
};

TEST(Options, EachOptionFillsItsField) {
  using M = Options::Mode;
  // The argument lists leave out the program name, so the empty first list stands for a plain
  // start with no options. A predicate looks just at the fields its row is about; a side effect on
  // another field goes unnoticed unless the predicate names that field too.
  const std::vector<GoodCase> cases = {
      {{},
       [](const Options& o) {
         return o.mode == M::Window && !o.frames && o.seed == 1 && o.channel == "XiaoMi";
       },
       "defaults"},
      {{"--headless", "--frames", "120"},
       [](const Options& o) { return o.mode == M::Headless && o.frames == 120; },
       "headless ticks"},
      {{"--frames", "0"}, [](const Options& o) { return o.frames == 0; }, "zero ticks"},
      {{"--minutes", "2.5"}, [](const Options& o) { return o.minutes && *o.minutes == 2.5; }, "minutes"},
      {{"--seed", "18446744073709551615"},
       [](const Options& o) { return o.seed == 18446744073709551615ull; },
       "the largest seed"},
      {{"--save-dir", "/tmp/x", "--assets", "/opt/a"},
       [](const Options& o) { return o.saveDir == "/tmp/x" && o.assetDir == "/opt/a"; },
       "folders"},
      {{"--channel", "_233", "--network", "offline", "--advert", "skipped", "--log-level", "warn"},
       [](const Options& o) {
         return o.channel == "_233" && o.network == "offline" && o.advert == "skipped" &&
                o.logLevel == "warn";
       },
       "choices"},
      {{"--screenshot", "s.png", "--query-dir", "q", "--dump-on-exit", "d.json", "--autoplay"},
       [](const Options& o) {
         return o.screenshot == "s.png" && o.queryDir == "q" && o.dumpOnExit == "d.json" && o.autoplay;
       },
       "window files and the bot"},
      {{"scenario", "a.scn"},
       [](const Options& o) { return o.mode == M::Scenario && o.scenarioFile == "a.scn"; },
       "scenario"},
      {{"scenario", "a.scn", "--seed", "7", "--headless"},
       [](const Options& o) { return o.mode == M::Scenario && o.scenarioFile == "a.scn" && o.seed == 7; },
       "options after the scenario file; --headless does not undo it"},
      {{"--seed", "3", "scenario", "b.scn"},
       [](const Options& o) { return o.mode == M::Scenario && o.scenarioFile == "b.scn" && o.seed == 3; },
       "options before the scenario"},
      {{"--headless", "--help"}, [](const Options& o) { return o.mode == M::Help; }, "help wins"},
      {{"-h"}, [](const Options& o) { return o.mode == M::Help; }, "short help"},
      {{"--version", "--headless"}, [](const Options& o) { return o.mode == M::Version; }, "version"},
      {{"--save-dir", "scenario"},
       [](const Options& o) { return o.mode == M::Window && o.saveDir == "scenario"; },
       "a value that is also a subcommand's name stays a value"},
      {{"--frames=30"}, [](const Options& o) { return o.frames == 30; }, "name=value"},
      {{"--frames", "5", "--frames", "9"},
       [](const Options& o) { return o.frames == 9; },
       "the last one counts"},
  };
  // The checks are EXPECT, not ASSERT, so one bad row doesn't hide the rows after it. When parsing
  // fails, the predicate still runs on whatever the Options then holds, and one broken row may
  // report two failures.
  for (const auto& c : cases) {
    Options o;
    std::string error;
    EXPECT_TRUE(ParseOptions(c.args, o, error)) << c.what << ": " << error;
    EXPECT_TRUE(c.holds(o)) << c.what;
  }
}

TEST(Options, BadOptionsGiveOneLineNamingThem) {
  // The second member is a fragment of the message, not the whole of it, so wording around it may
  // change freely. Quoted fragments such as '12abc' prove that the full value is echoed and that
  // the leading 12 isn't accepted as a number. The long seed is about 1.0e20, past the 64-bit
  // limit of 18446744073709551615 that the accepted table uses, so it must be refused rather than
  // wrapped.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"stray"}, "stray"},
      {{"--frames"}, "--frames"},
      {{"--frames", "-1"}, "whole number of ticks"},
      {{"--frames", "1.5"}, "'1.5'"},
      {{"--frames", "12abc"}, "'12abc'"},
      {{"--minutes", "nan"}, "number of minutes"},
      {{"--minutes", "-2"}, "number of minutes"},
      {{"--minutes", "2000000"}, "number of minutes"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--channel", "Steam"}, "unknown channel 'Steam'"},
      {{"--network", "maybe"}, "online, offline or auto"},
      {{"--advert", "liked"}, "watched, skipped or unavailable"},
      {{"--log-level", "loud"}, "debug, info, warning, error or off"},
      {{"--save-dir", ""}, "--save-dir"},
      {{"--assets", ""}, "--assets"},
      {{"--query-dir", ""}, "--query-dir"},
      {{"scenario"}, "FILE"},
      {{"--autoplay=maybe"}, "--autoplay"},
  };
  for (const auto& [args, named] : cases) {
    Options o;
    std::string error;
    // front() needs at least one argument, so a row with an empty list must not be added here; an
    // empty command line is valid anyway and belongs in the other table.
    EXPECT_FALSE(ParseOptions(args, o, error)) << args.front();
    EXPECT_NE(error.find(named), std::string::npos) << args.front() << " gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, HelpListsEveryOptionAndTheVersion) {
  const std::string help = UsageText();
  // The placeholder is part of the text looked for, so renaming FILE or DIR in the help fails here
  // as well. The list is kept by hand: a new option goes unchecked until it is added.
  for (const char* name :
       {"--frames N", "--minutes M", "--autoplay", "--save-dir DIR", "--assets DIR", "--seed N",
        "--channel NAME", "--network MODE", "--advert OUTCOME", "--screenshot FILE", "--query-dir DIR",
        "--dump-on-exit FILE", "--log-level LEVEL", "--version", "--help", "--headless", "scenario FILE"})
    EXPECT_NE(help.find(name), std::string::npos) << name << " missing from:\n" << help;
  EXPECT_NE(help.find(kGameVersion), std::string::npos);
  // A description that runs over two lines keeps its second line in the description column.
  EXPECT_NE(help.find("\n                        else ~/.local/share/tuftwick)\n"), std::string::npos)
      << help;
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    // The width leaves out the newline: a line starting at 10 whose newline is at 12 counts 2, and
    // the next one starts at 13. The walk ends when that step past a newline reaches the end of
    // the text.
    EXPECT_LE(end - start, 100u) << help.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
