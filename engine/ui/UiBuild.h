// Small helpers for building UI trees in code: the default panels of the game are laid out by
// hand, and every builder needs the same few steps for an element, a picture and a pressable.
#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace ui_build {

/// A child element anchored at one point of its parent. It is made inactive before any component
/// is added when `active` is false, so hooks such as a popup's advert calls see no enable now.
inline GameObject& Element(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                           Vector2 size, bool active = true) {
  GameObject& o = parent.gameObject().scene().CreateObject(name, &parent);
  o.SetActive(active);
  auto& rect = o.AddComponent<UiRect>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(pos);
  rect.SetSizeDelta(size);
  return o;
}

/// A child stretched over its whole parent (a panel's backdrop), hidden unless `active`.
inline GameObject& FullScreen(Transform& parent, const std::string& name, bool active = false) {
  GameObject& o = parent.gameObject().scene().CreateObject(name, &parent);
  o.SetActive(active);
  o.AddComponent<UiRect>().SetStretch();
  return o;
}

inline Image& Picture(GameObject& o, const char* sprite, Color c = Color::White()) {
  auto& img = o.AddComponent<Image>(sprite);
  img.SetColor(c);
  return img;
}

/// A button with the HUD's press pulse that runs `fn` once the pulse ends.
template <class Fn>
Button& Press(GameObject& o, Fn fn) {
  auto& b = o.AddComponent<Button>();
  ButtonPulse pulse;
  pulse.enabled = true;
  b.SetPulse(pulse);
  b.onClick().AddListener(std::move(fn));
  return b;
}

}  // namespace ui_build
