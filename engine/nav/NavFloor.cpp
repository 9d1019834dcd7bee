/*
 * Keeps the NavWorld's list of floors current; the box itself is worked out only when a bake asks
 * for it.
 */
#include "engine/nav/NavFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

NavBox NavFloor::WorldBox() const {
  return NavWorld::BoxOnObject(transform(), center, size);
}

void NavFloor::OnEnable() {
  scene().System<NavWorld>().SourceChanged(this, true);
}

// With no NavWorld in the scene there is no list to leave.
void NavFloor::OnDisable() {
  if (NavWorld* w = scene().FindSystem<NavWorld>()) w->SourceChanged(this, false);
}
