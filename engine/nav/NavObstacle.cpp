#include "engine/nav/NavObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

NavBox NavObstacle::WorldBox() const {
  const Transform& t = transform();
  const Vector3 s = t.LossyScale();
  return NavBox{
      t.TransformPoint(center),
      {std::fabs(size.x * s.x), size.y <= 0 ? size.y : std::fabs(size.y * s.y), std::fabs(size.z * s.z)},
      t.EulerAngles().y};
}

void NavObstacle::OnEnable() {
  scene().System<NavWorld>().SourceChanged(this, true);
}

void NavObstacle::OnDisable() {
  if (NavWorld* w = scene().FindSystem<NavWorld>()) w->SourceChanged(this, false);
}
