// Supply counter. Payment passes and pick-up passes are timed sequences; a note is charged when it
// lands, so several notes are in flight while a pass runs and the last of them may land after the
// counter has been bought (it is charged all the same, as the completion steps guard themselves
// with "Opne_counter").
#include "game/objects/Counter_Object.h"
#include "game/core/GameCalls.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/ParticleBurst.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/expansion/Workerupdate.h"
#include "game/objects/Object_Disable.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "services/BuyCompleteTool.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/SDKManager.h"

namespace {}  // namespace

GameData& Counter_Object::Record() {
  return GameCalls::RecordOrFallback(Data);
}

// Prize is what is still owed. The first start stores the scene's price and sets the flag; later
// starts load the stored rest instead, so a counter paid in part keeps its progress.
void Counter_Object::Start() {
  const std::string first = PrefKeys::BuyFirst(Map_No, ID);
  if (PlayerPrefs::GetInt(first) != 0) {
    Prize = PlayerPrefs::GetInt(PrefKeys::AssitancePrize(Map_No, ID));
  } else {
    PlayerPrefs::SetInt(PrefKeys::Assistance_LvL(Map_No, ID), 1);
    PlayerPrefs::SetInt(PrefKeys::AssitancePrize(Map_No, ID), Prize);
    PlayerPrefs::SetInt(first, PrefKeys::kDone);
  }
  SetPriceText();
  check_Buy();
}

void Counter_Object::SetPriceText() {
  if (prize_Text) prize_Text->SetText("$" + std::to_string(Prize));
}

// Puts the parts into the bought or unbought state without any of the purchase effects, so a start
// with a bought counter neither reports nor counts it again. Buy_Complited does the same switch
// with effects.
void Counter_Object::check_Buy() {
  if (IsBought()) {
    GameCalls::Show(Prize_Tag, false);
    GameCalls::Show(Lvl_Object, true);
    GameCalls::Show(Table, true);
    if (Assisten) Assisten->gameObject().SetActive(true);
    if (Box_Trriget) {
      Box_Trriget->SetIsTrigger(true);
      Box_Trriget->SetEnabled(true);
    }
  } else {
    if (Assisten) Assisten->gameObject().SetActive(false);
    GameCalls::Show(Prize_Tag, true);
    GameCalls::Show(Lvl_Object, false);
    if (Box_Trriget) {
      Box_Trriget->SetIsTrigger(false);
      Box_Trriget->SetEnabled(false);
    }
    GameCalls::Show(Table, false);
    GameCalls::Show(Next_Table, false);
  }
  SetPriceText();
}

void Counter_Object::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || IsBought() || ISmove) return;
  auto* player = other.gameObject().GetComponent<PlayerData>();
  if (!player) return;
  // Set before the routine starts, because this handler runs again on each physics step while the
  // player stands here. The pass does not clear it at its end, so the player has to step off
  // before another one begins.
  ISmove = true;
  StartRoutine(MoneyGive(player->MoneyPoint, player, &player->Out_money));
}

void Counter_Object::OnTriggerExit(Collider& other) {
  // Only the player stepping off ends its pass: owners and pets walking through the zone would
  // otherwise let the player's next physics step start a second pass beside the running one.
  if (other.gameObject().CompareTag("Player")) ISmove = false;
}

// Makes one walk over the note pool, trying each slot at most once. Notes are only sent here; the
// purse and Prize change in Minus_Prize.
Routine Counter_Object::MoneyGive(Transform* StartPoint, PlayerData* Player,
                                  const std::vector<Transform*>* Path_List) {
  const int P = Prize;
  const NotePlan plan = PaymentPass::Plan(P, Note_Tiers);
  int M = plan.count;
  // Kept in a member because Minus_Prize needs the value of a note later, when it lands.
  price = plan.value;
  const int money = PaymentPass::PlayerMoney();
  if (money < P) {
    M = money / kCoinsPerNoteWhenShort;
    Log::Debug("counter ", ID, ": purse ", money, " below price ", P, ", notes ", M);
  }
  const std::vector<GameObject*>& pool = PaymentPass::NotePool();
  for (std::size_t i = 0; i < pool.size(); ++i) {
    GameObject* note = pool[i];
    // Skipped slots cost no time, as the wait is at the bottom of the loop. Once ISmove drops or
    // the purse is empty, the remaining slots are passed over at once and the routine ends.
    if (!Player || !ISmove || note->activeSelf() || PaymentPass::PlayerMoney() <= 0) continue;
    // A walking player sends nothing, yet the slot is used up and its interval still passes.
    if (M > 0 && !Player->IsMoving()) {
      if (PaymentPass::SendNote(*note, StartPoint, Path_List ? *Path_List : std::vector<Transform*>{},
                                &gameObject()))
        --M;
    }
    Log::Debug("counter ", ID, ": note slot ", i);
    co_await Wait(PaymentPass::kNoteInterval);
  }
}

void Counter_Object::Minus_Prize() {
  const int taken = PaymentPass::ChargeNote(price);
  // Prize falls by what was really taken, not by the nominal note value, and is stored after each
  // note so that quitting midway loses nothing. With 50 owed and 20 taken, 30 is stored and the
  // tag shows $30.
  if (taken > 0) {
    Prize -= taken;
    PlayerPrefs::SetInt(PrefKeys::AssitancePrize(Map_No, ID), Prize);
    SetPriceText();
  }
  if (GameManager::Instance) GameManager::Instance->Vibration(0);
  // Also reached by notes landing after the purchase; the stored key checked in Buy_Complited
  // stops them from completing it twice.
  if (IsBought()) Buy_Complited();
}

void Counter_Object::Buy_Complited() {
  // The stored key makes the completion run once per counter, across restarts too. It is written
  // before the counts are raised below.
  if (!IsBought() || PlayerPrefs::GetInt(PrefKeys::Opne_counter(Map_No, ID)) != 0) return;
  ISmove = false;
  GameCalls::ReportMission(TargetKind::TableBought);
  PlayerPrefs::SetInt(PrefKeys::Opne_counter(Map_No, ID), PrefKeys::kDone);
  if (auto* analytics = FireBaseAnalyticsManager::Instance()) analytics->OpenTable_DataAnalytics(ID);

  GameCalls::Show(Prize_Tag, false);
  if (Lvl_Object) {
    Lvl_Object->SetActive(true);
    if (auto* station = Lvl_Object->GetComponent<Workerupdate>()) station->Is_First = false;
  }
  if (Table) {
    // Set to zero before the table is switched on, so it grows from nothing and is not seen at
    // full size first.
    Table->transform().SetLocalScale(Vector3::Zero());
    Table->SetActive(true);
    Tween::Scale(Table->transform(), Vector3::One(), kTablePopSeconds).SetEase(Ease::OutSine);
  }
  GameManager* gm = GameManager::Instance;
  if (gm) gm->Sound_call(1);
  if (Assisten) Assisten->gameObject().SetActive(true);

  // Only map 2 has a count of its own; every other map number goes to OpneTable.
  if (Map_No == 2)
    Record().OpneTable2 += 1;
  else
    Record().OpneTable += 1;

  if (Box_Trriget) {
    Box_Trriget->SetIsTrigger(true);
    Box_Trriget->SetEnabled(true);
  }
  if (Rebin_Particle) Rebin_Particle->Play();
  StartRoutine(Notice_Open());

  // Saved after the table count has been raised, so the record on disk includes this counter.
  if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
  GameCalls::TutorialStep(DemoEvent::TableBought, Data);
  if (Room2) Room2();
  if (gm) gm->Vibration(2);
  Log::Info("购买成功：", gameObject().name());

  if (BuyCompleteTool::CanPlayBuyCompleteInters())
    if (SDKManager* sdk = SDKManager::Existing()) sdk->ShowInters();
}

Routine Counter_Object::Notice_Open() {
  if (!NoticeItem) co_return;
  // The local pointer keeps the sequence on one object through its waits, even if NoticeItem is
  // changed meanwhile.
  GameObject* notice = NoticeItem;
  co_await Wait(kNoticeDelay);
  notice->transform().SetLocalScale(Vector3::Zero());
  notice->SetActive(true);
  Tween::Scale(notice->transform(), Vector3::One(), kNoticePop).SetEase(Ease::Linear);
  co_await Wait(kNoticeHold);
  Tween::Scale(notice->transform(), Vector3::Zero(), kNoticePop).SetEase(Ease::Linear).OnComplete([notice] {
    notice->SetActive(false);
  });
}

// A slot without an Object_Disable counts as ready as long as it is active; one marked
// Is_playerItem does not.
bool Counter_Object::IsReady(const GameObject* slot) {
  if (!slot || !slot->activeSelf()) return false;
  const auto* item = slot->GetComponent<Object_Disable>();
  return !item || !item->Is_playerItem;
}

int Counter_Object::ReadyCount() const {
  int n = 0;
  for (const GameObject* slot : Table_Object) n += IsReady(slot) ? 1 : 0;
  return n;
}

// Refills one slot per call, the first hidden one in list order; a full table is left as it is.
void Counter_Object::ActiveObject() {
  for (GameObject* slot : Table_Object)
    if (slot && !slot->activeSelf()) {
      slot->SetActive(true);
      return;
    }
}

void Counter_Object::Child_ObjectSet(GameObject& MyChild, Vector3 pos) {
  auto* item = MyChild.GetComponent<Object_Disable>();
  Transform* home = item && item->Parent_Transfrom ? item->Parent_Transfrom : &transform();
  // The parent is set first because the position, rotation and scale that follow are relative to
  // it. An item without its own Parent_Transfrom goes under the counter.
  MyChild.transform().SetParent(home, false);
  MyChild.transform().SetLocalPosition(pos);
  MyChild.transform().SetLocalRotation(Quaternion::Identity());
  MyChild.transform().SetLocalScale(Vector3::One() * Object_Disable::kSlotScale);
}

Routine Counter_Object::Give_ObjectPlayer(PlayerData* Player) {
  Is_True = true;
  // Switched off for the length of the pass and back on at each way out below; a new exit has to
  // restore it too.
  Player->Is_MoneyMove = false;
  for (std::size_t i = 0; i < Table_Object.size(); ++i) {
    // Tested again before each slot, so walking off ends the hand-over between two items.
    if (Player->IsMoving()) {
      Is_True = false;
      Player->Is_MoneyMove = true;
      co_return;
    }
    GameObject* slot = Table_Object[i];
    if (!IsReady(slot)) continue;
    // The tutorial hands over one item at a time, as its reception does pets: a player who still
    // carries one gets no other, however often a nudge starts a new pass.
    if (!GameCalls::TutorialDone(Data) && !Player->Item_list.empty()) break;
    Player->Take_Item(*slot);
    if (GameCalls::TutorialDone(Data)) {
      co_await Wait(kHandSeconds);
    } else {
      // The tutorial hands over one item and moves on to its next step.
      GameCalls::TutorialStep(DemoEvent::ItemTaken, Data);
      Player->Is_MoneyMove = true;
      co_return;
    }
  }
  Player->Is_MoneyMove = true;
}

// Serves one taker until it is full, moves off or changes the type it wants. Setting `taker` to
// null marks the end: with room for 2 and three ready slots, it takes two, and the third slot ends
// the routine. The taker must stay alive through the waits.
Routine Counter_Object::Give_ObjectAi(Transform* Player, AiItemTaker* taker) {
  while (Player && taker) {
    co_await Until([taker] { return !taker->Ai_Moving(); });
    for (std::size_t i = 0; i < Table_Object.size(); ++i) {
      if (!taker || getType != taker->GetType()) co_return;
      if (taker->Ai_Moving() || taker->FreeCapacity() <= 0) {
        taker = nullptr;
      } else if (IsReady(Table_Object[i])) {
        taker->Take_Item(*Table_Object[i]);
        if (taker->FreeCapacity() <= 0) taker = nullptr;
        co_await Wait(kHandSeconds);
      }
    }
    // Still held after the last slot: start over for it, from the next frame so that a counter
    // with nothing ready does not spin within one tick.
    if (taker) co_await NextFrame();
  }
}
