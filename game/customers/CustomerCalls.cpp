/*
 * Passes customer events on to the game manager and its tutorial, looking both up anew on each
 * call so that either may be absent.
 */
#include "game/customers/CustomerCalls.h"

#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"

namespace CustomerCalls {

GameData* Record(GameData* data) {
  if (data) return data;
  return GameManager::Instance ? GameManager::Instance->Data : nullptr;
}

bool TutorialDone(GameData* data) {
  const GameData* d = Record(data);
  // No record counts as a tutorial not yet finished.
  return d && d->IS_Demo;
}

namespace {
DemoGame* Tutorial() {
  return GameManager::Instance ? GameManager::Instance->Demo : nullptr;
}
}  // namespace

bool TutorialWaiting(GameData* data) {
  DemoGame* demo = Tutorial();
  return demo && demo->IS_Call && !TutorialDone(data);
}

void TutorialAdvance(DemoEvent event, GameData* data) {
  // TutorialWaiting is true only when a tutorial exists, so the pointer needs no second test.
  if (TutorialWaiting(data)) Tutorial()->Demo_Event(event);
}

void ClearTutorialLine() {
  if (DemoGame* demo = Tutorial()) demo->Is_Line = false;
}

void Waiting_TextOpen() {
  if (DemoGame* demo = Tutorial()) demo->Waiting_TextOpen();
}

void ReportMission(int kind) {
  GameManager* gm = GameManager::Instance;
  // The mission hook is optional and is tested before the call.
  if (gm && gm->Hooks.Set_Target_Data) gm->Hooks.Set_Target_Data(kind);
}

void Sound(int clip) {
  if (GameManager* gm = GameManager::Instance) gm->Sound_call(clip);
}

void Vibrate(int level) {
  if (GameManager* gm = GameManager::Instance) gm->Vibration(level);
}

}  // namespace CustomerCalls
