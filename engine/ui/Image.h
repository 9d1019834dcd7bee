// A picture or a plain coloured quad. `sprite` names the picture; the renderer maps names to its
// own procedural art (an empty name draws the colour alone). A filled image shows only the part
// of itself given by fillAmount, for progress rings and bars.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// A pie slice of a filled radial image: centre as a fraction of the rect, start angle in degrees
/// counter-clockwise from +x, and a signed sweep (negative = clockwise).
struct RadialFill {
  Vector2 center;
  float startDegrees = 0;
  float sweepDegrees = 0;
};

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(std::string sprite) : Graphic(true), m_sprite(std::move(sprite)) {}

  const std::string& sprite() const { return m_sprite; }
  void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
  ImageType type() const { return m_type; }
  void SetType(ImageType t) { m_type = t; }

  // Filled images ------------------------------------------------------------------------------
  FillMethod fillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod m) { m_fillMethod = m; }
  /// Clamped to 0..1.
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float f) { m_fillAmount = math::Clamp01(f); }
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
  /// Radial180: 0 bottom, 1 left, 2 top, 3 right (the edge it turns about).
  /// Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep begins).
  int fillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int o) { m_fillOrigin = o; }
  bool fillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool b) { m_fillClockwise = b; }

  /// The visible part of `rect` for a filled Horizontal or Vertical image; `rect` otherwise.
  Rect2D FilledRect(const Rect2D& rect) const;
  /// The visible slice of a filled radial image (meaningless for other methods).
  RadialFill Radial() const;

 private:
  std::string m_sprite;
  ImageType m_type = ImageType::Simple;
  FillMethod m_fillMethod = FillMethod::Horizontal;
  float m_fillAmount = 1;
  int m_fillOrigin = 0;
  bool m_fillClockwise = true;
};
