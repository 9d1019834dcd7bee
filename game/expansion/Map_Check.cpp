#include "game/expansion/Map_Check.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void Map_Check::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player") && Current_Map) *Current_Map = Map_No;
}
