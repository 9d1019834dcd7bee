#include "game/player/effects/SatckManger.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SatckManger::Draw_R() {
  const float t = Time::time();
  for (Transform* tr : Stack_R) {
    if (!tr) continue;
    Vector3 p = tr->LocalPosition();
    const float x = amplitude * std::sin(p.y * frequency * 2 * std::numbers::pi_v<float> + t * movementSpeed);
    p.x = Is_Left ? -x : x;
    tr->SetLocalPosition(p);
  }
}
