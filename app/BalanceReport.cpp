/*
 * Turns the parsed series of many bot runs into CSV files, two PNG plots and one HTML page, and
 * compares two such reports. WriteBalanceReport builds its texts and plots in memory first, with
 * medians and spreads taken from BalanceQuantile, and then writes the files one after another.
 * summary.csv links the two halves: the figures put there are parsed back by ReadBalanceSummary
 * and matched by metric name in CompareBalanceReports. Failures come back as false with a one-line
 * error.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/BalancePlot.h"

namespace {

namespace fs = std::filesystem;

// snprintf cuts a text longer than the buffer instead of overrunning it. Fixed(0.5, 4) gives
// "0.5000".
std::string Fixed(double v, int digits = 1) {
  char b[48];
  std::snprintf(b, sizeof b, "%.*f", digits, v);
  return b;
}

// Rounds to whole seconds before splitting, so 59.6 prints as 1:00 and not as 0:60. Minutes are
// not folded into hours: 7200 gives 120:00.
std::string Clock(double seconds) {
  const int s = static_cast<int>(std::lround(seconds));
  char b[32];
  std::snprintf(b, sizeof b, "%d:%02d", s / 60, s % 60);
  return b;
}

// Works in one pass over the input, so the & of an entity just written is not escaped a second
// time.
std::string Html(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// The stream is tested only after close, so a failed open, a failed write and a failed flush of
// buffered text all end in the same error.
bool Write(const fs::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// `reached` counts the values behind the quantiles. At 0 the other three are 0 as well and say
// nothing, so look at `reached` before showing them.
struct Spread {
  int reached = 0;
  double p10 = 0, median = 0, p90 = 0;
};

// BalanceQuantile sorts a copy of its own on each call, so `v` keeps its order.
Spread SpreadOf(const std::vector<double>& v) {
  Spread s;
  s.reached = static_cast<int>(v.size());
  s.p10 = BalanceQuantile(v, 0.1);
  s.median = BalanceQuantile(v, 0.5);
  s.p90 = BalanceQuantile(v, 0.9);
  return s;
}

// The order matters: a mark stores an index into this list, and TimelinePlot pairs the list by
// position with its colours. A kind added here needs a colour at the same index there.
const std::vector<std::string>& PurchaseKinds() {
  static const std::vector<std::string> kinds = {"bed", "table", "tub", "zone", "upgrade", "hire", "level"};
  return kinds;
}

// Goes through the sample indexes: for index i it takes one reading from each run that has samples
// and adds one point to both bands. Readings are matched by index and not by time, so the runs
// must have sampled at the same seconds.
Plot MoneyPlot(const std::vector<BalanceSeries>& runs, double minutes) {
  Plot plot;
  plot.title = "Money over time (" + std::to_string(runs.size()) + " seeds)";
  plot.xLabel = "simulated minutes";
  plot.yLabel = "coins";
  plot.xMax = minutes;
  PlotBand held{"held", 0x2f7ed8, {}, {}, {}, {}}, earned{"earned", 0xe07b00, {}, {}, {}, {}};
  size_t n = 0;
  for (const BalanceSeries& r : runs) n = std::max(n, r.samples.size());
  for (size_t i = 0; i < n; ++i) {
    std::vector<double> h, e;
    double second = 0;
    for (const BalanceSeries& r : runs) {
      // For a run without samples size() - 1 would wrap to a huge number, and the min below would
      // then pick i, past the end.
      if (r.samples.empty()) continue;
      // A run that stopped early holds its last reading.
      const BalanceSample& s = r.samples[std::min(i, r.samples.size() - 1)];
      // Only a run that really has sample i may set the time, since a padded one would bring back
      // its own earlier last second. With runs of 3 and 5 samples, points 3 and 4 get their time
      // from the longer run.
      if (i < r.samples.size()) second = s.second;
      h.push_back(static_cast<double>(s.held));
      e.push_back(static_cast<double>(s.earned));
    }
    // The pairs hold pointers, so the pushes land in `held` and `earned` themselves and not in
    // copies.
    for (auto [band, values] : {std::pair{&held, &h}, std::pair{&earned, &e}}) {
      band->x.push_back(second / 60.0);
      band->low.push_back(BalanceQuantile(*values, 0.1));
      band->mid.push_back(BalanceQuantile(*values, 0.5));
      band->high.push_back(BalanceQuantile(*values, 0.9));
    }
  }
  plot.bands = {earned, held};
  return plot;
}

Plot TimelinePlot(const std::vector<BalanceSeries>& runs, double minutes) {
  Plot plot;
  plot.title = "Purchases, one row a seed";
  plot.xLabel = "simulated minutes";
  plot.yLabel = "seed";
  plot.xMax = minutes;
  // Grows by 18 a row but never falls below 260: 8 runs come to 254 and get 260, while 20 runs get
  // 470.
  plot.height = std::max(260, 70 + 18 * static_cast<int>(runs.size()) + 40);
  plot.marks.kinds = PurchaseKinds();
  plot.marks.kindColors = {0x2f7ed8, 0x8bbc21, 0x1aadce, 0x910000, 0x492970, 0xf28f43, 0x77a1e5};
  // The row is the position in `runs`, not the seed. Each run adds its label even without
  // purchases, so labels and marks stay in step, and a seed missing from `runs` leaves no gap.
  for (size_t r = 0; r < runs.size(); ++r) {
    plot.marks.rows.push_back("seed " + std::to_string(runs[r].seed));
    for (const BalancePurchase& p : runs[r].purchases) {
      // A kind that is not in the list, such as "other", gets the index -1.
      auto it = std::find(plot.marks.kinds.begin(), plot.marks.kinds.end(), p.kind);
      plot.marks.marks.push_back(
          {static_cast<int>(r), p.second / 60.0,
           static_cast<int>(it == plot.marks.kinds.end() ? -1 : it - plot.marks.kinds.begin())});
    }
  }
  return plot;
}

// There is no quoting, so a comma always splits. getline gives no field after a trailing comma:
// "a," yields one field and not two, which ReadBalanceSummary makes up for.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string f;
  while (std::getline(in, f, ',')) out.push_back(f);
  return out;
}

}  // namespace

// Sorts its own copy and blends the two neighbours of position p * (n - 1). For {10, 20, 40} and p
// = 0.9 the position is 1.8, which gives 20 + 20 * 0.8 = 36. A single value is the answer for
// every p.
double BalanceQuantile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The clamp keeps the index inside the vector, and the test for empty above keeps size() - 1
  // from wrapping.
  const double at = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(at));
  // At p = 1 `lo` is already the last index, so `hi` has to stop there too.
  const size_t hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

// `runs` may hold fewer entries than settings.seeds when some runs failed: the page's opening
// sentence gives the seeds asked for, while the tables and the money plot's title count `runs`. A
// failure while writing leaves the files already written in place.
bool WriteBalanceReport(const std::vector<BalanceSeries>& runs, const BalanceSettings& settings,
                        const std::string& dirName, std::string& error) {
  const fs::path dir(dirName);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir.string() + ": " + ec.message();
    return false;
  }

  // The raw series.
  std::string money = "seed,second,held,earned\n", purchases = "seed,second,kind,name\n",
              milestones = "seed,milestone,second\n", waits = "seed,longest_wait_s,bed_share\n";
  for (const BalanceSeries& r : runs) {
    const std::string seed = std::to_string(r.seed);
    for (const BalanceSample& s : r.samples)
      money += seed + "," + std::to_string(s.second) + "," + std::to_string(s.held) + "," +
               std::to_string(s.earned) + "\n";
    for (const BalancePurchase& p : r.purchases)
      purchases += seed + "," + std::to_string(p.second) + "," + p.kind + "," + p.name + "\n";
    // A milestone the run did not reach still gets its row, with an empty second, so each seed has
    // the same set of rows.
    for (const std::string& m : BalanceMilestoneNames()) {
      auto it = r.milestones.find(m);
      milestones +=
          seed + "," + m + "," + (it == r.milestones.end() ? "" : std::to_string(it->second)) + "\n";
    }
    waits += seed + "," + std::to_string(r.longestWait) + "," + Fixed(r.bedShare, 4) + "\n";
  }

  // The figures over the runs; summary.csv is what --compare reads.
  std::string summary = "metric,value\n";
  // The names are the keys by which two reports are matched. After a rename, a comparison with an
  // older report shows the old and the new name as two rows, each absent on one side.
  auto figure = [&](const std::string& name, const std::string& value) {
    summary += name + "," + value + "\n";
  };
  std::map<std::string, Spread> spreads;
  for (const std::string& m : BalanceMilestoneNames()) {
    // Only the runs that reached the milestone go in, so the median tells how fast those were and
    // `reached` how many they are. If 3 of 10 runs get there at 30, 40 and 60 minutes, the figures
    // are 3 and 40.00.
    std::vector<double> v;
    for (const BalanceSeries& r : runs)
      if (auto it = r.milestones.find(m); it != r.milestones.end()) v.push_back(it->second / 60.0);
    spreads[m] = SpreadOf(v);
    figure(m + "_reached", std::to_string(spreads[m].reached));
    // Left empty when no run got there, so that it reads back as an unknown figure and not as a
    // time of zero.
    figure(m + "_median_min", v.empty() ? "" : Fixed(spreads[m].median, 2));
  }
  std::vector<double> wait, share, held, earned, bought;
  // Unlike the milestones, these figures count every run, and one without samples enters with 0
  // coins.
  for (const BalanceSeries& r : runs) {
    wait.push_back(r.longestWait / 60.0);
    share.push_back(r.bedShare);
    held.push_back(r.samples.empty() ? 0 : static_cast<double>(r.samples.back().held));
    earned.push_back(r.samples.empty() ? 0 : static_cast<double>(r.samples.back().earned));
    bought.push_back(static_cast<double>(r.purchases.size()));
  }
  const Spread waitS = SpreadOf(wait), shareS = SpreadOf(share), heldS = SpreadOf(held),
               earnedS = SpreadOf(earned), boughtS = SpreadOf(bought);
  figure("longest_wait_median_min", Fixed(waitS.median, 2));
  figure("bed_share_median", Fixed(shareS.median, 4));
  figure("money_held_end_median", Fixed(heldS.median, 0));
  figure("money_earned_end_median", Fixed(earnedS.median, 0));
  figure("purchases_median", Fixed(boughtS.median, 1));

  // Each plot is used twice, as SVG inside the page and as a PNG at the end, so both pictures show
  // the same data.
  const Plot moneyPlot = MoneyPlot(runs, settings.minutes);
  const Plot timeline = TimelinePlot(runs, settings.minutes);

  std::string html;
  html +=
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tuftwick balance report</title>\n<style>"
      "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin:8px 0 24px}"
      "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#f0f0f0}"
      "td:first-child,th:first-child{text-align:left}.note{color:#555;font-size:90%}</style></head><body>\n";
  html += "<h1>Tuftwick balance report</h1>\n<p>" + std::to_string(settings.seeds) + " seeds, " +
          Fixed(settings.minutes, 0) + " simulated minutes each, the autoplay bot from a fresh save; " +
          Fixed(settings.wallSeconds, 1) + " s of wall time.";
  if (!settings.overrides.empty()) {
    html += " Numbers changed for these runs:";
    for (const std::string& o : settings.overrides) html += " <code>" + Html(o) + "</code>";
  }
  html += "</p>\n";
  html += "<h2>Money</h2>\n" + PlotSvg(moneyPlot, "money-") +
          "\n<p class=\"note\">Held: the coins in the purse; earned: every coin that came in. Lines are the "
          "median over the seeds, bands the 10-90% spread. money.csv has every run's readings.</p>\n";
  html +=
      "<h2>Milestones</h2>\n<table><tr><th>milestone</th><th>runs</th><th>median</th><th>10%</th><th>90%</"
      "th></tr>\n";
  for (const std::string& m : BalanceMilestoneNames()) {
    const Spread& s = spreads[m];
    html += "<tr><td>" + m + "</td><td>" + std::to_string(s.reached) + " / " + std::to_string(runs.size()) +
            "</td>";
    // The spreads are in minutes and Clock wants seconds: 12.5 shows as 12:30. The dash stands in
    // for the zeros of a spread with no values.
    for (double v : {s.median, s.p10, s.p90})
      html += "<td>" + (s.reached ? Clock(v * 60) : std::string("-")) + "</td>";
    html += "</tr>\n";
  }
  html +=
      "</table>\n<p class=\"note\">Minutes:seconds of simulated play. everything_bought: no station left for "
      "sale on either map and every hire made.</p>\n";
  html += "<h2>Waits</h2>\n<table><tr><th>figure</th><th>median</th><th>10%</th><th>90%</th></tr>\n";
  html += "<tr><td>longest stretch with nothing affordable (min)</td><td>" + Fixed(waitS.median, 1) +
          "</td><td>" + Fixed(waitS.p10, 1) + "</td><td>" + Fixed(waitS.p90, 1) + "</td></tr>\n";
  html += "<tr><td>share of time bought beds hold a pet</td><td>" + Fixed(shareS.median, 2) + "</td><td>" +
          Fixed(shareS.p10, 2) + "</td><td>" + Fixed(shareS.p90, 2) + "</td></tr>\n</table>\n";
  html += "<h2>Purchases</h2>\n" + PlotSvg(timeline, "timeline-") + "\n";
  html += "<h2>Runs</h2>\n<table><tr><th>seed</th>";
  for (const std::string& m : BalanceMilestoneNames()) html += "<th>" + m + "</th>";
  html +=
      "<th>purchases</th><th>held at end</th><th>earned</th><th>longest wait</th><th>bed share</th></tr>\n";
  for (const BalanceSeries& r : runs) {
    html += "<tr><td>" + std::to_string(r.seed) + "</td>";
    for (const std::string& m : BalanceMilestoneNames()) {
      auto it = r.milestones.find(m);
      // Here the value comes straight from the run and is already in seconds, so it is not scaled
      // as in the table above.
      html += "<td>" + (it == r.milestones.end() ? std::string("-") : Clock(it->second)) + "</td>";
    }
    html += "<td>" + std::to_string(r.purchases.size()) + "</td><td>" +
            std::to_string(r.samples.empty() ? 0 : r.samples.back().held) + "</td><td>" +
            std::to_string(r.samples.empty() ? 0 : r.samples.back().earned) + "</td><td>" +
            Clock(r.longestWait) + "</td><td>" + Fixed(r.bedShare, 2) + "</td></tr>\n";
  }
  html += "</table>\n</body></html>\n";

  // The chain stops at the first failure, so `error` names that file and the later ones are not
  // attempted.
  if (!Write(dir / "money.csv", money, error) || !Write(dir / "purchases.csv", purchases, error) ||
      !Write(dir / "milestones.csv", milestones, error) || !Write(dir / "waits.csv", waits, error) ||
      !Write(dir / "summary.csv", summary, error) || !Write(dir / "report.html", html, error))
    return false;
  // PlotPng only returns a bool, so the message is made here.
  for (const auto& [plot, name] : {std::pair{&moneyPlot, "money.png"}, std::pair{&timeline, "purchases.png"}})
    if (!PlotPng(*plot, (dir / name).string())) {
      error = "cannot write " + (dir / name).string();
      return false;
    }
  return true;
}

// `out` is cleared once the file is open. After a malformed line it still holds the figures read
// before it.
bool ReadBalanceSummary(const std::string& dir, std::vector<BalanceFigure>& out, std::string& error) {
  const fs::path file = fs::path(dir) / "summary.csv";
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string() + " (is " + dir + " a balance report?)";
    return false;
  }
  out.clear();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // The count goes up before the test, so skipped lines are counted too and the error gives the
    // true line number.
    if (++number == 1 || line.empty()) continue;
    std::vector<std::string> f = Split(line);
    // Restores the empty value Split drops, as in "beds_8_median_min,", which stands for a
    // milestone no run reached.
    if (f.size() == 1 && line.back() == ',') f.emplace_back();
    char* end = nullptr;
    BalanceFigure fig;
    if (f.size() == 2) {
      fig.metric = f[0];
      fig.known = !f[1].empty();
      if (fig.known) fig.value = std::strtod(f[1].c_str(), &end);
    }
    // One test covers both kinds of bad line. A wrong number of fields leaves the metric empty,
    // and text left over after the number, as in "12.5x", leaves `end` on a character other than
    // the final null.
    if (fig.metric.empty() || (fig.known && (!end || *end))) {
      error = file.string() + " line " + std::to_string(number) + ": not METRIC,VALUE";
      return false;
    }
    out.push_back(fig);
  }
  return true;
}

// Makes one row for each figure of A in A's order, then rows for the metrics only B has. Lines are
// appended to `lines` without clearing it, and they stay there if writing the files fails
// afterwards.
bool CompareBalanceReports(const std::string& a, const std::string& b, const std::string& outDir,
                           std::vector<std::string>& lines, std::string& error) {
  std::vector<BalanceFigure> fa, fb;
  if (!ReadBalanceSummary(a, fa, error) || !ReadBalanceSummary(b, fb, error)) return false;
  std::map<std::string, BalanceFigure> byName;
  // If B lists a metric twice, the last one wins.
  for (const BalanceFigure& f : fb) byName[f.metric] = f;
  std::string csv = "metric,a,b,change,change_percent\n";
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tuftwick balance: what changed</title>"
      "<style>body{font-family:sans-serif;margin:24px}table{border-collapse:collapse}td,th{border:1px "
      "solid #ccc;padding:3px 8px;text-align:right}td:first-child{text-align:left}.up{color:#070}"
      ".down{color:#a00}</style></head><body>\n<h1>What changed</h1>\n<p>A: " +
      Html(a) + "<br>B: " + Html(b) +
      "</p>\n<table><tr><th>figure</th><th>A</th><th>B</th><th>change</th><th>%</th></tr>\n";
  char head[160];
  // The widths must match the format in `row`, or the heading no longer stands over its columns.
  std::snprintf(head, sizeof head, "%-28s %12s %12s %12s %8s", "figure", "A", "B", "change", "%");
  lines.push_back(head);
  std::set<std::string> seen;
  // `x` is A's figure and `y` is B's, null where that report lacks the metric. Each call adds the
  // same row to the text, the CSV and the HTML.
  auto row = [&](const std::string& metric, const BalanceFigure* x, const BalanceFigure* y) {
    // "absent" means the report has no such metric, "-" that it has one without a value. The CSV
    // leaves the field empty in both cases.
    auto text = [](const BalanceFigure* f) {
      return !f ? std::string("absent") : f->known ? Fixed(f->value, 2) : std::string("-");
    };
    std::string change = "", percent = "";
    const bool both = x && y && x->known && y->known;
    if (both) {
      change = Fixed(y->value - x->value, 2);
      // Dividing by the absolute value keeps the sign of the change: from -50 to -25 is 50.0 and
      // not -50.0. When A is zero there is no percentage, and the field stays empty.
      if (x->value != 0) percent = Fixed(100.0 * (y->value - x->value) / std::fabs(x->value), 1);
    }
    char line[200];
    // A very long metric name is cut in this line only; the CSV and the HTML carry it whole.
    std::snprintf(line, sizeof line, "%-28s %12s %12s %12s %8s", metric.c_str(), text(x).c_str(),
                  text(y).c_str(), change.c_str(), percent.c_str());
    lines.push_back(line);
    csv += metric + "," + (x && x->known ? Fixed(x->value, 2) : "") + "," +
           (y && y->known ? Fixed(y->value, 2) : "") + "," + change + "," + percent + "\n";
    // The class follows the direction alone, so a longer wait is "up" as well. It compares the
    // unrounded values, so a change shown as 0.00 can still be coloured.
    const char* cls = both && y->value > x->value ? "up" : both && y->value < x->value ? "down" : "";
    html += "<tr><td>" + Html(metric) + "</td><td>" + text(x) + "</td><td>" + text(y) + "</td><td class=\"" +
            cls + "\">" + change + "</td><td>" + percent + "</td></tr>\n";
  };
  for (const BalanceFigure& f : fa) {
    auto it = byName.find(f.metric);
    row(f.metric, &f, it == byName.end() ? nullptr : &it->second);
    seen.insert(f.metric);
  }
  for (const BalanceFigure& f : fb)
    if (!seen.count(f.metric)) row(f.metric, nullptr, &f);
  html += "</table>\n</body></html>\n";
  if (outDir.empty()) return true;
  std::error_code ec;
  // `ec` is not looked at here: if the folder cannot be made, the first Write fails and sets the
  // error.
  fs::create_directories(outDir, ec);
  return Write(fs::path(outDir) / "compare.csv", csv, error) &&
         Write(fs::path(outDir) / "compare.html", html, error);
}
