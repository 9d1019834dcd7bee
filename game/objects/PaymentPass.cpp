/*
 * Turns a remaining price into pooled notes and coins. Plan picks the number and value of the
 * notes, NotePass sends them while the player stands still, and each landing note calls back into
 * its station through NoteReceiver. Coins leave the purse through ChargeNote, not at sending, so a
 * pass can have several unpaid notes in the air. CompleteOnce then guards the steps that follow
 * the last payment.
 */
#include "game/objects/PaymentPass.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/objects/Object_Disable.h"
#include "game/player/PlayerData.h"

namespace PaymentPass {

const NoteTable& FivesTable() {
  static const NoteTable kTable{{{100, 5}, {500, 25}, {INT_MAX, 50}}, 5};
  return kTable;
}

// With FivesTable, 130 falls in the tier up to 500 and gives 5 notes of 25; the 5 left over wait
// for a later pass. A price of 3 is below shortBelow and gives one note of 3.
NotePlan Plan(int price, const NoteTable& table) {
  NotePlan plan;
  if (price <= 0 || table.tiers.empty()) return plan;
  if (price < table.shortBelow) return {1, price};
  plan.value = table.tiers.back().value;
  for (const NoteTier& tier : table.tiers)
    if (price <= tier.upTo) {
      // The first match wins, which is why the tiers must rise: 100 still pays in fives, 101 in
      // twenty-fives.
      plan.value = tier.value;
      break;
    }
  plan.count = plan.value > 0 ? price / plan.value : 0;
  return plan;
}

bool SendNote(GameObject& note, const Transform* start, const std::vector<Transform*>& path,
              GameObject* receiver) {
  auto* flight = note.GetComponent<Object_Disable>();
  if (!flight) {
    Log::Warning("payment note '", note.name(), "' cannot fly: no Object_Disable");
    return false;
  }
  if (start) note.transform().SetPosition(start->Position());
  note.transform().SetLocalScale(Vector3::One() * kNoteScale);
  note.SetActive(true);
  flight->Move_money(path, receiver);
  return true;
}

int ChargeNote(int value) {
  GameManager* gm = GameManager::Instance;
  if (!gm || value <= 0) return 0;
  const int money = gm->MoneyGet();
  if (money <= 0) return 0;
  const int taken = money >= value ? value : money;
  gm->MoneyMinus(taken);
  return taken;
}

// A note of 25 landing on a debt of 10 takes 10; a debt of 0 or less becomes 0, which ChargeNote
// refuses.
int ChargeOwed(int value, int owed) {
  return ChargeNote(std::min(value, std::max(owed, 0)));
}

Routine NotePass(GameObject& station, int notes, Transform* start, PlayerData* player,
                 std::vector<Transform*>& path) {
  Transform* self = &station.transform();
  path.push_back(self);
  const std::vector<GameObject*>& pool = NotePool();
  for (std::size_t i = 0; i < pool.size(); ++i) {
    GameObject* note = pool[i];
    // An active note is still in use, in flight or waiting to be freed.
    if (!note || note->activeSelf()) continue;
    if (!player || PlayerMoney() <= 0) continue;
    if (notes > 0 && !player->IsMoving()) {
      SendNote(*note, start, path, &station);
      --notes;
      co_await Wait(kNoteInterval);
    } else {
      // Dropping the player ends the sending for good, both when he walks and when the count is
      // used up, so stopping again does not resume this pass.
      player = nullptr;
    }
  }
  // Removes one entry, the last that matches, since the path may have changed while the routine
  // waited. Notes in the air are not affected: Move_money copied their points at the start.
  auto mine = std::find(path.rbegin(), path.rend(), self);
  if (mine != path.rend()) path.erase(std::next(mine).base());
}

int StoredPrice(std::string_view key, int fallback, std::string_view owner, const GameObject& station) {
  const int stored = PlayerPrefs::GetInt(key, fallback);
  if (stored >= 0) return stored;
  Log::Warning(owner, " '", station.name(), "': stored remaining price ", stored, " read as 0");
  return 0;
}

// The mark is stored before true is returned, so another note landing on a paid-up station gets
// false.
bool CompleteOnce(int remaining, std::string_view doneKey) {
  if (remaining > 0 || PlayerPrefs::GetInt(doneKey, 0) != 0) return false;
  PlayerPrefs::SetInt(doneKey, PrefKeys::kDone);
  return true;
}

int PlayerMoney() {
  return GameManager::Instance ? GameManager::Instance->MoneyGet() : 0;
}

const std::vector<GameObject*>& NotePool() {
  static const std::vector<GameObject*> kNone;
  return GameManager::Instance ? GameManager::Instance->Money_List : kNone;
}

}  // namespace PaymentPass
