/*
 * Answers how the groups on an object and its ancestors combine for that object. The three static
 * queries share one upward walk and differ only in how they fold each group in, starting from 1 or
 * true, so an object with no groups is opaque and enabled.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

void CanvasGroup::SetAlpha(float a) {
  m_alpha = math::Clamp01(a);
}

namespace {
// Calls fn on each enabled group from `object` upwards until a group that ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn fn) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    // A disabled group is stepped over entirely, so its ignoreParentGroups flag does not end the
    // walk either.
    if (!g || !g->enabled()) continue;
    fn(*g);
    // Tested after fn, so the group that cuts off its parents still counts itself.
    if (g->ignoreParentGroups()) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool b = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { b = b && g.interactable(); });
  return b;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool b = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { b = b && g.blocksRaycasts(); });
  return b;
}
