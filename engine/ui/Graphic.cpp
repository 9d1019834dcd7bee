/*
 * Combines a graphic's own colour with its Button's disabled tint and the group fade, recomputed
 * on each call and never stored.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

Color Graphic::DrawColor() const {
  Color c = m_color;
  if (const Button* b = gameObject().GetComponent<Button>(); b && !b->IsInteractable()) {
    const Color t = b->disabledTint();
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}
