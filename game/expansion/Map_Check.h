// The boundary between the two maps: when the player leaves its trigger, the HUD learns which map
// the player is now on (the upgrade and hire panels, the assistants and the bed delivery read it).
#pragma once

#include "engine/core/Component.h"

class Collider;

class Map_Check : public Component {
 public:
  /// The map on the far side of this boundary.
  int Map_No = 1;
  /// A copy of the current map kept outside the HUD (the scene's, for its queries); written as
  /// well when set. The game itself reads the HUD's.
  int* Current_Map = nullptr;

  /// Writes the HUD's Current_Map; skipped while the scene has no HUD.
  void OnTriggerExit(Collider& other) override;
};
