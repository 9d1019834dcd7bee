// A supply counter: a row of item slots of one kind (food, milk or water), locked behind a price
// the player pays note by note. Once bought its table, its counter assistant and its upgrade
// station appear; the assistant shows one more slot per round trip, and carriers standing at the
// pick-up trigger (a child tagged "Counter") take ready items onto their stacks.
#pragma once

#include <climits>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/objects/ItemGetType.h"
#include "game/objects/PaymentPass.h"

class BoxCollider;
class Collider;
class GameData;
class GameObject;
class ParticleBurst;
class PlayerData;
class Text;
class Transform;

class Counter_Object : public Component, public NoteReceiver {
 public:
  /// Seconds between two items handed to a carrier.
  static constexpr float kHandSeconds = 0.2f;
  /// Purchase pop of the table.
  static constexpr float kTablePopSeconds = 0.4f;
  /// The notice after a purchase: delay, pop, hold.
  static constexpr float kNoticeDelay = 1.0f;
  static constexpr float kNoticePop = 0.3f;
  static constexpr float kNoticeHold = 3.0f;
  /// With a purse below the price, a pass sends one note per this many coins.
  static constexpr int kCoinsPerNoteWhenShort = 10;
  /// Mission kind of a bought supply table.

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;
  int Map_No = 1;
  int ID = 1;
  /// Item slots in order; the row's length is the counter's capacity.
  std::vector<GameObject*> Table_Object;
  ItemGetType getType = ItemGetType::Food;
  /// Remaining price: the scene value is the first price, later the stored one. <= 0 is bought.
  int Prize = 0;
  /// Value of one note in the running pass.
  int price = 0;
  volatile bool ISmove = false;
  volatile bool Is_True = false;
  bool Is_Demo_Buy = false;
  GameObject* Prize_Tag = nullptr;
  Text* prize_Text = nullptr;
  GameObject* Table = nullptr;
  GameObject* Next_Table = nullptr;
  /// The counter assistant.
  Transform* Assisten = nullptr;
  /// The assistant's upgrade station (a Workerupdate).
  GameObject* Lvl_Object = nullptr;
  /// The pick-up trigger, a child tagged "Counter".
  BoxCollider* Box_Trriget = nullptr;
  ParticleBurst* Rebin_Particle = nullptr;
  GameObject* NoticeItem = nullptr;
  /// Re-checks a purchase zone that waits for this counter (Room_Buy); optional.
  std::function<void()> Room2;
  /// How a remaining price splits into notes.
  NoteTable Note_Tiers{{{199, 10}, {500, 20}, {INT_MAX, 50}}, 20};

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Note_Landed() override { Minus_Prize(); }

  /// Shows the first hidden slot, in list order; nothing when all are shown.
  void ActiveObject();
  /// Puts an item back into its slot at local `pos`, unrotated, at the parked slot scale.
  void Child_ObjectSet(GameObject& MyChild, Vector3 pos);
  /// The player pick-up pass (runs on the player's component).
  Routine Give_ObjectPlayer(PlayerData* Player);
  /// The assistant pick-up pass; `taker` is the assistant's carrier, on `Player`.
  Routine Give_ObjectAi(Transform* Player, AiItemTaker* taker);
  /// One payment pass from the player.
  Routine MoneyGive(Transform* StartPoint, PlayerData* Player, const std::vector<Transform*>* Path_List);
  void Minus_Prize();
  void check_Buy();
  void Buy_Complited();
  Routine Notice_Open();

  bool IsBought() const { return Prize <= 0; }
  /// A slot is ready when shown and not on a stack.
  static bool IsReady(const GameObject* slot);
  int ReadyCount() const;

 private:
  void SetPriceText();
  GameData& Record();
};
