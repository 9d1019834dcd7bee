// The balance report's plots, drawn with cairo: the same drawing goes to an SVG (inlined in the
// report's HTML) and to a PNG (the picture the README shows). Plain data in, files out; nothing
// here knows the game.
#pragma once

#include <string>
#include <vector>

/// A line with a band around it: the median and the 10-90% spread of many runs, say.
struct PlotBand {
  std::string label;
  /// 0xRRGGBB.
  unsigned color = 0x3366cc;
  std::vector<double> x, low, mid, high;
};

/// Marks on rows: one row a run, one mark a purchase.
struct PlotMark {
  int row = 0;
  double x = 0;
  /// Index into PlotMarks::kinds.
  int kind = 0;
};

struct PlotMarks {
  std::vector<std::string> rows;
  std::vector<std::string> kinds;
  std::vector<unsigned> kindColors;
  std::vector<PlotMark> marks;
};

struct Plot {
  std::string title, xLabel, yLabel;
  double xMax = 1;
  int width = 900, height = 420;
  std::vector<PlotBand> bands;
  /// Drawn instead of bands when it has rows.
  PlotMarks marks;
};

/// The plot as SVG text; ids inside carry `idPrefix` so several plots can share one HTML page.
std::string PlotSvg(const Plot& plot, const std::string& idPrefix);
/// Writes the plot as a PNG; false when the file cannot be written.
bool PlotPng(const Plot& plot, const std::string& path);
