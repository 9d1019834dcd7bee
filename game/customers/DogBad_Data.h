// A pet bed: a station bought note by note, then a place where one pet at a time lies while it is
// served. Unbought it shows a price sign with a progress slider; bought it accepts a pet, shows the
// pet's need as a bubble, takes the matching item and is freed when the owner takes the pet away.
// Every purchase opens one more reception point on its map and drives the staged unlocks.
//
// Stored per bed (prefix + map + id): "First", "BadPrize" (remaining price after every note),
// "Bad_SliderMax", "Bad_SliderMin" and "First_BuyBad" (the completion steps ran).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/customers/CustomerTypes.h"
#include "game/objects/PaymentPass.h"

class GameData;
class GameObject;
class Model;
class ParticleBurst;
class PlayerData;
class Slider;
class Text;
class Transform;

enum class CurrentState { Empty = 0, Full = 1, Food = 2, AfterFood = 3 };

class DogBad_Data : public Component, public NoteReceiver {
 public:
  /// Beds 1 and 2 of map 1 ask this much on a fresh game.
  static constexpr int kFirstBedsPrice = 50;
  static constexpr float kSettleDelay = 0.2f;
  static constexpr float kSliderSeconds = 0.05f;
  static constexpr float kBubbleScale = 18.0f;
  static constexpr float kBubbleSeconds = 0.1f;
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kSignPulse = 1.05f;
  static constexpr float kSignPulseSeconds = 0.3f;
  /// Bed 5 of map 2 opens its purchase zone's upgrade table.
  static constexpr int kUpgradeTableBed = 5;

  /// Notes of 5 up to 100, 25 up to 500, 50 above; 4 or less is paid with one note of the rest.
  static const NoteTable& Notes();

  int Map_No = 1;
  int Bad_Id = 0;
  /// The game-data record; the game manager's when left unset.
  GameData* data = nullptr;

  /// Remaining price; 0 or less means bought. Scene price until the first enable.
  int Bad_Prize = 0;
  /// Value of one note of the running pass.
  int price = 0;
  CurrentState current_state = CurrentState::Empty;
  DogBeheviour Dog_Req = DogBeheviour::none;
  /// Item code it accepts: 0 food, 1 water, 2 milk.
  int Dog_ReqItemNo = 0;
  GameObject* My_Dog = nullptr;
  /// Where a delivered item flies to.
  Transform* Food_Item = nullptr;
  Pet_Type PetType = Pet_Type::Dog;
  int Pet_ID = 0;
  bool Is_Buy = false;
  /// May be paid for while the tutorial runs.
  bool Is_Demo_Buy = false;

  // Display.
  GameObject* DogBad = nullptr;
  GameObject* BadNotice = nullptr;
  Text* Prize_Text = nullptr;
  Slider* slider = nullptr;
  Tween Scale;
  ParticleBurst* _paricle_open = nullptr;
  /// The need bubble, and its looks by need code (0 food, 1 water, 2 milk).
  Model* Food_Notice = nullptr;
  std::vector<Color> Food_Material;

  // Links (objects carrying the area sequencer and the purchase zone); optional.
  GameObject* AreaManager = nullptr;
  GameObject* Room = nullptr;

  void Awake() override;
  void OnEnable() override;

  /// A payment pass, run on the player's component: notes fly 0.1 s apart while the player stands
  /// still and has money, until the pass's note count is used up.
  Routine MoneyGive(Transform* StartPoint, PlayerData* Player, std::vector<Transform*>& Path_List);
  /// A paying note has landed.
  void Prize_Minus();
  void Note_Landed() override { Prize_Minus(); }
  /// The completion steps; they run once, when the price is paid.
  void Buy_Complited();
  /// The pet on the bed asks for need code `i`.
  void Food_Need(int i);
  /// The requested item is on its way: the bubble goes and the pet is served.
  void After_FoodGet();
  /// Puts the bed on the assistants' empty-bed list of its map, when it is empty.
  void Add_Ai_Handle();
  void Scale_Do();
  void Scale_End();
  /// Settles the display after enable: bed model or price sign.
  void Is_BadParchas();

 private:
  GameData* Record() const;
  void ShowPrice();
};
