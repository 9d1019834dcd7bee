/*
 * Turns the object toward the target's heading on the ground, keeping its present rotation when
 * they are less than 0.01 units apart horizontally, where no heading is reliable.
 */
#include "engine/model/PointAt.h"

#include "engine/core/Transform.h"

void PointAt::Aim() {
  if (!target) return;
  Vector3 way = target->Position() - transform().Position();
  way.y = 0;
  if (way.SqrMagnitude() < 1e-4f) return;
  transform().SetRotation(Quaternion::LookRotation(way));
}
