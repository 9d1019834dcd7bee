/*
 * Passes component requests on to GameManager::Instance, its Demo or Target_UI::Instance, each
 * looked up anew on every call, so a manager that comes or goes is noticed at once. The tutorial
 * calls share Tutorial(), which is null without a manager. Only RecordOrFallback keeps a result,
 * in the caller's own pointer.
 */
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"

namespace GameCalls {

namespace {
DemoGame* Tutorial() {
  return GameManager::Instance ? GameManager::Instance->Demo : nullptr;
}
}  // namespace

GameData* Record(GameData* own) {
  if (own) return own;
  return GameManager::Instance ? GameManager::Instance->Data : nullptr;
}

const GameData* Record(const GameData* own) {
  if (own) return own;
  return GameManager::Instance ? GameManager::Instance->Data : nullptr;
}

GameData& RecordOrFallback(GameData*& own) {
  // The cast picks the overload that returns a non-const record, which can be stored in own.
  if (!own) own = Record(static_cast<GameData*>(nullptr));
  if (!own) {
    // One static record serves every caller that finds no other, so their changes to it are
    // shared. A caller that has taken it stays on it even if a manager appears later.
    static GameData fallback = GameDataDefaults::BuiltIn();
    static bool told = false;
    if (!told) Log::Error("no game-data record in this scene; using a built-in one");
    told = true;
    own = &fallback;
  }
  return *own;
}

bool TutorialDone(const GameData* own) {
  const GameData* d = Record(own);
  return d && d->IS_Demo;
}

bool TutorialWaiting(const GameData* own) {
  DemoGame* demo = Tutorial();
  return demo && demo->IS_Call && !TutorialDone(own);
}

void TutorialStep(DemoEvent event, const GameData* own) {
  // TutorialWaiting() is true only when Tutorial() is not null, so the result is used unchecked.
  if (TutorialWaiting(own)) Tutorial()->Demo_Event(event);
}

void ClearTutorialLine() {
  if (DemoGame* demo = Tutorial()) demo->Is_Line = false;
}

void Waiting_TextOpen() {
  if (DemoGame* demo = Tutorial()) demo->Waiting_TextOpen();
}

int MissionKind() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->Hooks.Target_ID) return gm->Hooks.Target_ID();
  return Target_UI::Instance ? Target_UI::Instance->Target_ID : 0;
}

void ReportMission(int kind) {
  GameManager* gm = GameManager::Instance;
  // The hook replaces the panel rather than adding to it, so an event is reported to one of them,
  // not both.
  if (gm && gm->Hooks.Set_Target_Data)
    gm->Hooks.Set_Target_Data(kind);
  else if (Target_UI::Instance)
    Target_UI::Instance->Set_Target_Data(kind);
  else
    Log::Debug("missions: no mission panel; event ", kind, " not counted");
}

void AddMissionCoins(int coins) {
  if (Target_UI::Instance) Target_UI::Instance->Last_Money += coins;
}

void Sound(int clip) {
  if (GameManager* gm = GameManager::Instance) gm->Sound_call(clip);
}

void Vibrate(int level) {
  if (GameManager* gm = GameManager::Instance) gm->Vibration(level);
}

void Show(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace GameCalls
