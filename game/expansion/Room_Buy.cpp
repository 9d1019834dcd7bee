/*
 * Drains the player's money into a remaining price and opens the room once nothing is owed.
 * OnTriggerStay starts a Money_Give routine, which launches pooled notes; each landing comes back
 * through Note_Landed to Minus_Prize, so the price falls on landing, not on launch. At 0,
 * Check_Buy swaps the sticker for the table and starts the room watch. ISmove ties trigger and
 * drain together: while set it bars a second start, and clearing it stops further notes.
 */
#include "game/expansion/Room_Buy.h"
#include "game/core/GameCalls.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/ExpansionLinks.h"
#include "game/objects/Counter_Object.h"
#include "game/player/PlayerData.h"

namespace {
// An object under a hidden parent counts as not shown, so a table model whose own flag is on still
// reads as unopened.
bool Shown(const GameObject* obj) {
  return obj && obj->activeInHierarchy();
}
}  // namespace

GameData* Room_Buy::Record() const {
  return GameCalls::Record(Data);
}

void Room_Buy::Awake() {
  ExpansionLinks::Connect();
}

void Room_Buy::Start() {
  // The marker tells a stored price of 0, which is a bought zone, from a price that was never
  // stored.
  if (PlayerPrefs::GetInt(PrefKeys::Room_First(MapNo, Room_ID)) != 0) {
    Prize = PlayerPrefs::GetInt(PrefKeys::RoomBuyPrize(MapNo, Room_ID));
  } else {
    StorePrize();
    PlayerPrefs::SetInt(PrefKeys::Room_First(MapNo, Room_ID), PrefKeys::kDone);
  }
  // Open_Table2 and Open_Table3 return early once their flag is set, so after a restart the tables
  // have to be shown here.
  if (PlayerPrefs::GetInt(PrefKeys::Map2Open_Table2) == PrefKeys::kDone) GameCalls::Show(OpenTable2, true);
  if (PlayerPrefs::GetInt(PrefKeys::Map2Open_Table3) == PrefKeys::kDone) GameCalls::Show(OpenTable3, true);
  Check_Buy();
  OPen_upgrade_Table();
}

void Room_Buy::StorePrize() {
  PlayerPrefs::SetInt(PrefKeys::RoomBuyPrize(MapNo, Room_ID), Prize);
}

void Room_Buy::ShowPrize() {
  if (Prize_Text) Prize_Text->SetText("$" + std::to_string(Prize));
}

void Room_Buy::Check_Buy() {
  if (Bought()) {
    StorePrize();
    GameCalls::Show(prize_Stiker, false);
    if (Table) Table->gameObject().SetActive(true);
    if (auto* own = gameObject().GetComponent<Collider>()) own->SetEnabled(false);
  } else {
    GameCalls::Show(prize_Stiker, true);
    ShowPrize();
  }
  StartRoutine(Room_Watch());
}

Routine Room_Buy::Room_Watch() {
  co_await Wait(kWatchDelay);
  // Timed from Check_Buy, an opened room shows its bed at 0.5 s and settles the pet area at 1.5 s;
  // an unopened one is hidden at 2 s.
  if (Table && Shown(Table->Table)) {
    GameCalls::Show(Bad1, true);
    co_await Wait(kDogAreaDelay);
    GameCalls::Show(Dog_Area, ExpansionLinks::BedBought(Bad1));
  } else {
    co_await Wait(kHideDelay);
    GameCalls::Show(Bad1, false);
    GameCalls::Show(Dog_Area, false);
  }
}

void Room_Buy::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || ISmove || Prize <= 0) return;
  auto* player = other.gameObject().GetComponentInParent<PlayerData>();
  if (!player) return;
  // Stays set after the drain has run out, so a further drain needs an exit from the zone first.
  ISmove = true;
  StartRoutine(Money_Give(player->MoneyPoint, player, player->Out_money));
}

void Room_Buy::OnTriggerExit(Collider& /*other*/) {
  ISmove = false;
}

Routine Room_Buy::Money_Give(Transform* StartPoint, PlayerData* Player, std::vector<Transform*> Path_List) {
  const NotePlan plan = PaymentPass::Plan(Prize, Note_Tiers);
  price = plan.value;
  int count = plan.count;
  const int money = PaymentPass::PlayerMoney();
  if (money < Prize) {
    // Whole notes only: a purse of 75 gives 7 and one of 9 gives none. The note value in price
    // stays as planned.
    count = money / kShortPurseNote;
    Log::Debug("Room_Buy ", MapNo, "-", Room_ID, ": short purse, ", count, " notes");
  }
  // The notes end their flight on the zone itself.
  Path_List.push_back(&transform());
  int sent = 0;
  // The pool is read by index each step: the manager never resizes it during play.
  for (std::size_t i = 0; i < PaymentPass::NotePool().size(); ++i) {
    // No wait on this path, so once the player has left, the loop runs through the rest of the
    // pool in one step and ends.
    if (!Player || !Player->gameObject().activeInHierarchy() || !ISmove) continue;
    GameObject* note = PaymentPass::NotePool()[i];
    if (!note || note->activeSelf() || PaymentPass::PlayerMoney() <= 0) continue;
    Log::Debug("Done---");
    // A moving player still uses up this pool note and its wait, so a drain can end with fewer
    // than count notes sent.
    if (sent < count && !Player->IsMoving()) {
      if (PaymentPass::SendNote(*note, StartPoint, Path_List, &gameObject())) ++sent;
    }
    co_await Wait(PaymentPass::kNoteInterval);
  }
}

void Room_Buy::Minus_Prize() {
  // A bought zone takes nothing more, and no note takes more than what is still owed.
  const int taken = Prize > 0 ? PaymentPass::ChargeNote(std::min(price, Prize)) : 0;
  if (taken > 0) {
    // Falls by what was really charged, not by the note's value: with notes of 20 and 15 owed, 15
    // is the most asked for.
    Prize -= taken;
    StorePrize();
    ShowPrize();
  }
  if (GameManager::Instance) GameManager::Instance->Vibration(0);
  // Notes still in flight land after the purchase; testing taken keeps them from running Check_Buy
  // again and starting another watch.
  if (taken > 0 && Prize <= 0) Check_Buy();
}

void Room_Buy::OPen_upgrade_Table() {
  // Counts no beds itself and nothing in this class sets the flag, so it must be stored before the
  // call.
  if (PlayerPrefs::GetInt(PrefKeys::Map2_upgradeTable) == PrefKeys::kDone)
    GameCalls::Show(Upgrade_table, true);
}

void Room_Buy::Open_Table2() {
  const GameData* data = Record();
  // The count has to pass the limit: 5 beds return here, 6 show the table.
  if (PlayerPrefs::GetInt(PrefKeys::Map2Open_Table2) != 0 || !data || data->DogBadopen2 <= kTable2Beds)
    return;
  GameCalls::Show(OpenTable2, true);
  PlayerPrefs::SetInt(PrefKeys::Map2Open_Table2, PrefKeys::kDone);
}

void Room_Buy::Open_Table3() {
  const GameData* data = Record();
  // Same rule as the second table: 13 beds return, 14 show it.
  if (PlayerPrefs::GetInt(PrefKeys::Map2Open_Table3) != 0 || !data || data->DogBadopen2 <= kTable3Beds)
    return;
  GameCalls::Show(OpenTable3, true);
  PlayerPrefs::SetInt(PrefKeys::Map2Open_Table3, PrefKeys::kDone);
}
