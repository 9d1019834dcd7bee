// The few calls the customer loop makes into the game manager's record, the tutorial and the
// mission panel, in one place. Each is skipped while its target is absent, so pets, owners and
// beds work the same in a scene without the meta layer.
#pragma once

#include "game/meta/DemoTexts.h"

class GameData;

namespace CustomerCalls {

/// The record handed in, else the game manager's; nullptr without either.
GameData* Record(GameData* data = nullptr);
/// The record's IS_Demo (the tutorial is finished); false without a record.
bool TutorialDone(GameData* data = nullptr);
/// The tutorial is running and waits for the player's next step.
bool TutorialWaiting(GameData* data = nullptr);
/// Reports what the player just did to a running tutorial, which ends its step when it waits for
/// that event.
void TutorialAdvance(DemoEvent event, GameData* data = nullptr);
/// Clears the tutorial's guide line (once the player carries nothing).
void ClearTutorialLine();
/// Shows the tutorial's waiting hint (while a served pet eats).
void Waiting_TextOpen();
/// Reports an event of that mission kind (1 pet served, 2 bed bought).
void ReportMission(int kind);
/// One-shot sound and haptic through the game manager.
void Sound(int clip);
void Vibrate(int level);

}  // namespace CustomerCalls
