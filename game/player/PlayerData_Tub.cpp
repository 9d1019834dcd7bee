// The player at a bath or grooming tub (trigger tag "Bath_Tub", the tub on the trigger's parent):
// entering an unbought tub opens the exchange gate, and standing still with the gate open starts a
// payment pass. Bought tubs need nothing from the player: their own pets come and go.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/customers/Bath_Tube.h"
#include "game/player/PlayerData.h"

namespace {
constexpr const char* kTubTag = "Bath_Tub";

Bath_Tube* TubOf(Collider& other) {
  Transform* parent = other.gameObject().transform().Parent();
  return parent ? parent->gameObject().GetComponent<Bath_Tube>() : nullptr;
}

void Enter(PlayerData& player, Collider& other) {
  Bath_Tube* tub = TubOf(other);
  if (tub && !tub->IS_Buy) player.Is_MoneyMove = true;
}

void Stay(PlayerData& player, Collider& other) {
  Bath_Tube* tub = TubOf(other);
  if (!tub || player.IsMoving() || !player.Is_MoneyMove) return;
  player.StartRoutine(tub->MoneyGive(player.MoneyPoint, &player, player.Out_money));
  player.Is_MoneyMove = false;
}
}  // namespace

void PlayerData::Install_Tub() {
  RegisterStation(kTubTag, {Enter, Stay, {}});
}
