// Why cairo rather than PLplot: one drawing call sequence serves both the SVG for the page and the
// PNG for the README, the band fills and the per-run timeline marks are plain paths, and the text
// comes out as glyph outlines, so the page shows the same letters on any machine without fonts.
#include "app/BalancePlot.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kLeft = 80, kRight = 170, kTop = 40, kBottom = 50;

void Color(cairo_t* cr, unsigned rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                        alpha);
}

/// A round step for axis ticks: 1, 2 or 5 times a power of ten, at least `span / 8`.
double Step(double span) {
  if (!(span > 0)) return 1;
  const double raw = span / 8;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * p) return m * p;
  return 10 * p;
}

std::string Short(double v) {
  char b[32];
  if (std::fabs(v) >= 1e6)
    std::snprintf(b, sizeof b, "%gM", v / 1e6);
  else if (std::fabs(v) >= 1e3)
    std::snprintf(b, sizeof b, "%gk", v / 1e3);
  else
    std::snprintf(b, sizeof b, "%g", v);
  return b;
}

void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX = 0) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, x - e.x_advance * alignX, y);
  cairo_show_text(cr, s.c_str());
}

void Draw(cairo_t* cr, const Plot& plot) {
  const double w = plot.width, h = plot.height;
  const double pw = w - kLeft - kRight, ph = h - kTop - kBottom;
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Color(cr, 0xffffff);
  cairo_paint(cr);

  const bool timeline = !plot.marks.rows.empty();
  double yMax = 1;
  for (const PlotBand& b : plot.bands)
    for (double v : b.high) yMax = std::max(yMax, v);
  const double yTop = timeline ? static_cast<double>(plot.marks.rows.size()) : yMax * 1.05;
  const double xMax = plot.xMax > 0 ? plot.xMax : 1;
  auto X = [&](double x) { return kLeft + pw * x / xMax; };
  auto Y = [&](double y) { return kTop + ph - ph * y / yTop; };

  // Grid and ticks.
  cairo_set_line_width(cr, 1);
  const double xs = Step(xMax);
  for (double x = 0; x <= xMax + 1e-9; x += xs) {
    Color(cr, 0xe6e6e6);
    cairo_move_to(cr, X(x), kTop);
    cairo_line_to(cr, X(x), kTop + ph);
    cairo_stroke(cr);
    Color(cr, 0x444444);
    Text(cr, X(x), kTop + ph + 16, Short(x), 11, 0.5);
  }
  if (timeline) {
    for (size_t r = 0; r < plot.marks.rows.size(); ++r) {
      Color(cr, r % 2 ? 0xf4f4f4 : 0xffffff);
      cairo_rectangle(cr, kLeft, Y(r + 1.0), pw, Y(r) - Y(r + 1.0));
      cairo_fill(cr);
      Color(cr, 0x444444);
      Text(cr, kLeft - 6, (Y(r) + Y(r + 1.0)) / 2 + 4, plot.marks.rows[r], 10, 1);
    }
  } else {
    const double ys = Step(yTop);
    for (double y = 0; y <= yTop + 1e-9; y += ys) {
      Color(cr, 0xe6e6e6);
      cairo_move_to(cr, kLeft, Y(y));
      cairo_line_to(cr, kLeft + pw, Y(y));
      cairo_stroke(cr);
      Color(cr, 0x444444);
      Text(cr, kLeft - 6, Y(y) + 4, Short(y), 11, 1);
    }
  }

  // Bands: the 10-90% spread filled, the median drawn over it.
  for (const PlotBand& b : plot.bands) {
    const size_t n = std::min({b.x.size(), b.low.size(), b.mid.size(), b.high.size()});
    if (n == 0) continue;
    cairo_move_to(cr, X(b.x[0]), Y(b.high[0]));
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, X(b.x[i]), Y(b.high[i]));
    for (size_t i = n; i-- > 0;) cairo_line_to(cr, X(b.x[i]), Y(b.low[i]));
    cairo_close_path(cr);
    Color(cr, b.color, 0.22);
    cairo_fill(cr);
    cairo_move_to(cr, X(b.x[0]), Y(b.mid[0]));
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, X(b.x[i]), Y(b.mid[i]));
    Color(cr, b.color);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Marks: a short upright bar a purchase, coloured by kind.
  for (const PlotMark& m : plot.marks.marks) {
    const unsigned c = m.kind >= 0 && static_cast<size_t>(m.kind) < plot.marks.kindColors.size()
                           ? plot.marks.kindColors[m.kind]
                           : 0x888888;
    Color(cr, c);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, X(m.x), Y(m.row + 0.15));
    cairo_line_to(cr, X(m.x), Y(m.row + 0.85));
    cairo_stroke(cr);
  }

  // Frame, labels, legend.
  Color(cr, 0x222222);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, kLeft, kTop, pw, ph);
  cairo_stroke(cr);
  Text(cr, kLeft, 24, plot.title, 15);
  Text(cr, kLeft + pw / 2, h - 12, plot.xLabel, 12, 0.5);
  cairo_save(cr);
  cairo_translate(cr, 18, kTop + ph / 2);
  cairo_rotate(cr, -M_PI / 2);
  Text(cr, 0, 0, plot.yLabel, 12, 0.5);
  cairo_restore(cr);
  double ly = kTop + 10;
  auto legend = [&](unsigned color, const std::string& label) {
    Color(cr, color);
    cairo_rectangle(cr, kLeft + pw + 14, ly - 9, 14, 10);
    cairo_fill(cr);
    Color(cr, 0x222222);
    Text(cr, kLeft + pw + 34, ly, label, 11);
    ly += 18;
  };
  for (const PlotBand& b : plot.bands) legend(b.color, b.label);
  for (size_t k = 0; k < plot.marks.kinds.size() && timeline; ++k)
    legend(k < plot.marks.kindColors.size() ? plot.marks.kindColors[k] : 0x888888, plot.marks.kinds[k]);
  if (!plot.bands.empty()) {
    Color(cr, 0x666666);
    Text(cr, kLeft + pw + 14, ly + 6, "line: median", 10);
    Text(cr, kLeft + pw + 14, ly + 20, "band: 10-90%", 10);
  }
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

/// Gives every id of one SVG a prefix (and every reference to one), so that the glyph and clip
/// ids cairo numbers from 1 in each file do not clash on a page holding several.
std::string PrefixIds(const std::string& svg, const std::string& prefix) {
  std::string out;
  out.reserve(svg.size() + svg.size() / 8);
  for (size_t i = 0; i < svg.size();) {
    bool matched = false;
    for (const char* key : {"id=\"", "href=\"#", "url(#"}) {
      const size_t n = std::char_traits<char>::length(key);
      if (svg.compare(i, n, key) == 0) {
        out.append(key, n);
        out += prefix;
        i += n;
        matched = true;
        break;
      }
    }
    if (!matched) out += svg[i++];
  }
  return out;
}

}  // namespace

std::string PlotSvg(const Plot& plot, const std::string& idPrefix) {
  std::string svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Append, &svg, plot.width, plot.height);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, plot);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  // The page inlines the <svg> element itself: the XML prologue has no place inside HTML.
  if (size_t at = svg.find("<svg"); at != std::string::npos) svg.erase(0, at);
  return PrefixIds(svg, idPrefix);
}

bool PlotPng(const Plot& plot, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, plot.width, plot.height);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, plot);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}
