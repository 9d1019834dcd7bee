// Gift pile. It borrows the first pool notes by index without checking that they are free, as the
// game always did: the pile is collected once, early, while the pool is idle.
#include "game/objects/Gift_Cash.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/objects/Object_Disable.h"
#include "game/objects/PaymentPass.h"
#include "game/player/PlayerData.h"

void Gift_Cash::Start() {
  if (Arrow)
    m_arrow = Tween::LocalMoveY(*Arrow, Arrow->LocalPosition().y + kArrowRise, kArrowSeconds)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo);
}

// The trigger only starts the routine; IS_Move keeps a second entry from starting another while
// the player stays inside.
void Gift_Cash::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || IS_Move) return;
  auto* player = other.gameObject().GetComponent<PlayerData>();
  if (!player) return;
  IS_Move = true;
  StartRoutine(Pickup(player));
}

void Gift_Cash::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) IS_Move = false;
}

Routine Gift_Cash::Pickup(PlayerData* player) {
  const std::vector<GameObject*>& pool = PaymentPass::NotePool();
  std::vector<GameObject*> flying;
  // The shorter list ends the loop. An unset gift also leaves the pool note of the same index
  // unused, so gift 3 is paired with note 3 whatever came before.
  for (std::size_t i = 0; i < Money.size() && i < pool.size(); ++i) {
    Transform* gift = Money[i];
    if (!gift) continue;
    GameObject* note = pool[i];
    note->transform().SetLocalScale(gift->LocalScale());
    note->transform().SetPosition(gift->Position());
    note->transform().SetRotation(gift->Rotation());
    note->SetActive(true);
    gift->gameObject().SetActive(false);
    flying.push_back(note);
  }
  // Taken once, before the hold: the notes fly to where the player stood at this moment and do not
  // follow.
  const Vector3 target = player->MoneyPoint ? player->MoneyPoint->Position() : player->transform().Position();
  co_await Wait(kHoldSeconds);

  GameManager* gm = GameManager::Instance;
  for (GameObject* note : flying) {
    Log::Debug("Move_Money");
    Tween::Move(note->transform(), target, kFlySeconds).SetEase(Ease::Linear);
    Tween::Scale(note->transform(), Vector3::Zero(), kFlySeconds).SetEase(Ease::Linear);
    // The note is freed after 0.5 s, well past its 0.1 s flight; until then it stays active at
    // zero scale, and so unseen but taken. SendNote sets the scale again when the pool reuses it.
    if (auto* d = note->GetComponent<Object_Disable>())
      d->Set_Disable();
    else
      Log::Warning("gift note '", note->name(), "' has no Object_Disable to free it");
    if (gm) gm->Vibration(0);
    // Shorter than the 0.1 s flight, so flights overlap: the second note leaves at 0.03 s, and the
    // first note's 9 coins are added then, before it arrives.
    co_await Wait(kNoteGap);
    player->Sound_play(3);
    if (gm) gm->MoneyAdd(kCoinsPerNote);
  }
  // With the last note's 0.03 s gap this makes 0.11 s, just enough for its 0.1 s flight to end
  // before the pile goes.
  co_await Wait(kEndDelay);
  GameCalls::TutorialStep(DemoEvent::GiftCashCollected);
  m_arrow.Kill();
  gameObject().SetActive(false);
}
