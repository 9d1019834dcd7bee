// Decorative car on a loop past the shop: it waits, drives straight along its forward axis until
// its trigger meets an "End_Point", jumps back to where it started and waits again. A car set to
// wait 2 s waits 2 s the first time and 4 s every later time. Its object needs a trigger collider
// and a Rigidbody so that the moving trigger meets the end point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class Car_Move : public Component {
 public:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  bool IsCarMove = false;
  /// World units per second.
  int Speed = 0;
  /// Seconds parked before a drive.
  float Wait_time = 0;
  /// World position taken at start; where the car returns to.
  Vector3 Start_Pos{};

 private:
  Routine WaitThenDrive();
};
