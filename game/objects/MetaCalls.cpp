#include "game/objects/MetaCalls.h"

#include "game/core/GameData.h"
#include "game/core/GameManager.h"

namespace {
const GameData* Record(const GameData* data) {
  if (data) return data;
  return GameManager::Instance ? GameManager::Instance->Data : nullptr;
}
}  // namespace

namespace MetaCalls {

bool TutorialDone(const GameData* data) {
  const GameData* d = Record(data);
  return d && d->IS_Demo;
}

// The tutorial component is not part of this build yet: nothing waits for a step.
bool TutorialWaiting(const GameData* data) { return !TutorialDone(data) && false; }

void TutorialAdvance(const GameData* data) {
  if (!TutorialWaiting(data)) return;
}

void ClearTutorialLine() {}

int MissionKind() {
  GameManager* gm = GameManager::Instance;
  return gm && gm->Hooks.Target_ID ? gm->Hooks.Target_ID() : 0;
}

void ReportMission(int kind) {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->Hooks.Set_Target_Data) gm->Hooks.Set_Target_Data(kind);
}

void AddMissionCoins(int /*coins*/) {}

}  // namespace MetaCalls
