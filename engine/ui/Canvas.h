// Root of a tree of UI elements. A screen-space canvas is the 1080 x 1920 portrait reference
// canvas that UiSystem scales into the window; a world-space canvas hangs at a scene object (price
// signs, bubbles) and is drawn as a billboard there.
//
// How a renderer finds everything:
//   - UiSystem::CanvasesInDrawOrder() lists the canvases, first drawn first.
//   - A canvas's elements are components (Image, Text, Slider's and Joystick's images, ...) on the
//     canvas's own object and the objects below it. Canvas::Walk visits them in draw order: the
//     hierarchy depth first, parent before children, children in sibling order; later draws on top.
//     Walk skips inactive objects and their subtrees, and the subtree of a nested Canvas (a nested
//     canvas is a canvas of its own in UiSystem's list).
//   - Each visited node carries its drawn rect (canvas units, bottom-left origin, scales applied),
//     accumulated scale and z rotation, and the effective CanvasGroup alpha; Graphic::DrawColor
//     gives the final colour of an Image or Text.
//   - Disabled components are not drawn (Graphic::enabled()); a disabled Canvas draws nothing.
//   - World-space canvas: canvas point p lies at the object's world position plus
//     WorldOffset(p).x along the camera's right and WorldOffset(p).y along its up (billboard), or
//     along the object's own right/up when billboard() is false.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

/// One element as Canvas::Walk sees it. Pointers stay valid for the whole run.
struct UiNode {
  GameObject* object = nullptr;
  UiRect* rect = nullptr;  // nullptr for a plain container (it covers its parent)
  Rect2D layout;           // UiRect::Rect(): no scale applied
  Rect2D drawn;            // after every local scale from the canvas down, each about its pivot
  Vector2 scale{1, 1};     // accumulated local scale (a renderer scales font sizes by scale.y)
  float rotationZ = 0;     // accumulated local z rotation, degrees counter-clockwise
  float alpha = 1;         // product of the CanvasGroup alphas above and on this object
  bool interactable = true;
  bool blocksRaycasts = true;
  int depth = 0;  // 0 for the canvas object itself
};

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  CanvasRenderMode renderMode() const { return m_mode; }
  void SetRenderMode(CanvasRenderMode mode) { m_mode = mode; }
  bool worldSpace() const { return m_mode == CanvasRenderMode::WorldSpace; }

  /// Canvases draw in ascending sorting order; equal orders draw in registration order (the order
  /// their objects first became active). Taps go to the highest first.
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  /// Size in canvas units: always 1080 x 1920 for screen space; set per world-space canvas.
  Vector2 size() const;
  void SetSize(Vector2 size) { m_worldSize = size; }
  Rect2D CanvasRect() const {
    const Vector2 s = size();
    return {0, 0, s.x, s.y};
  }

  // World space only ---------------------------------------------------------------------------
  /// World units per canvas unit (before the object's own scale).
  float worldUnitsPerPixel() const { return m_unitsPerPixel; }
  void SetWorldUnitsPerPixel(float u) { m_unitsPerPixel = u; }
  /// The canvas point (as a fraction of its size) that sits at the object's position.
  Vector2 pivot() const { return m_pivot; }
  void SetPivot(Vector2 p) { m_pivot = p; }
  bool billboard() const { return m_billboard; }
  void SetBillboard(bool b) { m_billboard = b; }
  /// Offset of canvas point `p` from the object's world position, in world units along the
  /// drawing plane's right and up axes; includes the object's lossy scale (x, y).
  Vector2 WorldOffset(Vector2 p) const;

  /// Visits the active elements of this canvas in draw order (see the file comment).
  void Walk(const std::function<void(const UiNode&)>& visit) const;

  void Awake() override;

 private:
  CanvasRenderMode m_mode = CanvasRenderMode::ScreenSpace;
  int m_sortingOrder = 0;
  Vector2 m_worldSize{100, 100};
  float m_unitsPerPixel = 0.01f;
  Vector2 m_pivot{0.5f, 0.5f};
  bool m_billboard = true;
};
