/*
 * Runs the door as two routines, Door_Opening handing over to Door_Closing, with Is_Open held from
 * the first swing to the end of the last so that no second opening starts in between.
 */
#include "game/expansion/Door_Open.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/PrefKeys.h"

void Door_Open::OnTriggerEnter(Collider& other) {
  Approach(other);
}

void Door_Open::OnTriggerStay(Collider& other) {
  Approach(other);
}

void Door_Open::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Is_Trigger = true;
}

void Door_Open::Approach(Collider& other) {
  if (other.gameObject().CompareTag("Player") && !Is_Open) StartRoutine(Door_Opening());
}

void Door_Open::Swing(float rightZ, float leftZ) {
  if (Right_Door) Tween::LocalMoveZ(*Right_Door, rightZ, kSwingSeconds).SetEase(Ease::Linear);
  if (Left_Door) Tween::LocalMoveZ(*Left_Door, leftZ, kSwingSeconds).SetEase(Ease::Linear);
}

Routine Door_Open::Door_Opening() {
  if (PlayerPrefs::GetInt(PrefKeys::Seconde_Map_Open) != PrefKeys::kDone) co_return;
  // Cleared first, so an exit from an earlier visit cannot shut the door. An exit during the
  // opening pause is kept, and the closing wait then ends at once.
  Is_Trigger = false;
  Is_Open = true;
  Swing(kRightOpenZ, kLeftOpenZ);
  co_await Wait(kSwingPause);
  StartRoutine(Door_Closing());
}

Routine Door_Open::Door_Closing() {
  co_await Until([this] { return Is_Trigger; });
  Swing(kRightShutZ, kLeftShutZ);
  co_await Wait(kSwingPause);
  Is_Open = false;
}
