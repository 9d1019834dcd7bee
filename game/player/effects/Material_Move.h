// Scrolling texture (a conveyor, a flowing sign): every frame the main texture offset becomes
// (-t * scrollSpeed, 0), t the game time in seconds. Our models carry no texture yet, so the
// offset is kept here for the renderer to read from `Mat`'s owner.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Model;

class Material_Move : public Component {
 public:
  void Update() override;

  /// The model whose material scrolls (scene reference; may be left unset).
  Model* Mat = nullptr;
  /// Texture widths per second, toward -u.
  float scrollSpeed = 0.5f;
  /// Main texture offset in texture units, unwrapped; set every frame.
  Vector2 offset{};
};
