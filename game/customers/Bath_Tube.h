// A bath or grooming tub: bought note by note like a bed, then it earns on its own. Its own VIP
// pets come one at a time, jump in, are bathed for 3 s (a grooming tub also runs its trimmer),
// jump out, leave a money pile and walk off; 5 s after one has gone the next is called. No carrier
// is involved.
//
// Stored per tub (prefix + id): "First_BathTube" (started once), "Bath_tube" (remaining price after
// every note) and "Bath_tubeBuy" (the purchase completed).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/objects/PaymentPass.h"

class GameObject;
class ParticleBurst;
class PlayerData;
class Text;
class Transform;

class Bath_Tube : public Component, public NoteReceiver {
 public:
  /// Makes one of the tub's pets (the scene builds its looks); the tub parks and hides it.
  using Template = std::function<GameObject&()>;

  /// Seconds between one pet leaving (or the purchase) and the next being called.
  static constexpr float kCallSeconds = 5.0f;
  /// The trimmer's back-and-forth: local X it moves to, seconds per leg.
  static constexpr float kTrimmerX = -15.0f;
  static constexpr float kTrimmerSeconds = 1.3f;
  /// Tubs 1 and 2 count for the missions and the usage counters.

  /// Notes of 5 up to 100, 25 up to 500, 50 above; 4 or less is paid with one note of the rest.
  static const NoteTable& Notes();
  /// Where the tub's pets wait, hidden, until they are called.
  static Vector3 ParkPosition() { return {55555, 55555, 5555}; }

  int Id = 0;
  /// Remaining price; 0 or less means bought. The scene price until the first start.
  int Prize = 0;
  /// Value of one note of the running pass.
  int price = 0;
  bool IS_Buy = false;
  /// A grooming tub with a trimmer.
  bool IS_Hair_Cut = false;

  std::vector<Template> VipPet;
  /// The tub's own pets, made once per start of the scene when it is found bought.
  std::vector<GameObject*> VipPetClone;
  /// Its pets appear at and return to the first entry.
  std::vector<Transform*> Spwne_point;
  /// Where a pet walks to before jumping in, and lands after jumping out.
  Transform* Tub_point = nullptr;

  GameObject* Bath_tub = nullptr;
  GameObject* Prize_Object = nullptr;
  Text* Prize_text = nullptr;
  ParticleBurst* Particle = nullptr;
  ParticleBurst* Open_Particle = nullptr;
  GameObject* Trimmer = nullptr;
  Tween Trimmer_Twwen;

  void Awake() override;
  void Start() override;

  /// A payment pass, run on the player's component: notes fly 0.1 s apart while the player stands
  /// still and has money, until the pass's note count is used up.
  Routine MoneyGive(Transform* StartPoint, PlayerData* Player, std::vector<Transform*>& Path_List);
  /// A paying note has landed.
  void Prize_Minus();
  void Note_Landed() override { Prize_Minus(); }
  /// The completion steps; they run once, when the price is paid.
  void Buy_Complited();
  /// Shows the tub or its price sign; a bought tub makes its pets and calls the first one.
  void check_Buy();
  /// The tub's pet has gone: call the next one.
  void Next_Call();
  void Trrimer_Move();
  void Trrimer_Stop();

 private:
  void ShowPrice();
  void Spwne_puppy();
  Routine Call_Puppy();
};
