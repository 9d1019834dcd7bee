// The bin the player throws carried items into. The player's trigger handling starts the dump
// (PlayerData::MoveDustbin); the bin only swallows each item and sends it home to its counter.
#pragma once

#include "engine/core/Component.h"

class Collider;
class Transform;

class Dustbin : public Component {
 public:
  /// Seconds of an item's last hop into the bin.
  static constexpr float kSwallowSeconds = 0.1f;

  /// The point above the bin where carried items fly first; a child of the bin.
  Transform* Move_Point = nullptr;

  /// The item shrinks to nothing, hops into the bin and goes back to its counter 0.2 s later.
  void Get_Item(Transform& pos);
  /// The collider a dump switches off while it runs (the bin's capsule, else its first collider).
  Collider* BinCollider() const;
};
