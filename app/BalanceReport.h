// The balance report: figures over many bot runs (medians and 10-90% spreads), written as one
// self-contained HTML page with inline SVG plots plus CSV files of the raw series, and the
// "what changed" comparison of two such reports.
#pragma once

#include <string>
#include <vector>

#include "app/BalanceSeries.h"

/// The p-quantile (0..1) of `values`, linear between neighbours; 0 for none.
double BalanceQuantile(std::vector<double> values, double p);

/// What the page says about the runs besides their series.
struct BalanceSettings {
  int seeds = 0;
  double minutes = 0;
  std::vector<std::string> overrides;
  double wallSeconds = 0;
};

/// Writes report.html, money.png, purchases.png and the CSV files into `dir` (created if missing). False with
/// a one-line `error` when a file cannot be written.
bool WriteBalanceReport(const std::vector<BalanceSeries>& runs, const BalanceSettings& settings,
                        const std::string& dir, std::string& error);

/// One figure of a report's summary.csv.
struct BalanceFigure {
  std::string metric;
  double value = 0;
  /// False for a milestone no run reached.
  bool known = true;
};
/// Reads `dir`/summary.csv; false with `error` when it is missing or malformed.
bool ReadBalanceSummary(const std::string& dir, std::vector<BalanceFigure>& out, std::string& error);

/// The "what changed" table of reports A and B as text lines; with `outDir`, also compare.html and
/// compare.csv there. False with `error` when either report cannot be read.
bool CompareBalanceReports(const std::string& a, const std::string& b, const std::string& outDir,
                           std::vector<std::string>& lines, std::string& error);
