#include "game/expansion/ExpansionLinks.h"

#include "game/core/GameManager.h"

namespace ExpansionLinks {

std::function<bool(const GameObject& bed)> Bed_Is_Buy;

bool BedBought(const GameObject* bed) {
  return bed && Bed_Is_Buy && Bed_Is_Buy(*bed);
}

void ReportMission(int kind) {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->Hooks.Set_Target_Data) gm->Hooks.Set_Target_Data(kind);
}

}  // namespace ExpansionLinks
