/*
 * Acts when a collider tagged Player leaves; the HUD and the outside copy are written
 * independently, so either may be absent.
 */
#include "game/expansion/Map_Check.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/expansion/UiManager.h"

void Map_Check::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (UiManager::Instance) UiManager::Instance->Current_Map = Map_No;
  if (Current_Map) *Current_Map = Map_No;
}
