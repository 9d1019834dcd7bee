// A purchase zone: a patch of floor with a price sticker that takes the player's money note by
// note while the player stands still on it. Once paid it opens its room: the room's first supply
// table, then (once that table is bought) the room's first bed, then (once the bed is bought) the
// room's pet area. Zones of the second map also reveal that map's further tables and upgrade table
// as its beds are bought.
//
// The remaining price is stored after every note, so a half-paid zone keeps its progress across
// restarts, and a zone found bought at start shows what it opens straight away.
#pragma once

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/objects/PaymentPass.h"

class Collider;
class Counter_Object;
class GameData;
class GameObject;
class PlayerData;
class Text;
class Transform;

class Room_Buy : public Component, public NoteReceiver {
 public:
  /// Room watch: the pause before it looks, before the pet area follows the bed, and before an
  /// unopened room is hidden.
  static constexpr float kWatchDelay = 0.5f;
  static constexpr float kDogAreaDelay = 1.0f;
  static constexpr float kHideDelay = 1.5f;
  /// A purse smaller than the price is paid in this many coins a note (whatever the note value).
  static constexpr int kShortPurseNote = 10;
  /// Map-2 beds bought after which its second and third tables are shown.
  static constexpr int kTable2Beds = 5;
  static constexpr int kTable3Beds = 13;

  int MapNo = 1;
  int Room_ID = 1;
  /// Remaining price in coins; the scene value is the full price.
  int Prize = 0;
  Text* Prize_Text = nullptr;
  GameObject* prize_Stiker = nullptr;
  /// The room's first supply table: its object is shown when the zone is bought, and the room
  /// watch looks at its table model.
  Counter_Object* Table = nullptr;
  /// The room's first bed (carries a bed station).
  GameObject* Bad1 = nullptr;
  GameObject* Dog_Area = nullptr;
  /// Map 2's upgrade table, and its second and third tables.
  GameObject* Upgrade_table = nullptr;
  GameObject* OpenTable2 = nullptr;
  GameObject* OpenTable3 = nullptr;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;
  /// Note value of the running drain.
  int price = 0;
  /// A drain is running (cleared when any collider leaves the zone).
  bool ISmove = false;
  /// Below 200 notes of 10, up to 500 notes of 20, above that notes of 50; a remaining price below
  /// 20 goes in one note worth all of it.
  NoteTable Note_Tiers{{{199, 10}, {500, 20}, {INT_MAX, 50}}, 20};

  void Awake() override;
  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Applies the bought or unbought look and restarts the room watch. Called at start, when the
  /// price reaches 0, and by the room's supply counter and bed when they are bought.
  void Check_Buy();
  /// One landed note's payment.
  void Minus_Prize();
  void Note_Landed() override { Minus_Prize(); }
  /// The drain: up to one note per 0.1 s from the game manager's pool while the player stands
  /// still on the zone.
  Routine Money_Give(Transform* StartPoint, PlayerData* Player, std::vector<Transform*> Path_List);
  /// Shows the upgrade table once map 2's fifth bed has been bought.
  void OPen_upgrade_Table();
  /// Map 2's second and third tables, each shown once when enough map-2 beds are bought.
  void Open_Table2();
  void Open_Table3();

  bool Bought() const { return Prize <= 0; }

 private:
  Routine Room_Watch();
  void ShowPrize();
  void StorePrize();
  GameData* Record() const;
};
