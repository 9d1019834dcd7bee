/*
 * Checks the marker against the tutorial's current step on each late update, and also hides it
 * when no unfinished tutorial is active.
 */
#include "game/meta/DemoMarker.h"

#include "engine/core/GameObject.h"
#include "game/meta/DemoGame.h"

bool DemoMarker::IsCurrent(const DemoGame* demo, const GameObject& marker) {
  if (!demo || !demo->isActiveAndEnabled() || demo->Done()) return false;
  const int step = demo->CurrentStep();
  // Compared by address, so an object listed for consecutive steps stays shown across them.
  return step >= 0 && step < static_cast<int>(demo->DemoObject.size()) && demo->DemoObject[step] == &marker;
}

void DemoMarker::LateUpdate() {
  if (!IsCurrent(Demo, gameObject())) gameObject().SetActive(false);
}
