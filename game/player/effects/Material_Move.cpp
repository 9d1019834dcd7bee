/*
 * Computes the offset from total time, so uneven frames add no drift.
 */
#include "game/player/effects/Material_Move.h"

#include "engine/core/Time.h"

void Material_Move::Update() {
  offset = Vector2{-Time::time() * scrollSpeed, 0};
}
