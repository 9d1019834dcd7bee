// Fades and gates a whole UI subtree at once (pop-up panels, dimmed rows of a list).
// Alpha multiplies down the hierarchy; interactable and blocksRaycasts must hold on every group
// above an element, up to and including the nearest group that ignores its parents.
// A disabled CanvasGroup component has no effect.
#pragma once

#include "engine/core/Component.h"

class CanvasGroup : public Component {
 public:
  /// Clamped to 0..1. Getter and setter let tweens fade a group.
  float alpha() const { return m_alpha; }
  void SetAlpha(float a);
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool b) { m_interactable = b; }
  bool blocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool b) { m_blocksRaycasts = b; }
  bool ignoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool b) { m_ignoreParentGroups = b; }

  /// The alpha an element on `object` is drawn with: the product of the groups on it and above.
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);

 private:
  float m_alpha = 1;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
};
