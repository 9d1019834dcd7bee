// A gift pile placed in the shop with a bobbing arrow above it: walking into it turns its notes
// into pooled payment notes that fly into the player, 9 coins each, and the pile is gone for good.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class Collider;
class PlayerData;
class Transform;

class Gift_Cash : public Component {
 public:
  static constexpr int kCoinsPerNote = 9;
  static constexpr float kArrowRise = 10.0f;
  static constexpr float kArrowSeconds = 0.4f;
  /// The notes show as pool notes for this long before they fly.
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kFlySeconds = 0.1f;
  static constexpr float kNoteGap = 0.03f;
  static constexpr float kEndDelay = 0.08f;

  std::vector<Transform*> Money;
  Transform* Arrow = nullptr;
  /// A pickup has been started by the player being inside.
  bool IS_Move = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Routine Pickup(PlayerData* player);

 private:
  Tween m_arrow;
};
