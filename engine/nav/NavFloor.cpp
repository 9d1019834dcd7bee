#include "engine/nav/NavFloor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

NavBox NavFloor::WorldBox() const {
  const Transform& t = transform();
  const Vector3 s = t.LossyScale();
  return NavBox{
      t.TransformPoint(center),
      {std::fabs(size.x * s.x), size.y <= 0 ? size.y : std::fabs(size.y * s.y), std::fabs(size.z * s.z)},
      t.EulerAngles().y};
}

void NavFloor::OnEnable() {
  scene().System<NavWorld>().SourceChanged(this, true);
}

void NavFloor::OnDisable() {
  if (NavWorld* w = scene().FindSystem<NavWorld>()) w->SourceChanged(this, false);
}
