#include "engine/model/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FollowCamera::LateUpdate() {
  if (!target) return;
  Vector3 goal = target->Position() + offset;
  float k = smoothTime <= 0 ? 1.0f : 1.0f - std::exp(-Time::deltaTime() / smoothTime);
  Vector3 p = Vector3::Lerp(transform().Position(), goal, k);
  transform().SetPosition(p);
  // A fixed angle, not a look at the eased point: the view slides without swaying.
  transform().SetRotation(Quaternion::LookRotation(lookOffset - offset));
}

void FollowCamera::Snap() {
  if (!target) return;
  transform().SetPosition(target->Position() + offset);
  transform().SetRotation(Quaternion::LookRotation(lookOffset - offset));
}
