/*
 * Recomputes each sideways position from height and time, so repeated calls in one frame don't
 * accumulate; null entries are skipped.
 */
#include "game/player/effects/SatckManger.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/CarryStackLayout.h"

void SatckManger::Draw_R() {
  const float t = Time::time();
  for (Transform* tr : Stack_R) {
    if (!tr) continue;
    Vector3 p = tr->LocalPosition();
    p.x = CarryStackLayout::SwayWave{amplitude, frequency, movementSpeed, Is_Left}.OffsetAt(p.y, t);
    tr->SetLocalPosition(p);
  }
}
