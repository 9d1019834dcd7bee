#include "engine/render/HudRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/model/DrawList.h"
#include "engine/model/ParticleBurst.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
/// Canvas units to window pixels: x' = origin.x + k.x * x, y' = origin.y - k.y * y.
struct CanvasToPixels {
  Vector2 origin;
  Vector2 k{1, 1};
  Vector2 Map(Vector2 p) const { return {origin.x + k.x * p.x, origin.y - k.y * p.y}; }
};

/// Captions on world signs are drawn at least this many pixels tall.
constexpr float kMinWorldCaptionPx = 16;

/// The smallest font size (canvas units) among the canvas's shown, non-empty texts; 0 for none.
float SmallestCaption(const Canvas& cv) {
  float smallest = 0;
  cv.Walk([&](const UiNode& node) {
    const Text* t = node.object->GetComponent<Text>();
    if (!t || !t->enabled() || t->text().empty()) return;
    const float size = static_cast<float>(t->fontSize()) * node.scale.y;
    if (size > 0 && (smallest == 0 || size < smallest)) smallest = size;
  });
  return smallest;
}

/// How far to move a span starting at `start`, `length` long, to lie within [0, limit].
float Inside(float start, float length, float limit) {
  if (length >= limit) return 0;
  if (start < 0) return -start;
  if (start + length > limit) return limit - (start + length);
  return 0;
}

bool Has(const std::string& lower, std::string_view what) {
  return lower.find(what) != std::string::npos;
}

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Color Scale(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
float Luma(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
/// Most of the colour washed out to a light grey of the same brightness.
Color Greyed(Color c) {
  const float grey = 0.35f + 0.5f * Luma(c);
  constexpr float kKeep = 0.25f;
  return {grey + (c.r - grey) * kKeep, grey + (c.g - grey) * kKeep, grey + (c.b - grey) * kKeep, c.a};
}

// Fonts are rendered at a few sizes only, so a sign moving in depth or a pulsing button does not
// make new textures every frame; the quad is scaled the rest of the way.
int QuantizePx(float px) {
  if (px <= 16) return std::max(6, static_cast<int>(std::lround(px)));
  if (px <= 48) return static_cast<int>(std::lround(px / 2)) * 2;
  return static_cast<int>(std::lround(px / 6)) * 6;
}

/// Bytes of the closing punctuation mark at `i` of `s` (full-width or ASCII), 0 for anything else.
size_t ClosingPunctuation(const std::string& s, size_t i) {
  if (i >= s.size()) return 0;
  static constexpr std::string_view kWide[] = {"。", "，", "、", "！", "？", "；", "：",
                                               "）", "」", "』", "》", "…",  "”",  "’"};
  for (std::string_view p : kWide)
    if (s.compare(i, p.size(), p) == 0) return p.size();
  const char c = s[i];
  return (c == '.' || c == ',' || c == '!' || c == '?' || c == ';' || c == ':' || c == ')') ? 1 : 0;
}

/// Splits UTF-8 into break units: ASCII words, single spaces, newlines, single other characters
/// (with the closing punctuation that follows them).
template <class F>
void ForEachToken(const std::string& s, F&& emit) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t j = i + 1;
    if (c == '\n' || c == ' ') {
    } else if (c < 0x80) {
      while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80 && s[j] != ' ' && s[j] != '\n') ++j;
    } else {
      while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xc0) == 0x80) ++j;
      // Keep closing punctuation glued to the character before it, so a line never starts with
      // "。" or "！".
      for (size_t n = ClosingPunctuation(s, j); n > 0; n = ClosingPunctuation(s, j)) j += n;
    }
    emit(std::string_view(s).substr(i, j - i));
    i = j;
  }
}

/// "$" followed by a digit: an amount.
bool IsAmount(std::string_view tok) {
  return tok.size() >= 2 && tok[0] == '$' && std::isdigit(static_cast<unsigned char>(tok[1]));
}
/// Width of the medal that replaces an amount's "$", as a fraction of the line height.
constexpr float kMedalWidth = 0.95f;

struct Run {
  std::string text;
  Color color;
  int px;  // rendered font size
  bool bold;
  bool italic;
  float upp;           // canvas units per rendered pixel
  float x, width;      // canvas units within the line
  bool medal = false;  // a drawn gold medal standing for the "$" of an amount
};
struct Line {
  std::vector<Run> runs;
  float width = 0, height = 0, ascent = 0;
};
struct Layout {
  std::string signature;
  std::vector<Line> lines;
  float height = 0;
  std::uint64_t used = 0;
};
}  // namespace

/// The book's pictures draw straight into the HUD's batch.
struct CanvasBrush final : PictureBrush {
  explicit CanvasBrush(Canvas2D& c) : canvas(c) {}
  void Draw(const Quad2D& quad) override { canvas.Draw(quad); }
  Canvas2D& canvas;
};

/// Asks a picture for its base shape and draws nothing: what lies under a picture's own extra
/// pieces is hidden anyway.
struct ShapeOnlyBrush final : PictureBrush {
  void Draw(const Quad2D&) override {}
};

CanvasToPixels ScreenPixels(const CanvasViewport& vp, int height) {
  CanvasToPixels screen;
  screen.k = {vp.scale, vp.scale};
  screen.origin = {vp.offset.x, static_cast<float>(height) - vp.offset.y};
  return screen;
}

struct HudRenderer::Impl {
  Canvas2D canvas;
  PictureBook pictures = PictureBook::Standard();
  TextCache text;
  std::unordered_map<const Text*, Layout> layouts;
  std::uint64_t frame = 0;

  // Images ----------------------------------------------------------------------------------------
  void DrawImage(const Image& img, const UiNode& node, const CanvasToPixels& xf) {
    Color c = img.DrawColor();
    if (c.a <= 0.002f) return;
    // A button that cannot be pressed now (too dear, at its top level) goes grey and lies flat, so
    // it never passes for one that can.
    const Button* button = img.gameObject().GetComponent<Button>();
    const bool idle = button && !button->IsInteractable();
    if (idle) c = Greyed(c);
    Rect2D r = node.drawn;
    Quad2D q;
    q.color = c;
    q.rotation = node.rotationZ;
    std::string name = Lower(img.sprite());
    bool filled = img.type() == ImageType::Filled;
    bool radial =
        filled && img.fillMethod() != FillMethod::Horizontal && img.fillMethod() != FillMethod::Vertical;
    if (filled && !radial) r = img.FilledRect(r);
    if (r.width <= 0 || r.height <= 0) return;
    Vector2 a = xf.Map(r.Min()), b = xf.Map(r.Max());
    q.center = (a + b) * 0.5f;
    q.half = {std::fabs(b.x - a.x) * 0.5f, std::fabs(b.y - a.y) * 0.5f};
    float minHalf = std::min(q.half.x, q.half.y);

    const GameObject& obj = img.gameObject();
    if (const Joystick* stick = obj.GetComponent<Joystick>()) {
      // The stick's base: a dark translucent pad with a pale rim and four faint arrows inside it;
      // the arrow the stick leans towards lights up.
      const float k = c.a / std::max(0.01f, img.color().a);  // fades of the HUD, not the pad's own alpha
      Quad2D pad = q;
      pad.shape = Shape2D::Circle;
      pad.color = Color(0.1f, 0.08f, 0.08f, 0.3f * k);
      canvas.Draw(pad);
      Quad2D rim = q;
      rim.shape = Shape2D::Ring;
      rim.radius = std::max(2.0f, minHalf * 0.06f);
      rim.color = Color(1, 1, 1, 0.8f * k);
      canvas.Draw(rim);
      const Vector2 dir = stick->Direction();
      for (int i = 0; i < 4; ++i) {
        const float deg = 90.0f * static_cast<float>(i);  // right, up, left, down
        const Vector2 along{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
        Quad2D arrow = q;
        arrow.shape = Shape2D::Triangle;
        arrow.half = {minHalf * 0.09f, minHalf * 0.09f};
        arrow.center = {q.center.x + along.x * minHalf * 0.8f, q.center.y - along.y * minHalf * 0.8f};
        arrow.rotation = node.rotationZ + deg - 90;
        const float lean = std::max(0.0f, dir.x * along.x + dir.y * along.y);
        arrow.color = Color(1, 1, 1, (0.45f + 0.5f * lean) * k);
        arrow.shade = 0;
        canvas.Draw(arrow);
      }
      return;
    }
    if (IsJoystickKnob(obj)) {
      // A glossy white knob on its own shadow, with a soft inner ring.
      const float k = c.a / std::max(0.01f, img.color().a);
      Quad2D shadow = q;
      shadow.shape = Shape2D::Circle;
      shadow.center.y += minHalf * 0.14f;
      shadow.softness = minHalf * 0.16f;
      shadow.color = Color(0, 0, 0, 0.3f * k);
      canvas.Draw(shadow);
      q.shape = Shape2D::Circle;
      q.color = Color(1, 1, 1, 0.95f * k);
      q.shade = 0.12f;
      canvas.Draw(q);
      Quad2D inner = q;
      inner.shape = Shape2D::Ring;
      inner.half = {q.half.x * 0.66f, q.half.y * 0.66f};
      inner.radius = std::max(1.5f, minHalf * 0.07f);
      inner.color = Color(0.82f, 0.8f, 0.78f, 0.9f * k);
      inner.shade = 0;
      canvas.Draw(inner);
      return;
    }

    if (radial) {
      RadialFill f = img.Radial();
      Vector2 center = xf.Map({r.x + f.center.x * r.width, r.y + f.center.y * r.height});
      q.center = center;
      q.shape = Shape2D::Pie;
      q.a = f.startDegrees * kDeg2Rad;
      q.b = f.sweepDegrees * kDeg2Rad;
      // A pie covers the whole rect from its centre: make the disc big enough to reach corners.
      float reach = 0;
      for (Vector2 corner : {r.Min(), r.Max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
        Vector2 d = xf.Map(corner) - center;
        reach = std::max(reach, d.Magnitude());
      }
      if (name.empty() || Has(name, "circle") || Has(name, "round") || Has(name, "ring")) reach = minHalf;
      q.half = {reach, reach};
      canvas.Draw(q);
      return;
    }

    // The sprite's name picks its picture from the book; a picture that leaves its base shape
    // gets a button's lip here, so every pressable thing looks the same whatever it shows.
    CanvasBrush brush(canvas);
    brush.q = q;
    brush.color = c;
    brush.name = name;
    brush.minHalf = minHalf;
    brush.corner = std::min(minHalf * 0.45f, 24.0f * xf.k.y);
    brush.untinted = Luma(c) > 0.95f;
    brush.onButton = obj.GetComponent<Button>() != nullptr;
    if (name.empty()) {
      q.shape = Shape2D::Rect;
      canvas.Draw(q);
      return;
    }
    const Painted painted = pictures.Draw(brush);
    if (painted == Painted::Done) return;
    q = brush.q;
    if (painted == Painted::NotMine) q.shape = Shape2D::Rect;
    const bool pressable = (brush.onButton || Has(name, "button")) && !idle;
    if (pressable && q.shape == Shape2D::Rect) {
      // Buttons stand on a darker lip over a soft shadow, the way a pressable thing looks on a
      // phone.
      Quad2D shadow = q;
      shadow.center.y += std::max(3.0f, q.half.y * 0.2f);
      shadow.softness = std::max(2.0f, minHalf * 0.16f);
      shadow.color = Color(0, 0, 0, 0.22f * c.a);
      shadow.shade = 0;
      canvas.Draw(shadow);
      Quad2D lip = q;
      lip.center.y += std::max(2.0f, q.half.y * 0.12f);
      lip.color = Scale(c, 0.68f);
      lip.shade = 0;
      canvas.Draw(lip);
      q.shade = 0.14f;
    }
    canvas.Draw(q);
  }

  /// True when `img` is drawn as an opaque square-cornered rectangle over the whole window: its
  /// pixels replace whatever was drawn before them.
  bool CoversWindow(const Image& img, const UiNode& node, const CanvasToPixels& xf, int width, int height) {
    const Color c = img.DrawColor();
    if (c.a < 1.0f || img.type() == ImageType::Filled || node.rotationZ != 0) return false;
    const GameObject& obj = img.gameObject();
    if (obj.GetComponent<Button>() || obj.GetComponent<Joystick>() || IsJoystickKnob(obj)) return false;
    const Rect2D& r = node.drawn;
    const Vector2 a = xf.Map(r.Min()), b = xf.Map(r.Max());
    Quad2D q;
    q.color = c;
    q.center = (a + b) * 0.5f;
    q.half = {std::fabs(b.x - a.x) * 0.5f, std::fabs(b.y - a.y) * 0.5f};
    const std::string name = Lower(img.sprite());
    if (!name.empty()) {
      ShapeOnlyBrush brush;
      brush.q = q;
      brush.color = c;
      brush.name = name;
      brush.minHalf = std::min(q.half.x, q.half.y);
      brush.corner = std::min(brush.minHalf * 0.45f, 24.0f * xf.k.y);
      brush.untinted = Luma(c) > 0.95f;
      const Painted painted = pictures.Draw(brush);
      if (painted == Painted::Done) return false;
      q = brush.q;
      if (painted == Painted::NotMine) q.shape = Shape2D::Rect;
    }
    // A crisp edge fades over half a pixel to each side of it; pixel centres lie half a pixel in
    // from the window's edges, so a rectangle reaching the edges covers every one of them fully.
    return q.shape == Shape2D::Rect && q.radius <= 0 && q.softness <= 0 && q.rotation == 0 &&
           q.color.a >= 1.0f && q.center.x - q.half.x <= 0 &&
           q.center.x + q.half.x >= static_cast<float>(width) && q.center.y - q.half.y <= 0 &&
           q.center.y + q.half.y >= static_cast<float>(height);
  }

  static bool IsJoystickKnob(const GameObject& obj) {
    const Transform* parent = obj.transform().Parent();
    for (int up = 0; parent && up < 2; ++up, parent = parent->Parent()) {
      const Joystick* j = parent->gameObject().GetComponent<Joystick>();
      if (j && j->knob() && &j->knob()->gameObject() == &obj) return true;
    }
    return false;
  }

  // Text ------------------------------------------------------------------------------------------
  /// Lines and runs of a Text in canvas units, kept until its text, size, width or colour change.
  const Layout& LayoutOf(const Text& t, const Rect2D& rect, float pxPerUnit) {
    int basePx = QuantizePx(static_cast<float>(t.fontSize()) * pxPerUnit);
    Color col = t.color();
    std::string sig =
        t.text() + '|' + std::to_string(basePx) + '|' + std::to_string(std::lround(rect.width)) +
        (t.wrap() ? 'w' : 'n') + std::to_string(std::lround(col.r * 255)) + ',' +
        std::to_string(std::lround(col.g * 255)) + ',' + std::to_string(std::lround(col.b * 255));
    Layout& lay = layouts[&t];
    lay.used = frame;
    if (lay.signature == sig) return lay;
    lay.signature = sig;
    lay.lines.assign(1, Line{});
    lay.height = 0;
    const float maxWidth = t.wrap() ? rect.width : 1e9f;
    for (const TextSpan& span : t.Spans()) {
      const int size = span.size > 0 ? span.size : t.fontSize();
      const int px = QuantizePx(static_cast<float>(size) * pxPerUnit);
      const float upp = static_cast<float>(size) / static_cast<float>(px);  // canvas units per pixel
      const float lineH = static_cast<float>(text.LineHeight(px)) * upp;
      ForEachToken(span.text, [&](std::string_view tok) {
        Line* l = &lay.lines.back();
        if (tok == "\n") {
          if (l->height == 0) l->height = lineH;
          lay.lines.emplace_back();
          return;
        }
        // Amounts read "$" and digits: the dollar sign is drawn as a gold medal, the way
        // currency looks everywhere else on the HUD.
        const bool medal = IsAmount(tok);
        if (medal) tok.remove_prefix(1);
        const float medalW = medal ? lineH * kMedalWidth : 0;
        const float w = medalW + static_cast<float>(text.Measure(tok, px, span.bold, span.italic)) * upp;
        if (l->width + w > maxWidth + 0.5f && l->width > 0) {
          if (tok == " ") return;  // a wrap eats the space
          lay.lines.emplace_back();
          l = &lay.lines.back();
        }
        if (medal)
          l->runs.push_back({std::string(), span.color, px, span.bold, span.italic, upp, 0, medalW, true});
        if (!medal && !l->runs.empty() && !l->runs.back().medal && l->runs.back().px == px &&
            l->runs.back().bold == span.bold && l->runs.back().italic == span.italic &&
            l->runs.back().color == span.color) {
          l->runs.back().text.append(tok);
        } else {
          l->runs.push_back({std::string(tok), span.color, px, span.bold, span.italic, upp, 0, 0});
        }
        l->width += w;
        l->height = std::max(l->height, lineH);
      });
    }
    // Whole runs measured again: kerning across characters makes them a little narrower.
    for (Line& l : lay.lines) {
      float x = 0;
      for (Run& r : l.runs) {
        r.x = x;
        if (!r.medal) r.width = static_cast<float>(text.Measure(r.text, r.px, r.bold, r.italic)) * r.upp;
        x += r.width;
      }
      l.width = x;
      if (l.height == 0) l.height = static_cast<float>(t.fontSize()) * 1.2f;
      lay.height += l.height;
    }
    return lay;
  }

  void DrawText(const Text& t, const UiNode& node, const CanvasToPixels& xf) {
    Color dc = t.DrawColor();
    if (dc.a <= 0.002f || t.Spans().empty()) return;
    const float alphaScale = t.color().a > 0 ? dc.a / t.color().a : 0;
    const Rect2D& box = node.layout;
    const Layout& lay = LayoutOf(t, box, xf.k.y);
    const int col = static_cast<int>(t.alignment()) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(t.alignment()) / 3;  // 0 upper, 1 middle, 2 lower
    // A text that does not wrap and is wider than its box shrinks about its alignment point until
    // it fits, so a growing amount never spills out of its badge. It is laid out in a box blown
    // up by the same factor.
    float fit = 1;
    if (!t.wrap()) {
      float widest = 0;
      for (const Line& l : lay.lines) widest = std::max(widest, l.width);
      if (widest > box.width && widest > 0) fit = box.width / widest;
    }
    const Vector2 anchor{box.x + box.width * 0.5f * static_cast<float>(col),
                         box.y + box.height * (1 - 0.5f * static_cast<float>(row))};
    Rect2D rect = box;
    if (fit < 1) {
      rect.width = box.width / fit;
      rect.height = box.height / fit;
      rect.x = anchor.x - (anchor.x - box.x) / fit;
      rect.y = anchor.y - (anchor.y - box.y) / fit;
    }
    float y = row == 0   ? rect.y + rect.height
              : row == 1 ? rect.y + (rect.height + lay.height) * 0.5f
                         : rect.y + lay.height;
    // Layout rect to drawn rect: the node's scale about its pivot.
    const Vector2 k = node.scale;
    const Vector2 o{node.drawn.x - node.layout.x * k.x, node.drawn.y - node.layout.y * k.y};
    auto toScreen = [&](Vector2 p) {
      p = anchor + (p - anchor) * fit;
      return xf.Map({o.x + p.x * k.x, o.y + p.y * k.y});
    };
    for (const Line& l : lay.lines) {
      float x0 = col == 0   ? rect.x
                 : col == 1 ? rect.x + (rect.width - l.width) * 0.5f
                            : rect.x + rect.width - l.width;
      for (const Run& r : l.runs) {
        if (r.medal) {
          // The medal is a little smaller than the line and leaves a gap before the digits.
          const float d = r.width / kMedalWidth * 0.78f;
          const Vector2 mid = toScreen({x0 + r.x + d * 0.5f + r.width * 0.04f, y - l.height * 0.5f});
          const float half = d * 0.5f * fit * std::fabs(k.y * xf.k.y);
          Quad2D cq;
          cq.shape = Shape2D::Medal;
          cq.center = mid;
          cq.half = {half, half};
          cq.color = Color(1.0f, 0.78f, 0.22f, alphaScale * r.color.a);
          Quad2D rim = cq;  // a dark edge so it reads on light and busy backgrounds alike
          rim.shape = Shape2D::Circle;
          rim.half = {half + std::max(1.0f, half * 0.1f), half + std::max(1.0f, half * 0.1f)};
          rim.color = Color(0.27f, 0.16f, 0.1f, 0.6f * cq.color.a);
          canvas.Draw(rim);
          canvas.Draw(cq);
          continue;
        }
        const TextTexture* tex = text.Get(r.text, r.px, r.bold, 0, r.italic);
        if (!tex) continue;
        const float w = static_cast<float>(tex->width) * r.upp, h = static_cast<float>(tex->height) * r.upp;
        const float top = y - (l.height - h) * 0.5f;
        Vector2 a = toScreen({x0 + r.x, top - h}), b = toScreen({x0 + r.x + w, top});
        Quad2D q;
        q.shape = Shape2D::Texture;
        q.center = (a + b) * 0.5f;
        q.half = {std::fabs(b.x - a.x) * 0.5f, std::fabs(b.y - a.y) * 0.5f};
        q.rotation = node.rotationZ;
        Color c = r.color;
        c.a *= alphaScale;
        if (Luma(c) > 0.62f) {
          // Light captions over a busy world get a dark rim so they read anywhere.
          const int outline = std::max(1, r.px / 12);
          if (const TextTexture* ot = text.Get(r.text, r.px, r.bold, outline, r.italic)) {
            const float s = q.half.x / (static_cast<float>(tex->width) * 0.5f);  // screen px per texture px
            Quad2D oq = q;
            oq.texture = ot->texture;
            oq.half = {static_cast<float>(ot->width) * 0.5f * s, static_cast<float>(ot->height) * 0.5f * s};
            oq.center.y += std::max(1.0f, static_cast<float>(outline) * 0.5f) * s;
            oq.color = Color(0.27f, 0.16f, 0.1f, c.a * 0.85f);
            canvas.Draw(oq);
          }
        }
        q.texture = tex->texture;
        q.color = c;
        canvas.Draw(q);
      }
      y -= l.height;
    }
  }

  /// A one-line caption centred at `centre` (window pixels), `px` high.
  void Label(const std::string& str, Vector2 centre, int px, Color c, bool bold = false) {
    const TextTexture* tex = text.Get(str, px, bold);
    if (!tex) return;
    Quad2D q;
    q.shape = Shape2D::Texture;
    q.texture = tex->texture;
    q.center = centre;
    q.half = {static_cast<float>(tex->width) * 0.5f, static_cast<float>(tex->height) * 0.5f};
    q.color = c;
    canvas.Draw(q);
  }

  void DrawCanvas(const Canvas& cv, const CanvasToPixels& xf) {
    cv.Walk([&](const UiNode& node) {
      GameObject* obj = node.object;
      if (auto* img = obj->GetComponent<Image>(); img && img->enabled()) DrawImage(*img, node, xf);
      if (auto* txt = obj->GetComponent<Text>(); txt && txt->enabled()) DrawText(*txt, node, xf);
      if (auto* fx = obj->GetComponent<ParticleBurst>(); fx && fx->enabled() && fx->isPlaying())
        DrawBurst(*fx, node, xf);
    });
  }

  /// A burst on a HUD element: its particles' flight, flat on the canvas around the element.
  void DrawBurst(const ParticleBurst& fx, const UiNode& node, const CanvasToPixels& xf) {
    const float unit = 60.0f * std::fabs(fx.transform().LossyScale().x);  // canvas units per world unit
    if (unit <= 0) return;
    const Vector2 centre = node.drawn.Center();
    const float alpha = CanvasGroup::EffectiveAlpha(fx.gameObject());
    int i = 0;
    for (const ParticleBurst::Particle& p : fx.Particles()) {
      const float t = fx.lifetime > 0 ? math::Clamp01(p.age / fx.lifetime) : 1.0f;
      Vector3 d = p.position - fx.origin();
      Quad2D q;
      q.center = xf.Map({centre.x + d.x * unit, centre.y + d.y * unit});
      float r = fx.size * (1.0f - 0.6f * t) * unit * 0.5f * xf.k.y;
      q.half = {r, r};
      q.shape = (i++ % 3 == 0) ? Shape2D::Star : Shape2D::Circle;
      q.rotation = p.age * 240.0f;
      Color c = fx.color;
      Color e = fx.endColor;
      q.color = Color(math::Lerp(c.r, e.r, t), math::Lerp(c.g, e.g, t), math::Lerp(c.b, e.b, t),
                      math::Lerp(c.a, e.a, t) * alpha);
      canvas.Draw(q);
    }
  }
};

void AdvertCard::CloseButton(int width, int height, float& x, float& y, float& radius) {
  CanvasViewport vp = CanvasViewport::ForWindow({static_cast<float>(width), static_cast<float>(height)});
  Vector2 p = vp.CanvasToScreen({1080 - 110, 1920 - 150});
  x = p.x;
  y = p.y;
  radius = 56 * vp.scale;
}

HudRenderer::HudRenderer() : m(std::make_unique<Impl>()) {}
HudRenderer::~HudRenderer() = default;
int HudRenderer::drawCalls() const {
  return m->canvas.drawCalls();
}

void HudRenderer::SetPictures(PictureBook book) {
  m->pictures = std::move(book);
}

bool HudRenderer::Init(std::string& error, const std::string& programCacheDir) {
  return m->text.Init(error) && m->canvas.Init(error, programCacheDir);
}

void HudRenderer::DrawAdvert(const AdvertCard& card, int width, int height) {
  CanvasViewport vp = CanvasViewport::ForWindow({static_cast<float>(width), static_cast<float>(height)});
  const float k = vp.scale;
  auto at = [&](float x, float y) { return vp.CanvasToScreen({x, y}); };
  Canvas2D& c = m->canvas;
  c.Begin(width, height);
  Quad2D dim;
  dim.center = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  dim.half = dim.center;
  dim.color = Color(0.05f, 0.03f, 0.02f, 0.86f);
  c.Draw(dim);
  // The "video": a warm gradient panel with a play mark in the middle.
  Quad2D video;
  video.center = at(540, 1010);
  video.half = {470 * k, 640 * k};
  video.radius = 40 * k;
  video.color = Color::Hex(card.rewarded ? 0xff9a4d : 0x58a6ff);
  video.shade = 0.35f;
  c.Draw(video);
  Quad2D play;
  play.shape = Shape2D::Triangle;
  play.center = at(560, 1060);
  play.half = {120 * k, 120 * k};
  play.rotation = -90;
  play.color = Color(1, 1, 1, 0.9f);
  c.Draw(play);
  m->Label(card.caption, at(540, 1500), static_cast<int>(64 * k), Color::White(), true);
  // Progress along the bottom of the video, and the seconds left.
  float elapsed = card.length > 0 ? math::Clamp01(1 - card.secondsLeft / card.length) : 1;
  Quad2D track;
  track.center = at(540, 470);
  track.half = {400 * k, 16 * k};
  track.radius = 16 * k;
  track.color = Color(1, 1, 1, 0.35f);
  c.Draw(track);
  Quad2D fill = track;
  fill.half.x = std::max(16 * k, 400 * k * elapsed);
  fill.center.x = track.center.x - track.half.x + fill.half.x;
  fill.color = Color::Hex(0xffe066);
  c.Draw(fill);
  int left = static_cast<int>(std::ceil(std::max(0.0f, card.secondsLeft)));
  Quad2D badge;
  badge.shape = Shape2D::Circle;
  badge.center = at(150, 1770);
  badge.half = {56 * k, 56 * k};
  badge.color = Color(0, 0, 0, 0.5f);
  c.Draw(badge);
  m->Label(std::to_string(left), badge.center, static_cast<int>(56 * k), Color::White(), true);
  float x, y, r;
  AdvertCard::CloseButton(width, height, x, y, r);
  Quad2D close;
  close.shape = Shape2D::Circle;
  close.center = {x, y};
  close.half = {r, r};
  close.color = Color(0, 0, 0, 0.5f);
  c.Draw(close);
  close.shape = Shape2D::Cross;
  close.half = {r * 0.55f, r * 0.55f};
  close.color = Color::White();
  c.Draw(close);
  c.End();
}

bool HudRenderer::CoversWindow(Scene& scene, int width, int height) {
  UiSystem* ui = scene.FindSystem<UiSystem>();
  if (!ui || width <= 0 || height <= 0) return false;
  // The HUD shows only inside its canvas: in a window of another shape the margins show the world.
  const CanvasViewport vp =
      CanvasViewport::ForWindow({static_cast<float>(width), static_cast<float>(height)});
  const Vector2 end = vp.offset + Vector2{Canvas::kReferenceWidth, Canvas::kReferenceHeight} * vp.scale;
  if (vp.offset.x > 0 || vp.offset.y > 0 || end.x < static_cast<float>(width) ||
      end.y < static_cast<float>(height))
    return false;
  const CanvasToPixels screen = ScreenPixels(vp, height);
  bool covered = false;
  for (Canvas* c : ui->CanvasesInDrawOrder()) {
    if (covered) break;
    if (!c->isActiveAndEnabled() || c->worldSpace()) continue;
    c->Walk([&](const UiNode& node) {
      if (covered) return;
      const Image* img = node.object->GetComponent<Image>();
      covered = img && img->enabled() && m->CoversWindow(*img, node, screen, width, height);
    });
  }
  return covered;
}

void HudRenderer::Draw(Scene& scene, const CameraView& cam, int width, int height, bool worldHidden) {
  ++m->frame;
  UiSystem* ui = scene.FindSystem<UiSystem>();
  m->canvas.Begin(width, height);
  if (ui) {
    std::vector<Canvas*> canvases = ui->CanvasesInDrawOrder();
    // World-space cards first, far to near, then the HUD over them.
    Vector3 fwd = cam.rotation * Vector3::Forward();
    std::vector<std::pair<float, Canvas*>> world;
    for (Canvas* c : canvases) {
      if (worldHidden || !c->isActiveAndEnabled() || !c->worldSpace()) continue;
      float depth = Vector3::Dot(c->transform().Position() - cam.position, fwd);
      if (depth > cam.nearClip) world.push_back({depth, c});
    }
    std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first > b.first; });
    float focal = static_cast<float>(height) * 0.5f * cam.projection.At(1, 1);
    for (auto& [depth, c] : world) {
      Vector3 p = c->transform().Position();
      float in[4] = {p.x, p.y, p.z, 1}, out[4];
      cam.viewProjection.Transform4(in, out);
      if (out[3] <= 0) continue;
      Vector2 centre{(out[0] / out[3] * 0.5f + 0.5f) * static_cast<float>(width),
                     (0.5f - out[1] / out[3] * 0.5f) * static_cast<float>(height)};
      Vector3 lossy = c->transform().LossyScale();
      float pxPerWorld = focal / depth;
      CanvasToPixels xf;
      xf.k = {c->worldUnitsPerPixel() * lossy.x * pxPerWorld, c->worldUnitsPerPixel() * lossy.y * pxPerWorld};
      Vector2 s = c->size();
      // A sign whose station is off screen is not drawn at all rather than cut by the edge.
      if (centre.x < 0 || centre.x > static_cast<float>(width) || centre.y < 0 ||
          centre.y > static_cast<float>(height))
        continue;
      // Far down the view a station's caption would come out a few pixels tall: the sign grows
      // about its anchor until its smallest caption is readable on a phone-sized window.
      const float smallest = SmallestCaption(*c) * xf.k.y;
      if (smallest > 0 && smallest < kMinWorldCaptionPx) xf.k = xf.k * (kMinWorldCaptionPx / smallest);
      // WorldOffset(p) = (p - pivot * size) * unitsPerPixel * scale, drawn along camera right / up.
      xf.origin = {centre.x - xf.k.x * c->pivot().x * s.x, centre.y + xf.k.y * c->pivot().y * s.y};
      // Near the edge of the screen the whole sign slides in rather than being cut.
      xf.origin.x += Inside(xf.origin.x, xf.k.x * s.x, static_cast<float>(width));
      xf.origin.y += Inside(xf.origin.y - xf.k.y * s.y, xf.k.y * s.y, static_cast<float>(height));
      m->DrawCanvas(*c, xf);
    }
    CanvasViewport vp = CanvasViewport::ForWindow({static_cast<float>(width), static_cast<float>(height)});
    const CanvasToPixels screen = ScreenPixels(vp, height);
    // The HUD parks elements just outside its portrait canvas (panels waiting to slide in, a
    // speaker's portrait); in a window of another shape those margins are in view, so the HUD
    // shows only inside its canvas.
    m->canvas.SetClip(vp.offset,
                      vp.offset + Vector2{Canvas::kReferenceWidth, Canvas::kReferenceHeight} * vp.scale);
    for (Canvas* c : canvases)
      if (c->isActiveAndEnabled() && !c->worldSpace()) m->DrawCanvas(*c, screen);
    m->canvas.ClearClip();
  }
  m->canvas.End();
  m->text.Trim();
  if (m->frame % 600 == 0)
    std::erase_if(m->layouts, [&](const auto& kv) { return m->frame - kv.second.used > 600; });
}
