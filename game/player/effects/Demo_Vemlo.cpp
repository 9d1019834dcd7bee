/*
 * Aims afresh each frame from the target's position alone.
 */
#include "game/player/effects/Demo_Vemlo.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void Demo_Vemlo::Update() {
  if (!Cube) return;
  Transform& t = transform();
  t.LookAt(Cube->Position());
  float yaw = t.EulerAngles().y;  // [0, 360)
  // 270 becomes -90, so the clamp treats both sides alike.
  if (yaw >= 180) yaw -= 360;
  yaw = std::clamp(yaw, -kMaxYaw, kMaxYaw);
  t.SetEulerAngles({0, yaw, 0});  // pitch and roll dropped
}
