// The double door to the second map. It stays shut until the second map has been revealed
// ("Seconde_Map_Open" holds 123); from then on it swings open when the player walks up and shuts
// again once the player has gone through and left its trigger.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Collider;
class Transform;

class Door_Open : public Component {
 public:
  /// Local z of the two leaves when open and when shut.
  static constexpr float kRightOpenZ = 25;
  static constexpr float kLeftOpenZ = -50;
  static constexpr float kRightShutZ = 0;
  static constexpr float kLeftShutZ = -25;
  /// Seconds of one swing, and the pause after it.
  static constexpr float kSwingSeconds = 0.5f;
  static constexpr float kSwingPause = 0.6f;

  Transform* Right_Door = nullptr;
  Transform* Left_Door = nullptr;
  /// The player has left the trigger since the door last opened.
  bool Is_Trigger = false;
  /// Open or opening (or closing).
  bool Is_Open = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Routine Door_Opening();
  Routine Door_Closing();

 private:
  void Approach(Collider& other);
  void Swing(float rightZ, float leftZ);
};
