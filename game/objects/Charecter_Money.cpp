// Money pile. Coins are added to the record directly note by note and saved once at the end of the
// collection (the coin counter catches up after the frame), as piles always did.
#include "game/objects/Charecter_Money.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Purse.h"
#include "game/core/SaveAndLoad.h"
#include "game/objects/Roteat.h"
#include "game/player/PlayerData.h"

// Pile objects are reused, so each note is brought back to the centre at zero scale before it pops
// again. IS_Call is raised before LayOut starts, which keeps a player already standing there from
// collecting during its delay.
void Charecter_Money::OnEnable() {
  for (Transform* note : Notes()) {
    if (!note) continue;
    note->SetLocalPosition(Vector3::Zero());
    note->SetLocalScale(Vector3::Zero());
    note->SetRotation(Quaternion::Identity());
  }
  IS_Call = true;
  StartRoutine(LayOut());
}

Routine Charecter_Money::LayOut() {
  co_await Wait(kLayOutDelay);
  Random& random = scene().random();
  const bool vip = Is_Vip;
  for (Transform* note : Notes()) {
    if (!note) continue;
    const int x = random.Range(-20, 20);
    const int y = random.Range(-3, 6);
    const int z = random.Range(-20, 20);
    note->gameObject().SetActive(true);
    if (auto* r = note->gameObject().GetComponent<Roteat>())
      r->StartRoutine(r->Ch_Cash(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), vip));
  }
  // Collection is allowed once every note's pop has been started, not when the pops have finished.
  IS_Call = false;
}

Routine Charecter_Money::Move_money_Player(Transform* point) {
  if (IS_Call) co_return;
  IS_Call = true;
  GameManager* gm = GameManager::Instance;
  PlayerData* player = Player;
  if (!player && gm && gm->Player) player = gm->Player->GetComponent<PlayerData>();
  const bool vip = Is_Vip;
  // A copy, because the loop waits between notes and the pile's own list or Is_Vip may change
  // meanwhile.
  const std::vector<Transform*> notes = Notes();
  for (Transform* note : notes) {
    if (!note) continue;
    if (auto* r = note->gameObject().GetComponent<Roteat>(); r && point) r->Move_CashPlayer(*point, vip);
    if (gm && gm->Data) gm->Data->Money = Purse::Added(gm->Data->Money, CoinPrize);
    if (player) player->Sound_play(3);
    if (GameCalls::MissionKind() == TargetKind::CoinsEarned) {
      // Added before the report, so the mission panel finds the new total when the event arrives.
      GameCalls::AddMissionCoins(CoinPrize);
      GameCalls::ReportMission(TargetKind::CoinsEarned);
    }
    co_await Wait(kNoteSeconds);
  }
  if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
  // Hiding frees the pile for reuse, so it comes after the last note and the save. IS_Call stays
  // set until the next LayOut clears it.
  gameObject().SetActive(false);
}
