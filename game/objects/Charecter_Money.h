// A customer's money pile on the floor: its notes pop up and scatter when it is shown and fly to
// the player one by one when the player walks over it, each adding CoinPrize coins. One per pile
// object of the game manager's pile pool; the pile is free again once it hides itself.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class PlayerData;
class Transform;

class Charecter_Money : public Component {
 public:
  /// The lay-out waits this long before the notes pop.
  static constexpr float kLayOutDelay = 0.11f;
  /// One note every this many seconds while collecting.
  static constexpr float kNoteSeconds = 0.1f;

  std::vector<Transform*> Money;
  /// Used instead of Money for a VIP customer.
  std::vector<Transform*> Gold;
  /// Busy (laying out or being collected): the player is ignored.
  bool IS_Call = false;
  bool Is_Vip = false;
  /// Coins per note.
  int CoinPrize = 0;
  /// The collecting player (its Sound_play(3) per note); found on the game manager's player when
  /// unset.
  PlayerData* Player = nullptr;

  void OnEnable() override;

  /// Collection toward `point`; a timed sequence started on the player.
  Routine Move_money_Player(Transform* point);

 private:
  Routine LayOut();
  std::vector<Transform*>& Notes() { return Is_Vip ? Gold : Money; }
};
