// The balance report: `tuftwick balance` on two seeds through the real executable, its files read
// back and held against what the runs themselves reported; the figures and the comparison on
// small hand-made inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app/BalanceReport.h"
#include "app/BalanceSeries.h"
#include "tests/app/ShopSession.h"

namespace {

namespace fs = std::filesystem;
using robustness::TempSaveDir;

// Binary mode keeps the bytes as they are, which the PNG check needs. A file that cannot be opened
// gives an empty string, so the failure shows up in the caller's checks.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at every comma and knows no quoting, which is enough for these reports. A missing file
// gives no rows.
std::vector<std::vector<std::string>> Csv(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(Read(file));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> row;
    std::stringstream l(line);
    std::string f;
    while (std::getline(l, f, ',')) row.push_back(f);
    // getline yields no last field when a line ends in a comma, so it is added here. A milestone
    // never reached, such as "2,beds_8,", thus still has its third column.
    if (!line.empty() && line.back() == ',') row.emplace_back();
    rows.push_back(row);
  }
  return rows;
}

// The arguments go through the shell and are split there, and the output is thrown away. The
// result is the exit code, or -1 if the command did not end normally.
int RunExe(const std::string& args) {
  // Sanitizer builds: fontconfig's cache (cairo's letters) is kept till exit, and only that is let go.
  const std::string command = "LSAN_OPTIONS=suppressions=" TUFTWICK_SOURCE_DIR
                              "/tests/app/lsan_fontconfig.supp " +
                              std::string(TUFTWICK_EXE) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A field of the bot's summary line ("... | beds_map1 8 | ...") in a run's log.
long long SummaryField(const std::string& log, const std::string& name) {
  // The name has to follow a colon or a bar and a space, so it cannot match the tail of a longer
  // field name. A missing field fails the test but returns -1, so the remaining checks still run.
  std::smatch m;
  const std::regex re("autoplay summary:.*[:|] " + name + " (-?[0-9]+)");
  EXPECT_TRUE(std::regex_search(log, m, re)) << "no " << name << " in the summary line";
  return m.empty() ? -1 : std::atoll(m[1].str().c_str());
}

TEST(BalanceRun, TwoSeedsGiveAReportWhoseFilesAgreeWithTheRuns) {
  TempSaveDir dir;
  const fs::path out = fs::path(dir.path()) / "report";
  ASSERT_EQ(RunExe("balance --seeds 2 --minutes 4 --out " + out.string()), 0);

  const std::string html = Read(out / "report.html");
  // Searching backwards from position 0 can only match at the very start.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  size_t svgs = 0;
  for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++svgs;
  EXPECT_EQ(svgs, 2u) << "the money plot and the purchase timeline, inline";
  for (const char* fetch : {"<script", "<link", "src=\"", "@import"})
    EXPECT_EQ(html.find(fetch), std::string::npos) << "the page must open without a network: " << fetch;
  // The eight bytes that begin every PNG file.
  EXPECT_EQ(Read(out / "money.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  const auto milestones = Csv(out / "milestones.csv");
  // The header, then a row for each seed and milestone whether it was reached or not.
  ASSERT_EQ(milestones.size(), 1 + 2 * BalanceMilestoneNames().size());
  EXPECT_EQ(milestones[0], (std::vector<std::string>{"seed", "milestone", "second"}));
  const auto purchases = Csv(out / "purchases.csv");
  const auto money = Csv(out / "money.csv");
  for (int seed : {1, 2}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BalanceSeries series;
    std::string error;
    ASSERT_TRUE(
        BalanceSeries::Parse(Read(out / "runs" / ("seed" + std::to_string(seed) + ".series")), series, error))
        << error;
    const std::string log = Read(out / "runs" / ("seed" + std::to_string(seed) + ".log"));
    // The CSV says what the run's series says.
    for (const auto& row : milestones) {
      if (row[0] != std::to_string(seed)) continue;
      // A milestone the run never reached has to be an empty cell; a 0 would read as reached at
      // once.
      auto it = series.milestones.find(row[1]);
      EXPECT_EQ(row[2], it == series.milestones.end() ? "" : std::to_string(it->second)) << row[1];
    }
    // And the series what the game's own record says at the end of the run.
    EXPECT_EQ(series.milestones.count("tutorial_done"),
              static_cast<size_t>(SummaryField(log, "tutorial_done")));
    // Compares two truths, so it fails both when the milestone is missing and when it was noted
    // without eight beds.
    EXPECT_EQ(series.milestones.count("beds_8") == 1, SummaryField(log, "beds_map1") >= 8);
    // Has to stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(series.samples.empty());
    // Four minutes are 240 seconds. The last sample falls on the end of the run, which is why its
    // money can be held against the summary.
    EXPECT_EQ(series.samples.back().second, 240);
    EXPECT_EQ(series.samples.back().held, SummaryField(log, "money"));
    int beds = 0;
    for (const auto& row : purchases)
      if (row[0] == std::to_string(seed) && row[2] == "bed") ++beds;
    EXPECT_EQ(beds, SummaryField(log, "beds_map1") + SummaryField(log, "beds_map2"));
    // Below any real amount, so a first row of 0 passes. After the loop it holds the last row's
    // figure, which must be the series' final one.
    long long earned = -1;
    for (const auto& row : money)
      if (row[0] == std::to_string(seed)) {
        EXPECT_GE(std::atoll(row[3].c_str()), earned) << "coins earned never go down";
        earned = std::atoll(row[3].c_str());
      }
    EXPECT_EQ(earned, series.samples.back().earned);
  }

  // A report compared with itself: every figure the same.
  const fs::path cmp = fs::path(dir.path()) / "cmp";
  ASSERT_EQ(RunExe("balance --compare " + out.string() + " " + out.string() + " --out " + cmp.string()), 0);
  // Leaves out the header and the metrics with no value, which have no change to report.
  for (const auto& row : Csv(cmp / "compare.csv"))
    if (row[0] != "metric" && !row[1].empty()) {
      EXPECT_EQ(row[3], "0.00") << row[0];
    }
}

// Covers arguments left out, reports that do not exist, a seed count of zero, an unknown setting,
// a price that is not a number and a setting without a value.
TEST(BalanceRun, BadInputIsALineAndExitCodeTwo) {
  TempSaveDir dir;
  const std::string missing = (fs::path(dir.path()) / "none").string();
  const std::vector<std::string> cases = {"balance",
                                          "balance --compare " + missing + " " + missing,
                                          "balance --seeds 0 --out " + missing,
                                          "balance --set map1.nope=1 --out " + missing,
                                          "--headless --set map1.beds.0.price=cheap",
                                          "--headless --set economy.pileNotes"};
  // Exactly 2 is asked for, so a crash or an ordinary failure does not pass as refused input.
  for (const std::string& args : cases) EXPECT_EQ(RunExe(args), 2) << args;
}

// The place is p times (count - 1) among the sorted values. For 1, 2, 3, 4 at 0.5 that is 1.5,
// halfway between 2 and 3, so 2.5. Input may come unsorted, one value answers for every p, and an
// empty list gives 0.
TEST(BalanceFigures, QuantilesInterpolateBetweenNeighbours) {
  struct Case {
    std::vector<double> values;
    double p, want;
  };
  const Case cases[] = {
      {{}, 0.5, 0},      {{7}, 0.1, 7},     {{3, 1, 2}, 0.5, 2}, {{1, 2, 3, 4}, 0.5, 2.5},
      {{0, 10}, 0.1, 1}, {{0, 10}, 0.9, 9}, {{5, 1}, 0, 1},      {{5, 1}, 1, 5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(BalanceQuantile(c.values, c.p), c.want) << "p " << c.p;
}

TEST(BalanceFigures, SeriesTextReadsBackAndRefusesOtherText) {
  BalanceSeries s;
  s.seed = 4;
  s.minutes = 3;
  // Each sample holds the second, the coins held and the coins earned so far, so held may fall
  // while earned only grows.
  s.samples = {{10, 100, 150}, {20, 50, 220}};
  s.purchases = {{12, "bed", "Bed_1_1"}, {18, "hire", "hire_cashier"}};
  s.milestones = {{"tutorial_done", 30}};
  s.longestWait = 42;
  s.bedShare = 0.25;
  BalanceSeries back;
  std::string error;
  ASSERT_TRUE(BalanceSeries::Parse(s.ToText(), back, error)) << error;
  // Comparing the whole text covers every field written, without naming each one.
  EXPECT_EQ(back.ToText(), s.ToText());
  EXPECT_EQ(back.samples[1].earned, 220);
  EXPECT_EQ(back.milestones.at("tutorial_done"), 30);
  // In turn: text of another kind, a second that is no number, a series cut off before its closing
  // w line, and one without the seed line at the top.
  for (const std::string& bad :
       {std::string("hello\n"), std::string("seed,1,minutes,2\ns,x,1,2\nw,0,0\n"),
        std::string("seed,1,minutes,2\ns,10,1,2\n"), std::string("s,10,1,2\nw,0,0\n")})
    EXPECT_FALSE(BalanceSeries::Parse(bad, back, error)) << bad;
}

TEST(BalanceFigures, CompareSaysWhatChangedBetweenTwoSummaries) {
  TempSaveDir dir;
  const fs::path a = fs::path(dir.path()) / "a", b = fs::path(dir.path()) / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the comparison reads it.
  std::ofstream(a / "summary.csv")
      << "metric,value\nbeds_8_median_min,10\nsecond_map_median_min,\nonly_a,1\n";
  std::ofstream(b / "summary.csv")
      << "metric,value\nbeds_8_median_min,8\nsecond_map_median_min,30\nonly_b,2\n";
  std::vector<std::string> lines;
  std::string error;
  const fs::path out = fs::path(dir.path()) / "out";
  ASSERT_TRUE(CompareBalanceReports(a.string(), b.string(), out.string(), lines, error)) << error;
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& row : Csv(out / "compare.csv")) rows[row[0]] = row;
  // The columns are metric, A, B, change and change in percent: from 10 to 8 is -2, and that is
  // -20 percent of A.
  EXPECT_EQ(rows["beds_8_median_min"],
            (std::vector<std::string>{"beds_8_median_min", "10.00", "8.00", "-2.00", "-20.0"}));
  EXPECT_EQ(rows["second_map_median_min"][2], "30.00");
  EXPECT_EQ(rows["second_map_median_min"][3], "") << "no change from a milestone A never reached";
  // A metric found in only one of the two reports still gets its row.
  EXPECT_TRUE(rows.count("only_a") && rows.count("only_b"));
  EXPECT_NE(Read(out / "compare.html").find("beds_8_median_min"), std::string::npos);
  EXPECT_FALSE(CompareBalanceReports(a.string(), (fs::path(dir.path()) / "none").string(), "", lines, error));
}

}  // namespace
