/*
 * Enters the obstacle in the NavWorld's bake sources and takes it out again; either change marks
 * the mesh for baking.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"

// A height of 0 or less passes through unscaled, so it still blocks every level.
NavBox NavObstacle::WorldBox() const {
  return NavWorld::BoxOnObject(transform(), center, size);
}

void NavObstacle::OnEnable() {
  scene().System<NavWorld>().SourceChanged(this, true);
}

void NavObstacle::OnDisable() {
  if (NavWorld* w = scene().FindSystem<NavWorld>()) w->SourceChanged(this, false);
}
