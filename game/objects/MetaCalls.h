// The few calls supplies and stations make into the tutorial and the mission panel. They go
// through the scene-wide single instances and are skipped while those are absent, so a station
// works the same in a scene without the meta layer (tests, tools).
#pragma once

#include "game/meta/DemoTexts.h"

class GameData;

namespace MetaCalls {

/// The record's IS_Demo (tutorial completed); the game manager's record when `data` is null.
bool TutorialDone(const GameData* data = nullptr);
/// The tutorial is running and waits for the player's next step (its IS_Call).
bool TutorialWaiting(const GameData* data = nullptr);
/// Reports a station event to a running tutorial that waits for the player; it ends the step
/// when the step waits for this event. Otherwise nothing.
void TutorialStep(DemoEvent event, const GameData* data = nullptr);
/// Clears the tutorial's guide line (Is_Line).
void ClearTutorialLine();

/// Kind of the active mission (Target_ID), 0 without a mission panel.
int MissionKind();
/// Reports an event of that kind to the mission panel (Set_Target_Data).
void ReportMission(int kind);
/// Adds coins to a coin mission's own total (Last_Money); nothing without a mission panel.
void AddMissionCoins(int coins);

}  // namespace MetaCalls
