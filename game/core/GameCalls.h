// The one way a component reaches across subsystems: the game's record, the tutorial, the mission
// panel, sound and vibration. Every call follows one rule: the game manager's hook when the scene
// set one, else the scene's single instance, else a debug line and nothing; so a pet, a bed or a
// station behaves the same in a scene without the meta layer (tests, tools) as in the shop.
#pragma once

#include "game/meta/DemoTexts.h"
#include "game/meta/TargetData.h"

class GameData;
class GameObject;

namespace GameCalls {

/// `own` when the component was handed a record, else the game manager's; nullptr without either.
GameData* Record(GameData* own = nullptr);
const GameData* Record(const GameData* own);
/// As Record, but never null: without any record, the one built-in fallback record (logged once),
/// cached in `own` so the component keeps using the same one.
GameData& RecordOrFallback(GameData*& own);

/// The record's IS_Demo (the tutorial is finished); false without a record.
bool TutorialDone(const GameData* own = nullptr);
/// The tutorial is running and waits for the player's next step (its IS_Call).
bool TutorialWaiting(const GameData* own = nullptr);
/// Reports what the player just did to a running tutorial that waits for the player; it ends the
/// step when the step waits for this event. Otherwise nothing.
void TutorialStep(DemoEvent event, const GameData* own = nullptr);
/// Clears the tutorial's guide line (Is_Line).
void ClearTutorialLine();
/// Shows the tutorial's waiting hint (while a served pet eats).
void Waiting_TextOpen();

/// Kind of the active mission (Target_ID, a TargetKind), 0 without a mission panel.
int MissionKind();
/// Reports an event of that TargetKind to the mission panel (Set_Target_Data).
void ReportMission(int kind);
/// Adds coins to a coin mission's own total (Last_Money); nothing without a mission panel.
void AddMissionCoins(int coins);

/// One-shot sound and haptic through the game manager.
void Sound(int clip);
void Vibrate(int level);

/// Shows or hides a wired object; an unwired one (null) is left alone.
void Show(GameObject* obj, bool shown);

}  // namespace GameCalls
