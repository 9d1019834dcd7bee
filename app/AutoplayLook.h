// What the autoplay bot sees of the shop in one look (stations, prices, needs, what it carries) and
// the goals it sets itself: plain data, so the brain can be checked on looks made up by hand.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class GameObject;

enum class AutoplayStation {
  Gift,
  Pile,
  Bed,
  Counter,
  Reception,
  Dustbin,
  Zone,
  Tub,
  Upgrade,
  Checkout,
  /// The upgrade-and-hire table: its price is the cheapest offer its panel showed.
  Panel,
  Marker
};

/// One station as the bot sees it at one moment.
struct AutoplaySpot {
  AutoplayStation kind = AutoplayStation::Marker;
  int map = 1;
  int id = 0;
  /// Where to stand, on the floor.
  Vector3 stand;
  /// Closer than this counts as standing on it.
  float reach = 4;
  /// Remaining price; 0 once bought (or for stations that are never sold).
  int price = 0;
  /// Shown and usable now (collider on, allowed during the tutorial).
  bool open = true;
  /// Bed: the item code its pet asks for (AutoplayItem: 0 food, 1 water, 2 milk on map 1), -1
  /// when it asks nothing. Counter: the item code it gives. Panel: the current mission's kind when
  /// the panel sells it (its price is then that offer's), else -1.
  int need = -1;
  /// Counter: items ready to take. Reception: pets waiting. Checkout: notes on its pile.
  int ready = 0;
  /// Reception: pets the pet carriers there still wait for before they set off; the bot leaves
  /// them those, or a carrier would stand with its first pets in hand. Bed: 1 while a pet carrier
  /// has it among its jobs; the bot leaves it to the carrier, which could not lay its pet there.
  int reserved = 0;
  /// Bed: a pet lies on it. Checkout: owners are queued.
  bool occupied = false;
  /// What is for sale: an upgrade station's level (a purchase is done when it changes).
  /// Checkout: 1 while somebody else (a cashier) serves at the till.
  int stage = 0;
  /// The station's object: its identity across looks, and what the tutorial's steps point at.
  const GameObject* object = nullptr;
};

/// An item code as the bot matches items with pets: the item (0 food, 1 water, 2 milk) of its
/// map, since a pet takes only its own map's items. Map 1's codes are the plain item numbers.
constexpr int AutoplayItem(int item, int map) {
  return item + 10 * (map - 1);
}

/// Everything the bot reads in one look.
struct AutoplayLook {
  bool hasPlayer = false;
  Vector3 player;
  /// The input gate is open (a pop-up or the intro closes it).
  bool gateOpen = true;
  int money = 0;
  /// Carried item codes (AutoplayItem: the item and its map) and carried pets' maps, bottom first.
  std::vector<int> items;
  std::vector<int> petMaps;
  int itemRoom = 0;
  int petRoom = 0;
  /// The map whose pets and counters the bot works now (0: whichever is nearest). With two maps
  /// open, the nearest work would keep it on the one it stands on for good.
  int focusMap = 0;
  /// The current mission's kind (TargetKind: 2 a bed, 5 a table, 9 a tub, 4 a hire...), 0 when
  /// none is running.
  int missionKind = 0;
  /// The first-run tutorial is running (its guided steps or its intro).
  bool tutorial = false;
  /// The guided step being awaited (-1 during the intro or when none).
  int tutorialStep = -1;
  /// What ends that step: "GiftCashCollected", "BedBought", ... as the tutorial names them.
  std::string stepEvent;
  std::optional<Vector3> stepTarget;
  /// The station the step's collider belongs to, when the bot knows it.
  const GameObject* stepObject = nullptr;
  std::vector<AutoplaySpot> spots;

  const AutoplaySpot* Find(const GameObject* object) const;
};

/// What the bot is doing: the goal's kind, its station and where to stand.
enum class AutoplayAct { Idle, Tutorial, Collect, Feed, TakeItem, LayPet, FetchPet, Buy, Dump, Serve };
const char* AutoplayActName(AutoplayAct act);

struct AutoplayGoal {
  AutoplayAct act = AutoplayAct::Idle;
  const GameObject* object = nullptr;
  Vector3 stand;
  float reach = 4;
  /// Only stations that act on a still player need a stop; piles and gifts act on contact.
  bool standStill = true;
  /// The item code the goal is about (Feed, TakeItem), -1 otherwise.
  int item = -1;
  /// Taken up before anything else and not interrupted (pets to beds while the shop stands empty).
  bool urgent = false;
  bool valid() const { return act != AutoplayAct::Idle || object != nullptr; }
  bool Same(const AutoplayGoal& o) const { return act == o.act && object == o.object && item == o.item; }
};

/// Flat (floor) distances: the bot walks on the floor, heights do not matter.
inline float AutoplayFlat(Vector3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}
inline float AutoplayFlatDistance(Vector3 a, Vector3 b) {
  return AutoplayFlat(a - b);
}

/// Stations that are sold (beds, counters, zones, tubs, upgrades, the panel).
inline bool AutoplayForSale(AutoplayStation k) {
  return k == AutoplayStation::Bed || k == AutoplayStation::Counter || k == AutoplayStation::Zone ||
         k == AutoplayStation::Tub || k == AutoplayStation::Upgrade || k == AutoplayStation::Panel;
}
