#include "game/objects/PaymentPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/objects/Object_Disable.h"

namespace PaymentPass {

NotePlan Plan(int price, const NoteTable& table) {
  NotePlan plan;
  if (price <= 0 || table.tiers.empty()) return plan;
  if (price < table.shortBelow) return {1, price};
  plan.value = table.tiers.back().value;
  for (const NoteTier& tier : table.tiers)
    if (price <= tier.upTo) {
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

int PlayerMoney() {
  return GameManager::Instance ? GameManager::Instance->MoneyGet() : 0;
}

const std::vector<GameObject*>& NotePool() {
  static const std::vector<GameObject*> kNone;
  return GameManager::Instance ? GameManager::Instance->Money_List : kNone;
}

}  // namespace PaymentPass
