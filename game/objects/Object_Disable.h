// The last leg of a supply item's or payment note's life. An item given to a pet plays its use
// animation there and goes back to its counter slot; a thrown-away or dropped item just goes back;
// a payment note flies along the player's note path into a station and runs that station's
// payment step on landing. Nothing is destroyed: objects are deactivated and reused.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class GameObject;
class ParticleBurst;
class Transform;

/// An item's physical kind (numbered differently from the need codes of Food_Id).
enum class FoodType { Food = 0, Milk = 1, Water = 2 };

class Object_Disable : public Component {
 public:
  /// Seconds of a payment note's flight along its path.
  static constexpr float kNoteFlightSeconds = 1.0f;
  /// How far ahead along its path a flying note looks.
  static constexpr float kNoteLookAhead = 0.5f;
  /// Delays of the delayed disposals, seconds.
  static constexpr float kSetDisableDelay = 0.5f;
  static constexpr float kForInfinityDelay = 0.2f;
  static constexpr float kMoneyDisableDelay = 0.13f;
  static constexpr float kDustbinDelay = 0.2f;
  /// An IS_DogFood item vanishes this long after reaching its pet.
  static constexpr float kDogFoodVanish = 2.5f;
  /// Scale of an item parked back in its slot until it is shown again.
  static constexpr float kSlotScale = 5.5f;

  int Map_No = 1;
  FoodType food_Type = FoodType::Food;
  float Disable_Time = 0;
  /// The item's resting slot on its counter; its parent when first enabled if left unset.
  Transform* Parent_Transfrom = nullptr;
  Vector3 My_Pos;
  /// What pets ask for: 0 food, 1 water, 2 milk.
  int Food_Id = 0;
  float Hight_Scle = 0;
  ParticleBurst* Trimmer_pari = nullptr;
  std::vector<Transform*> Path_T;
  Vector3 Local_Scale = Vector3::One();
  bool IS_DogFood = false;
  /// Belongs to a counter slot (false for money notes).
  bool Is_DogItem = false;
  /// On a carrier's stack; counters skip such items.
  bool Is_playerItem = false;
  Quaternion My_Rot;
  Tween Rot;

  void OnEnable() override;

  /// Back to its counter slot (counter items), then deactivated (every object).
  void ObjectDisable();
  void Set_Disable();
  void For_Infinity();
  void Money_Diable();
  void Dustbin();

  /// The item has reached a pet: vanish (IS_DogFood) or play its use animation.
  void Set_Object_Parent();
  void Move_ObjectOnDog();

  /// Payment note: flies along `Temppath` (world positions taken now) and on arrival frees itself
  /// and runs the payment step of the station on `parent`.
  void Move_money(const std::vector<Transform*>& Temppath, GameObject* parent);
  /// Collected note: to `Target` in 0.15 s, then freed.
  void Move_Cash_player(Transform& Target);
  /// A small random jolt 0.2 s from now.
  Routine Move_moneyPlayer();

 private:
  std::vector<Vector3> PathPoints() const;
};
