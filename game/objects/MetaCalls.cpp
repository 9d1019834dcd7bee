/*
 * Looks up the tutorial and the mission panel afresh on each call, so an absent one gives false, 0
 * or no action. Mission kind and reports go to the game manager's hooks when these are set and to
 * Target_UI otherwise, while mission coins go straight to Target_UI.
 */
#include "game/objects/MetaCalls.h"

#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"

namespace {
const GameData* Record(const GameData* data) {
  if (data) return data;
  return GameManager::Instance ? GameManager::Instance->Data : nullptr;
}

DemoGame* Tutorial() {
  return GameManager::Instance ? GameManager::Instance->Demo : nullptr;
}
}  // namespace

namespace MetaCalls {

// Without a record the tutorial counts as not completed.
bool TutorialDone(const GameData* data) {
  const GameData* d = Record(data);
  return d && d->IS_Demo;
}

bool TutorialWaiting(const GameData* data) {
  DemoGame* demo = Tutorial();
  return demo && !TutorialDone(data) && demo->IS_Call;
}

// TutorialWaiting is true only when the tutorial exists, so the pointer needs no check of its own
// here.
void TutorialStep(DemoEvent event, const GameData* data) {
  if (TutorialWaiting(data)) Tutorial()->Demo_Event(event);
}

void ClearTutorialLine() {
  if (DemoGame* demo = Tutorial()) demo->Is_Line = false;
}

int MissionKind() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->Hooks.Target_ID) return gm->Hooks.Target_ID();
  return Target_UI::Instance ? Target_UI::Instance->Target_ID : 0;
}

void ReportMission(int kind) {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->Hooks.Set_Target_Data)
    gm->Hooks.Set_Target_Data(kind);
  else if (Target_UI::Instance)
    Target_UI::Instance->Set_Target_Data(kind);
}

void AddMissionCoins(int coins) {
  if (Target_UI::Instance) Target_UI::Instance->Last_Money += coins;
}

}  // namespace MetaCalls
