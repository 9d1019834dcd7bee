/*
 * Latches a flag on trigger contact; nothing here clears it.
 */
#include "game/player/effects/Cube.h"

void Cube::OnTriggerEnter(Collider& /*other*/) {
  IS_Coll = true;
}
