#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void UiRect::SetStretch() {
  m_anchorMin = {0, 0};
  m_anchorMax = {1, 1};
  m_sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

Vector2 UiRect::anchoredPosition() const {
  const Vector3 p = transform().LocalPosition();
  return {p.x, p.y};
}

void UiRect::SetAnchoredPosition(Vector2 p) {
  const Vector3 old = transform().LocalPosition();
  transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect2D UiRect::LayoutIn(const Rect2D& parent) const {
  const Vector2 aMin{parent.x + m_anchorMin.x * parent.width, parent.y + m_anchorMin.y * parent.height};
  const Vector2 aMax{parent.x + m_anchorMax.x * parent.width, parent.y + m_anchorMax.y * parent.height};
  const Vector2 size = aMax - aMin + m_sizeDelta;
  const Vector2 ref{math::Lerp(aMin.x, aMax.x, m_pivot.x), math::Lerp(aMin.y, aMax.y, m_pivot.y)};
  const Vector2 pivotPos = ref + anchoredPosition();
  return {pivotPos.x - m_pivot.x * size.x, pivotPos.y - m_pivot.y * size.y, size.x, size.y};
}

Rect2D UiRect::Rect() const {
  return LayoutRectOf(gameObject());
}

Canvas* UiRect::GetCanvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

Rect2D LayoutRectOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->CanvasRect();
  const Transform* parent = object.transform().Parent();
  const Rect2D parentRect = parent ? LayoutRectOf(parent->gameObject())
                                   : Rect2D{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  if (const UiRect* r = object.GetComponent<UiRect>()) return r->LayoutIn(parentRect);
  return parentRect;
}
