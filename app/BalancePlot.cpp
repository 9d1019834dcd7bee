// Why cairo rather than PLplot: one drawing call sequence serves both the SVG for the page and the
// PNG for the README, the band fills and the per-run timeline marks are plain paths, and the text
// comes out as glyph outlines, so the page shows the same letters on any machine without fonts.
#include "app/BalancePlot.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace {

// cairo is opened when the first plot is drawn instead of being linked: only `balance` draws, and
// a linked cairo made every start of the game, window or headless, load it and the libraries
// under it (pixman, the X render extension's client): most of a megabyte of the window's memory
// and part of its start. The headers still give every type and signature.
#define TUFTWICK_CAIRO_CALLS(X)    \
  X(close_path)                    \
  X(create)                        \
  X(destroy)                       \
  X(fill)                          \
  X(image_surface_create)          \
  X(line_to)                       \
  X(move_to)                       \
  X(paint)                         \
  X(rectangle)                     \
  X(restore)                       \
  X(rotate)                        \
  X(save)                          \
  X(select_font_face)              \
  X(set_font_size)                 \
  X(set_line_width)                \
  X(set_source_rgba)               \
  X(show_text)                     \
  X(stroke)                        \
  X(surface_destroy)               \
  X(surface_finish)                \
  X(surface_write_to_png)          \
  X(svg_surface_create_for_stream) \
  X(text_extents)                  \
  X(translate)

struct CairoCalls {
#define X(name) decltype(&::cairo_##name) name = nullptr;
  TUFTWICK_CAIRO_CALLS(X)
#undef X
};

/// The calls of the system's cairo, or nullptr (with one log line) when it cannot be opened.
const CairoCalls* OpenCairo() {
  static const CairoCalls* calls = []() -> const CairoCalls* {
    void* lib = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      Log::Warning("balance: cannot open cairo (", dlerror(), "); no plots");
      return nullptr;
    }
    static CairoCalls c;
    bool complete = true;
#define X(name)                                                            \
  c.name = reinterpret_cast<decltype(c.name)>(dlsym(lib, "cairo_" #name)); \
  complete = complete && c.name != nullptr;
    TUFTWICK_CAIRO_CALLS(X)
#undef X
    if (!complete) Log::Warning("balance: the cairo found lacks calls the plots need; no plots");
    return complete ? &c : nullptr;
  }();
  return calls;
}

// Set by the two entry points before they draw.
const CairoCalls* g_cairo = nullptr;

constexpr double kLeft = 80, kRight = 170, kTop = 40, kBottom = 50;

void Color(cairo_t* cr, unsigned rgb, double alpha = 1) {
  g_cairo->set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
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
  g_cairo->set_font_size(cr, size);
  cairo_text_extents_t e;
  g_cairo->text_extents(cr, s.c_str(), &e);
  g_cairo->move_to(cr, x - e.x_advance * alignX, y);
  g_cairo->show_text(cr, s.c_str());
}

void Draw(cairo_t* cr, const Plot& plot) {
  const double w = plot.width, h = plot.height;
  const double pw = w - kLeft - kRight, ph = h - kTop - kBottom;
  g_cairo->select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Color(cr, 0xffffff);
  g_cairo->paint(cr);

  const bool timeline = !plot.marks.rows.empty();
  double yMax = 1;
  for (const PlotBand& b : plot.bands)
    for (double v : b.high) yMax = std::max(yMax, v);
  const double yTop = timeline ? static_cast<double>(plot.marks.rows.size()) : yMax * 1.05;
  const double xMax = plot.xMax > 0 ? plot.xMax : 1;
  auto X = [&](double x) { return kLeft + pw * x / xMax; };
  auto Y = [&](double y) { return kTop + ph - ph * y / yTop; };

  // Grid and ticks.
  g_cairo->set_line_width(cr, 1);
  const double xs = Step(xMax);
  for (double x = 0; x <= xMax + 1e-9; x += xs) {
    Color(cr, 0xe6e6e6);
    g_cairo->move_to(cr, X(x), kTop);
    g_cairo->line_to(cr, X(x), kTop + ph);
    g_cairo->stroke(cr);
    Color(cr, 0x444444);
    Text(cr, X(x), kTop + ph + 16, Short(x), 11, 0.5);
  }
  if (timeline) {
    for (size_t r = 0; r < plot.marks.rows.size(); ++r) {
      Color(cr, r % 2 ? 0xf4f4f4 : 0xffffff);
      g_cairo->rectangle(cr, kLeft, Y(r + 1.0), pw, Y(r) - Y(r + 1.0));
      g_cairo->fill(cr);
      Color(cr, 0x444444);
      Text(cr, kLeft - 6, (Y(r) + Y(r + 1.0)) / 2 + 4, plot.marks.rows[r], 10, 1);
    }
  } else {
    const double ys = Step(yTop);
    for (double y = 0; y <= yTop + 1e-9; y += ys) {
      Color(cr, 0xe6e6e6);
      g_cairo->move_to(cr, kLeft, Y(y));
      g_cairo->line_to(cr, kLeft + pw, Y(y));
      g_cairo->stroke(cr);
      Color(cr, 0x444444);
      Text(cr, kLeft - 6, Y(y) + 4, Short(y), 11, 1);
    }
  }

  // Bands: the 10-90% spread filled, the median drawn over it.
  for (const PlotBand& b : plot.bands) {
    const size_t n = std::min({b.x.size(), b.low.size(), b.mid.size(), b.high.size()});
    if (n == 0) continue;
    g_cairo->move_to(cr, X(b.x[0]), Y(b.high[0]));
    for (size_t i = 1; i < n; ++i) g_cairo->line_to(cr, X(b.x[i]), Y(b.high[i]));
    for (size_t i = n; i-- > 0;) g_cairo->line_to(cr, X(b.x[i]), Y(b.low[i]));
    g_cairo->close_path(cr);
    Color(cr, b.color, 0.22);
    g_cairo->fill(cr);
    g_cairo->move_to(cr, X(b.x[0]), Y(b.mid[0]));
    for (size_t i = 1; i < n; ++i) g_cairo->line_to(cr, X(b.x[i]), Y(b.mid[i]));
    Color(cr, b.color);
    g_cairo->set_line_width(cr, 2);
    g_cairo->stroke(cr);
  }
  // Marks: a short upright bar a purchase, coloured by kind.
  for (const PlotMark& m : plot.marks.marks) {
    const unsigned c = m.kind >= 0 && static_cast<size_t>(m.kind) < plot.marks.kindColors.size()
                           ? plot.marks.kindColors[m.kind]
                           : 0x888888;
    Color(cr, c);
    g_cairo->set_line_width(cr, 2);
    g_cairo->move_to(cr, X(m.x), Y(m.row + 0.15));
    g_cairo->line_to(cr, X(m.x), Y(m.row + 0.85));
    g_cairo->stroke(cr);
  }

  // Frame, labels, legend.
  Color(cr, 0x222222);
  g_cairo->set_line_width(cr, 1);
  g_cairo->rectangle(cr, kLeft, kTop, pw, ph);
  g_cairo->stroke(cr);
  Text(cr, kLeft, 24, plot.title, 15);
  Text(cr, kLeft + pw / 2, h - 12, plot.xLabel, 12, 0.5);
  g_cairo->save(cr);
  g_cairo->translate(cr, 18, kTop + ph / 2);
  g_cairo->rotate(cr, -M_PI / 2);
  Text(cr, 0, 0, plot.yLabel, 12, 0.5);
  g_cairo->restore(cr);
  double ly = kTop + 10;
  auto legend = [&](unsigned color, const std::string& label) {
    Color(cr, color);
    g_cairo->rectangle(cr, kLeft + pw + 14, ly - 9, 14, 10);
    g_cairo->fill(cr);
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
  if (!(g_cairo = OpenCairo())) return "";
  std::string svg;
  cairo_surface_t* surface = g_cairo->svg_surface_create_for_stream(Append, &svg, plot.width, plot.height);
  cairo_t* cr = g_cairo->create(surface);
  Draw(cr, plot);
  g_cairo->destroy(cr);
  g_cairo->surface_finish(surface);
  g_cairo->surface_destroy(surface);
  // The page inlines the <svg> element itself: the XML prologue has no place inside HTML.
  if (size_t at = svg.find("<svg"); at != std::string::npos) svg.erase(0, at);
  return PrefixIds(svg, idPrefix);
}

bool PlotPng(const Plot& plot, const std::string& path) {
  if (!(g_cairo = OpenCairo())) return false;
  cairo_surface_t* surface = g_cairo->image_surface_create(CAIRO_FORMAT_RGB24, plot.width, plot.height);
  cairo_t* cr = g_cairo->create(surface);
  Draw(cr, plot);
  g_cairo->destroy(cr);
  const bool ok = g_cairo->surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  g_cairo->surface_destroy(surface);
  return ok;
}
