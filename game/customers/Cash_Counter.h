// The checkout: a till with a short queue of owners and a pile of notes on its table. An owner
// found in the checkout's zone while it fetches its pet joins the queue (or, with the queue full,
// goes home without paying); the owner at the head pays once someone serves at the till, the
// player standing there or the hired cashier, by laying notes on the table pile. The player
// collects the pile by standing at the till, 5 coins a note. Nothing here is persisted: an
// uncollected pile is lost when the game closes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Cash_Counter;
class Charecter_Handle;
class GameData;
class GameObject;
class Transform;

class Cash_Counter : public Component {
 public:
  /// Coins per collected note.
  static constexpr int kNoteValue = 5;
  /// A VIP owner pays this many notes more.
  static constexpr int kVipExtraNotes = 2;
  /// Seconds between two laid notes.
  static constexpr float kLaySeconds = 0.46f;
  /// The player collects this long after laying ends or after it stops at the till.
  static constexpr float kCollectDelay = 0.4f;
  /// The hint about upgrades shows once the player holds this much after a collection.
  static constexpr int kUpgradeHintMoney = 250;

  static Cash_Counter* Instance;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  /// The queue, head first.
  std::vector<Transform*> LineCharecter;
  /// Queue points in order; their number is the queue's capacity.
  std::vector<Transform*> Line_Point;
  /// The pile's layout on the table (each note's position, rotation and scale) and its visible
  /// capacity; hidden until a note lands on it.
  std::vector<GameObject*> Cash;
  /// Notes on the pile; counts on past the visible capacity.
  int CashCount = 0;
  /// The pile's value.
  int Table_Money = 0;
  /// Notes the current owner pays.
  int ExtraMony = 0;
  /// Notes are being laid; collection waits for it to clear.
  bool Is_CashOn = false;
  /// Someone serves at the till.
  bool IsCasher = false;
  /// Who serves: the cashier, or the player when no cashier is there.
  Transform* Chasher_Object = nullptr;
  /// The player, when a cashier already serves.
  GameObject* Player_object = nullptr;
  /// The player has been counted at the till during its current stay.
  bool IS_Move = false;
  Transform* Table_Point = nullptr;

  ~Cash_Counter() override;
  void Awake() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Puts an owner in the queue; with the queue full the owner goes home instead (false).
  bool Ad_CharecterLine(Charecter_Handle& Charecter);
  /// The owner's queue point by its place in the queue; nullptr when it is not queued.
  Transform* Target_Set(const Transform& t) const;
  Transform* ReTarget_Set(const Transform& t) const;
  /// After the head left: the new head is marked and everyone moves up.
  void Reset_Position();
  /// An owner is done with the queue (it paid, was sent home or went back to its pool): it gives
  /// up its place and the owners behind it move up, unless its payment is still being laid (the
  /// payment moves them up once it is over).
  void Leave_CharecterLine(Charecter_Handle& Charecter);
  /// The head pays: 1 for a VIP owner, 0 otherwise.
  Routine Money_move(int M);
  void Check_CashOut(int I);
  /// The pile flies into the player at `Pos`.
  Routine MOveCash_Player(Transform* Pos, float WaitTime);
  /// Whether `t` is in the queue.
  bool Queued(const Transform& t) const;
  /// An owner's collider (tag "Char") in the zone: one fetching its pet that is not queued yet
  /// asks for a place.
  void Owner_InZone(Collider& other);

  /// Hooks the checkout into the owners' calls (CustomerHooks); done when it is created.
  static void InstallHooks();

 private:
  GameData* Record() const;
  Charecter_Handle* Head() const;
  void LayNote(GameObject& note, Transform* from);
  /// The note point of the player at `who`, or nullptr when `who` is not the player.
  static Transform* NotePointOf(GameObject* who);
  void Forget(const Transform& t);

  /// The owner whose payment is waiting for someone to serve or being laid; its own arrival at
  /// the head must not start a second one.
  const Transform* m_asked = nullptr;
  /// The owner whose notes are being laid.
  const Charecter_Handle* m_paying = nullptr;
  // A collection in flight. Collections can be asked for from the zone and from the end of a
  // payment at once; each would otherwise pay out the whole pile.
  bool m_collecting = false;
};

/// A wider volume in which the checkout also finds owners (tag "Char") while they fetch their
/// pets, beside its own trigger at the till, where the player and the cashier serve.
class Cash_Counter_Lane : public Component {
 public:
  /// The checkout it reports to; the single checkout when left unset.
  Cash_Counter* Counter = nullptr;

  void OnTriggerStay(Collider& other) override;
};
