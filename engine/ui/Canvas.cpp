/*
 * Walks a canvas's object tree and hands the visitor one UiNode per active object, parents before
 * children. A Frame travels down by value, gathering layout, scale, rotation and group state, so
 * siblings never affect each other. Canvases register with UiSystem on Awake, and WorldOffset
 * converts canvas points to world units.
 */
#include "engine/ui/Canvas.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

Vector2 Canvas::size() const {
  return worldSpace() ? m_worldSize : Vector2{kReferenceWidth, kReferenceHeight};
}

// Measured from the pivot, which maps to zero: on a 100-wide canvas with pivot 0.5, x = 75 gives
// 25 times the unit and lossy scales.
Vector2 Canvas::WorldOffset(Vector2 p) const {
  const Vector2 s = size();
  const Vector3 lossy = transform().LossyScale();
  return {(p.x - m_pivot.x * s.x) * m_unitsPerPixel * lossy.x,
          (p.y - m_pivot.y * s.y) * m_unitsPerPixel * lossy.y};
}

void Canvas::Awake() {
  scene().System<UiSystem>().Register(*this);
}

namespace {

struct Frame {
  Vector2 s{1, 1};  // drawn = layout * s + o
  Vector2 o{0, 0};
  Rect2D layout;
  float rotationZ = 0;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A negative scale swaps the edges, so they are put back in order to keep width and height from
// going negative.
Rect2D Map(const Frame& f, const Rect2D& r) {
  float x0 = r.x * f.s.x + f.o.x, x1 = (r.x + r.width) * f.s.x + f.o.x;
  float y0 = r.y * f.s.y + f.o.y, y1 = (r.y + r.height) * f.s.y + f.o.y;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Brings 350 down to -10, so small opposite tilts of parent and child cancel when summed.
float SignedZ(float deg) {
  return deg > 180 ? deg - 360 : deg;
}

void Visit(GameObject& obj, const Frame& parent, int depth, bool isRoot,
           const std::function<void(const UiNode&)>& visit) {
  if (!obj.activeInHierarchy()) return;
  if (!isRoot && obj.GetComponent<Canvas>()) return;  // a nested canvas draws on its own

  Frame f = parent;
  UiRect* rect = obj.GetComponent<UiRect>();
  Vector2 pivot{0.5f, 0.5f};
  // The root keeps the full canvas rect, and its own scale is left out here because WorldOffset
  // applies it.
  if (!isRoot) {
    if (rect) {
      f.layout = rect->LayoutIn(parent.layout);
      pivot = rect->pivot();
    }
    // Scaling about the pivot: a 100-wide element at 0 with pivot 0.5 and scale 0.8 gets offset 10
    // and is drawn from 10 to 90.
    const Vector3 k = obj.transform().LocalScale();
    const Vector2 p{f.layout.x + pivot.x * f.layout.width, f.layout.y + pivot.y * f.layout.height};
    // drawn = parentMap(P + (q - P) * k): fold the element's own scale into the parent's map.
    f.o = {parent.s.x * p.x * (1 - k.x) + parent.o.x, parent.s.y * p.y * (1 - k.y) + parent.o.y};
    f.s = {parent.s.x * k.x, parent.s.y * k.y};
    // Most elements are unrotated; skip the Euler conversion for them.
    if (obj.transform().LocalRotation() != Quaternion::Identity())
      f.rotationZ += SignedZ(obj.transform().LocalEulerAngles().z);
  }
  // Groups combine downwards, so two nested alphas of 0.5 give 0.25; ignoring parents restarts
  // from this group's own values. The root's group counts too.
  if (const CanvasGroup* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
    if (g->ignoreParentGroups()) {
      f.alpha = g->alpha();
      f.interactable = g->interactable();
      f.blocksRaycasts = g->blocksRaycasts();
    } else {
      f.alpha *= g->alpha();
      f.interactable = f.interactable && g->interactable();
      f.blocksRaycasts = f.blocksRaycasts && g->blocksRaycasts();
    }
  }

  UiNode node;
  node.object = &obj;
  node.rect = rect;
  node.layout = f.layout;
  node.drawn = Map(f, f.layout);
  node.scale = f.s;
  node.rotationZ = f.rotationZ;
  node.alpha = f.alpha;
  node.interactable = f.interactable;
  node.blocksRaycasts = f.blocksRaycasts;
  node.depth = depth;
  visit(node);

  for (Transform* child : obj.transform().Children()) Visit(child->gameObject(), f, depth + 1, false, visit);
}

}  // namespace

void Canvas::Walk(const std::function<void(const UiNode&)>& visit) const {
  Frame root;
  root.layout = CanvasRect();
  Visit(gameObject(), root, 0, true, visit);
}
