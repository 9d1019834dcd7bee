// What every station that is bought note by note shares: how a remaining price splits into notes,
// the rule for a remainder smaller than the station's notes, sending one pooled note, a whole pass
// of notes, charging a note when it lands, the stored remaining price and the once-only completion.
// Beds, counters, tubs, upgrade stations and purchase zones differ only in their tier tables and in
// how a short purse caps the count, which each station applies itself.
//
// Design note on short remainders: below the station's short-price threshold a pass sends exactly
// one note worth the whole remaining price, so with enough money the last landing note brings the
// price to exactly 0 and never below (a second note would be charged again on landing).
#pragma once

#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

class GameManager;
class GameObject;
class PlayerData;
class Transform;

/// A station that takes payment notes: the note's flight calls this on landing (the station's
/// Minus_Prize / Prize_Minus). Stations inherit it beside Component.
class NoteReceiver {
 public:
  virtual ~NoteReceiver() = default;
  virtual void Note_Landed() = 0;
};

/// Notes of `value` coins for remaining prices up to `upTo` (inclusive).
struct NoteTier {
  int upTo;
  int value;
};

/// A station's split of a remaining price into notes. Tiers in rising `upTo`; a price above the
/// last tier uses the last tier's value. Prices below `shortBelow` are paid with one note worth
/// the whole remaining price.
struct NoteTable {
  std::vector<NoteTier> tiers;
  int shortBelow = 0;
};

struct NotePlan {
  int count = 0;
  int value = 0;
};

namespace PaymentPass {

/// Seconds between two notes of one pass.
inline constexpr float kNoteInterval = 0.1f;
/// Scale of a payment note while it flies.
inline constexpr float kNoteScale = 2.0f;

/// The beds' and the tubs' table: notes of 5 up to 100, 25 up to 500, 50 above; 4 or less is paid
/// with one note of the rest.
const NoteTable& FivesTable();

/// Count (price / value, integer division) and value for remaining price `price`, with the short
/// remainder rule. A price at or below 0 gives no notes.
NotePlan Plan(int price, const NoteTable& table);

/// Places `note` at `start`, scales it to kNoteScale, shows it and flies it along `path` into the
/// station on `receiver` (Object_Disable::Move_money). False when the note has no flight component.
bool SendNote(GameObject& note, const Transform* start, const std::vector<Transform*>& path,
              GameObject* receiver);

/// Charges one landed note of `value`: all of it when the purse holds that much, else what is left
/// (never below 0). Returns the coins taken, by which the station lowers its remaining price.
int ChargeNote(int value);

/// Charges a landed note of `value` but never more than the `owed` remaining price (nothing when
/// nothing is owed): coins picked up while a short purse's notes are in the air would otherwise push
/// the price below 0 and be lost. Returns the coins taken.
int ChargeOwed(int value, int owed);

/// One payment pass into `station`, run on the player's component: up to `notes` free notes of the
/// pool fly from `start`, kNoteInterval apart, along `path` with the station's own transform added
/// for the pass (and taken off again at its end). The pass sends nothing more once the player
/// walks; notes are skipped while the purse is empty or without a player. `path` and `station`
/// must outlive the routine.
Routine NotePass(GameObject& station, int notes, Transform* start, PlayerData* player,
                 std::vector<Transform*>& path);

/// The remaining price stored under `key` (`fallback` when none is). Notes only ever bring a price
/// down to 0, so a stored price below 0 was written by something else: it reads as 0, with a warning
/// naming `owner` and the station.
int StoredPrice(std::string_view key, int fallback, std::string_view owner, const GameObject& station);

/// True once for a paid-up station: when `remaining` is 0 or less and `doneKey` is not yet marked
/// done, it marks it and returns true, so the completion steps run once per save.
bool CompleteOnce(int remaining, std::string_view doneKey);

/// The player's money through the game manager (which refreshes the coin display); 0 without one.
int PlayerMoney();

/// The game manager's payment pool, empty without a manager.
const std::vector<GameObject*>& NotePool();

}  // namespace PaymentPass
