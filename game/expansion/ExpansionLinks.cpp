#include "game/expansion/ExpansionLinks.h"

#include "game/meta/Target_UI.h"

namespace ExpansionLinks {

std::function<bool(const GameObject& bed)> Bed_Is_Buy;

bool BedBought(const GameObject* bed) {
  return bed && Bed_Is_Buy && Bed_Is_Buy(*bed);
}

void ReportMission(int kind) {
  if (Target_UI::Instance) Target_UI::Instance->Set_Target_Data(kind);
}

}  // namespace ExpansionLinks
