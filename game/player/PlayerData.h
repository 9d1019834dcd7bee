// The player's carry stack and station handling. Two ordered columns, bottom first: supply items
// under the mover's Player_Dish and pets under its Temp_Dish, with the free-slot counters Capacity
// and DogCapacity; the item column sways while the player walks. The player's trigger meets every
// station trigger and this component decides, by the station's tag, what happens there.
//
// Stations built elsewhere (beds, tubs, offer stands, the upgrade panel) plug their tag's handler
// in through RegisterStation, so this file does not need to know their types.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/player/CarryStackLayout.h"

class AudioClip;
class AudioSource;
class Collider;
class GameData;
class GameObject;
class Player_Movment;
class Transform;

class PlayerData : public Component {
 public:
  /// The column layout's timings and spacings (CarryStackLayout).
  static constexpr float kTakeSeconds = CarryStackLayout::kTakeSeconds;
  static constexpr float kLyingSpacing = CarryStackLayout::kLyingSpacing;
  static constexpr float kFirstLyingHeight = CarryStackLayout::kFirstLyingHeight;
  /// Dump into the bin: the flight to the bin's point, then the hand-over.
  static constexpr float kDumpFlySeconds = 0.2f;
  static constexpr float kDumpHandSeconds = 0.1f;

  /// What a station tag does at the player's trigger. Each hook receives the station's collider;
  /// any hook may be left empty.
  struct StationHandler {
    std::function<void(PlayerData&, Collider&)> enter;
    std::function<void(PlayerData&, Collider&)> stay;
    std::function<void(PlayerData&, Collider&)> exit;
  };
  /// Hooks a station kind in by its trigger tag (beds "DogPlace", tubs "Bath_Tub", offers "Item",
  /// the upgrade panel "UpGrade"). Replaces an earlier handler of that tag; process-wide, so the
  /// owning subsystem registers once when its scene is built.
  static void RegisterStation(std::string tag, StationHandler handler);
  static void UnregisterStation(std::string_view tag);

  /// Calls into the pet component (Part of the customers layer); unset ones are skipped.
  struct PetHooks {
    /// The pet's kind number (Pet_ID).
    std::function<int(GameObject&)> Pet_ID;
    /// Hides a dropped pet (Dog_Disable).
    std::function<void(GameObject&)> Dog_Disable;
  };
  static PetHooks Pets;

  // Stack -------------------------------------------------------------------------------------
  /// The game-data record; the game manager's when left unset.
  GameData* gameData = nullptr;
  /// Taken from the same object at start.
  Player_Movment* Playermove = nullptr;
  /// Free item slots: taking needs it above 0 and lowers it by 1.
  int Capacity = 0;
  /// Free pet slots (scene value until the pet column first empties after a delivery).
  int DogCapacity = 3;
  int Money = 0;
  std::vector<GameObject*> Item_list;
  std::vector<GameObject*> Dog_List;
  bool Player_Infinity = false;
  int points = 0;
  float amplitude = 1;
  float frequency = 1;
  /// Radians per second.
  float movementSpeed = 1;
  float radians = 0;
  bool Is_Left = false;
  AudioSource* Player_Sound = nullptr;
  const AudioClip* Right_clip = nullptr;
  const AudioClip* Left_clip = nullptr;
  const AudioClip* Hover_Clip = nullptr;
  AudioSource* player_Item = nullptr;
  const AudioClip* Item_collectSound = nullptr;
  const AudioClip* Item_GiveSound = nullptr;
  const AudioClip* money_Sound = nullptr;

  // Station exchanges ---------------------------------------------------------------------------
  /// Exchange gate: set by entering a purchase or supply trigger, cleared when a payment or pickup
  /// starts.
  bool Is_MoneyMove = false;
  /// Where payment notes start and where collected notes fly to.
  Transform* MoneyPoint = nullptr;
  /// Path points of payment notes; beds and tubs append their own position while they drain.
  std::vector<Transform*> Out_money;
  std::vector<Transform*> In_Money;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Take_Item(GameObject& Item);
  void Take_Dog(GameObject& Dog);
  void Remove_Stack();
  void Remove_Dog_Stack();
  /// Top-most carried item with this Food_Id, or nullptr.
  GameObject* Serch_FoodItem(int M) const;
  /// Top-most carried pet of this kind, or nullptr (needs Pets.Pet_ID).
  GameObject* Serch_PetType(int M) const;
  void Short_Food_Item();
  void Short_DogList();
  /// 1 item taken, 2 item or pet given, 3 money collected; only while "Sound" is 1.
  void Sound_play(int A);
  /// Footsteps from the walk animation: 1 right, 2 left.
  void Run_Sound(int M);
  void Hover_Sound(int M);
  void Infiity_Call();
  void After_Infinity();

  /// Slot bookkeeping after a delivery left the item column: one slot back, up to the record's
  /// maximum; all of them once the column is empty.
  void Item_SlotBack();
  /// The same for the pet column.
  void Dog_SlotBack();

  // Beds ("DogPlace", in PlayerData_DogPlace.cpp) -------------------------------------------------
  /// Hooks the bed handlers in (RegisterStation "DogPlace") and fills Pets; beds call it when they
  /// are created, and calling it again does no harm.
  static void Install_DogPlace();
  /// Lays the bottom carried pet on the bed object `Move_Pos`.
  void Give_DogBad(GameObject& Move_Pos);
  /// Gives the top-most carried item with Food_Id `M` to the pet `Dog` on the bed `MainObj`, flying
  /// it to `OtherObject`.
  void GiveFoodToDog(int M, Transform* OtherObject, GameObject* Dog, GameObject* MainObj);

  /// Hooks the tub handlers in (RegisterStation "Bath_Tub", PlayerData_Tub.cpp); tubs call it when
  /// they are created.
  static void Install_Tub();

  /// Throws the carried items one by one into the bin whose Move_Point is `Pos`.
  Routine MoveDustbin(Transform& Pos);
  void Player_updateBuy();
  void PlayerDataSet();

  /// The item root (the mover's Player_Dish) and the pet root (its Temp_Dish).
  Transform* ItemRoot() const;
  Transform* DogRoot() const;
  bool IsMoving() const;
  const GameData& Record() const;
  GameData& Record();

 private:
  void Sway();
  /// A money pile's notes fly to MoneyPoint, once per pile (entering and standing in it alike).
  void CollectPile(GameObject& obj);
  const StationHandler* HandlerFor(std::string_view tag) const;
};
