// The upgrade station beside each supply counter: seven paid levels, each making the counter's
// assistant walk 2 faster and pause 0.3 s shorter. Paid note by note while the player stands in the
// station's zone (tagged "Assisten"); after the seventh level it shows a maximum sign and takes no
// more money. The remaining price of the current level lives in the record's price list.
// Both maps have a station per slot 1-3: a slot's level, price and assistant values are one, so
// whichever station sells a level, the other shows it at once and neither goes past the top.
#pragma once

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/objects/PaymentPass.h"

class GameData;
class GameObject;
class ParticleBurst;
class PlayerData;
class Text;
class Transform;

class Workerupdate : public Component, public NoteReceiver {
 public:
  static constexpr int kLevels = 7;
  static constexpr int kSpeedPerLevel = 2;
  static constexpr float kPausePerLevel = 0.3f;
  /// Up_particle plays this long after a level-up.
  static constexpr float kParticleSeconds = 2.5f;
  /// The pulse while the player is inside, and the resting scale it returns to.
  static constexpr float kPulseScale = 40.0f;
  static constexpr float kRestScale = 30.0f;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr int kPulseLoops = 4;
  /// With a purse below the price: one note per this many coins (value = count), unless the purse
  /// is below kShortPurse, when every coin is a note.
  static constexpr int kCoinsPerNoteWhenShort = 5;
  static constexpr int kShortPurse = 21;

  /// Assistant slot served: 1, 2 or 3. Any other ID has no price and touches no assistant.
  int ID = 1;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;
  Text* Lvl_Text = nullptr;
  Text* Prize_Level_text = nullptr;
  /// The level being bought, 1 to 7; 8 is the top.
  int Level_no = 1;
  int Level_Prize = 0;
  /// The counter assistant (an Ai_Assesten on it receives speed and pause).
  GameObject* assisten = nullptr;
  ParticleBurst* Up_particle = nullptr;
  ParticleBurst* Particle_Up = nullptr;
  /// A payment pass may start (cleared by the counter's purchase, set when the player leaves).
  bool Is_First = true;
  int price = 0;
  Tween Scaleb;
  /// How a remaining price splits into notes.
  NoteTable Note_Tiers{{{99, 10}, {400, 20}, {500, 10}, {INT_MAX, 50}}, 20};

  ~Workerupdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Note_Landed() override { Minus_Prize(); }

  void Worker_updateData();
  void Check_Current_Level();
  void Prize_SetData();
  void UpDate_Worker();
  void Stopparticle();
  Routine MoneyGive(Transform* StartPoint, PlayerData* Player, const std::vector<Transform*>* Path_List);
  void Minus_Prize();
  void Scale_Do();
  void Scale_End();

  bool HasSlot() const { return ID >= 1 && ID <= 3; }

 private:
  GameData& Record();
  std::vector<int>* PriceList();
  int* SlotSpeed();
  float* SlotPause();
  void Save();
  /// Level_no and Level_Prize from what the slot keeps for both maps: the stored level count and
  /// the price list.
  void Read_Slot_Level();
  /// The other shown stations of this slot read the slot again and pass it to their assistants.
  void Tell_Other_Stations();
};
