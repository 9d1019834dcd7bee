// Placement of a UI element inside its parent, the way the scene data describes HUD layout:
// anchors (fractions of the parent rect), a pivot, an anchored position and a size delta.
//
// Units and origin: every rect is in reference-canvas units (a screen-space canvas is 1080 x 1920,
// portrait), origin at the BOTTOM-LEFT corner of the canvas, y pointing up. UiSystem converts
// window pixels (top-left origin) to these units.
//
// The anchored position is the object's Transform local position (x, y; z is ignored), so tweens
// that move an element's local or world position move it on the canvas as well. The Transform's
// local scale (x, y) scales the element and its children about its pivot (press pulses, pop-ups);
// it does not change Rect(), only the drawn rect that Canvas::Walk reports. Local rotation about z
// is passed to the renderer; hit tests ignore rotation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// An axis-aligned rectangle in canvas units: (x, y) is its bottom-left corner.
struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included, so a tap on the border of two buttons goes to the topmost one.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect2D&) const = default;
};

class Canvas;

class UiRect : public Component {
 public:
  Vector2 anchorMin() const { return m_anchorMin; }
  Vector2 anchorMax() const { return m_anchorMax; }
  void SetAnchorMin(Vector2 a) { m_anchorMin = a; }
  void SetAnchorMax(Vector2 a) { m_anchorMax = a; }
  void SetAnchors(Vector2 min, Vector2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
  }
  /// Anchors at the parent's corners and zero size delta: the element covers its parent.
  void SetStretch();
  /// Pivot as a fraction of the element's own rect; (0.5, 0.5) is its centre.
  Vector2 pivot() const { return m_pivot; }
  void SetPivot(Vector2 p) { m_pivot = p; }
  /// Size beyond the anchor span (the plain size when both anchors coincide).
  Vector2 sizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vector2 s) { m_sizeDelta = s; }
  /// Offset of the pivot from the anchor reference point; stored in the Transform's local x, y.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  /// This element's rect given its parent's rect (the layout rule on its own).
  Rect2D LayoutIn(const Rect2D& parent) const;
  /// The element's rect in canvas units, from its parents' rects up to the canvas. Objects between
  /// without a UiRect count as covering their parent. Without any Canvas above, the parent rect is
  /// the 1080 x 1920 reference canvas. Scale is not applied (see Canvas::Walk for the drawn rect).
  Rect2D Rect() const;

  /// The canvas this element belongs to (nearest Canvas on this object or above), or nullptr.
  Canvas* GetCanvas() const;

 private:
  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_sizeDelta{100, 100};
};

/// Layout rect of any object under a canvas, UiRect or not (the rule UiRect::Rect documents).
Rect2D LayoutRectOf(const GameObject& object);
