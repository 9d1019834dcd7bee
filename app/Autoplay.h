// The autoplay bot: a player that plays from a fresh save through the tutorial and onwards with the
// joystick only. It looks at the game (stations, prices, needs, the tutorial's step) the way a
// player reads the screen, decides like a sensible human what to do next, walks there along the
// navigation mesh and stands still on the station to act. It never moves the character itself and
// never calls a station; the only other thing it does is tap buttons as a finger would (a pop-up's
// way out, the free-assistant offer, the offers of the upgrade-and-hire panel).
//
// Three parts, so each can be checked on its own: the look (what the bot sees, plain data), the
// brain (what to do next, with its memory of failures) and the pilot (joystick axes along a path).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Bad_Area_Call;
class Bath_Tube;
class Button;
class Charecter_Handle;
class DogBad_Data;
class Dog_Handle;
class Dog_Manager;
class GameApp;
class Room_Buy;
class GameObject;
class NavWorld;
class Scene;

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
  /// when it asks nothing. Counter: the item code it gives.
  int need = -1;
  /// Counter: items ready to take. Reception: pets waiting. Checkout: notes on its pile.
  int ready = 0;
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
  bool valid() const { return act != AutoplayAct::Idle || object != nullptr; }
  bool Same(const AutoplayGoal& o) const { return act == o.act && object == o.object && item == o.item; }
};

/// Joystick axes along a navigation path to a target. Replans when the target moves, every second
/// on the way, and when asked after a lack of progress; then it sidesteps briefly to get off
/// whatever corner held it.
class AutoplayPilot {
 public:
  static constexpr float kWaypointReach = 2.0f;
  static constexpr float kReplanSeconds = 1.0f;

  explicit AutoplayPilot(NavWorld* nav) : m_nav(nav) {}

  /// A new target (more than a unit from the last) is planned from `from` at once.
  void SetTarget(Vector3 target, Vector3 from);
  void ClearTarget() {
    m_hasTarget = false;
    m_path.clear();
  }
  bool hasTarget() const { return m_hasTarget; }
  /// One tick: the axes (x along world x, y along world z) that walk from `position` to the
  /// target; (0, 0) once within `reach`.
  Vector2 Steer(Vector3 position, float reach);
  /// Distance still to walk along the path.
  float Remaining(Vector3 position) const;
  /// Plans again now and sidesteps for a moment in a direction that turns with each call.
  void Unstick(Vector3 position);
  const std::vector<Vector3>& path() const { return m_path; }

 private:
  void Plan(Vector3 position);

  NavWorld* m_nav;
  bool m_hasTarget = false;
  Vector3 m_target;
  std::vector<Vector3> m_path;
  size_t m_next = 0;
  int m_sinceplan = 0;
  int m_sidestepTicks = 0;
  Vector2 m_sidestep;
  int m_unsticks = 0;
};

/// Chooses goals from looks and keeps them until they are done, no longer wanted or failing.
/// Failing goals (no progress on the way, or nothing happening while standing on the station) are
/// set aside for a while, so the bot never keeps trying the same thing, and switching back and
/// forth between two goals is capped the same way.
class AutoplayBrain {
 public:
  /// Seconds without getting closer before the pilot is asked to unstick, and how many unsticks
  /// before the goal is dropped.
  static constexpr float kStuckSeconds = 2.5f;
  static constexpr int kUnsticksBeforeDrop = 3;
  /// Seconds standing on a station with nothing changing before stepping off and on again (its
  /// payment or pickup pass needs a fresh entry), and how many re-entries before dropping it.
  static constexpr float kIdleOnStationSeconds = 2.5f;
  static constexpr int kReentriesBeforeDrop = 3;
  /// The same while the station has nothing to hand over yet (a counter restocking, a pet or an
  /// owner walking up): waiting is normal, but not for ever.
  static constexpr float kWaitOnStationSeconds = 15.0f;
  /// How far a re-entry steps off (station zones are smaller than this).
  static constexpr float kStepOffDistance = 30.0f;
  /// How long a dropped goal is set aside.
  static constexpr float kSetAsideSeconds = 20.0f;
  /// A goal that interrupts unfinished ones this many times within kFlipWindow is set aside.
  static constexpr int kMaxFlips = 3;
  static constexpr float kFlipWindow = 30.0f;
  /// Carried items nobody asks for are thrown away after this long.
  static constexpr float kUselessItemSeconds = 6.0f;

  /// What the brain wants the pilot to do this tick.
  struct Order {
    bool walk = false;
    Vector3 target;
    float reach = 4;
    /// Step off the station: walk to `target` (a point beside it) and come back.
    bool steppingOff = false;
  };

  /// The best goal for this look, ignoring memory (the ranking itself).
  AutoplayGoal Choose(const AutoplayLook& look) const;
  /// One tick: updates the current goal (when `fresh`: a new look was taken) and says where to
  /// walk. `remaining` is the pilot's distance left to the current target.
  Order Think(const AutoplayLook& look, float now, float remaining, bool fresh = true);

  const AutoplayGoal& goal() const { return m_goal; }
  /// Goals dropped for lack of progress so far.
  int drops() const { return m_drops; }
  int unsticks() const { return m_unstickRequests; }
  /// True once after the brain decided the pilot should unstick.
  bool TakeUnstickRequest();
  bool SetAside(const GameObject* object, AutoplayAct act, float now) const;

 private:
  bool StillWanted(const AutoplayGoal& goal, const AutoplayLook& look) const;
  void Decide(const AutoplayLook& look, float now);
  Order Follow(const AutoplayLook& look, float now, float remaining);
  AutoplayGoal Rank(const AutoplayLook& look, float now) const;
  void Adopt(const AutoplayGoal& goal, const AutoplayLook& look, float now);
  void Drop(float now);
  std::uint64_t Fingerprint(const AutoplayLook& look) const;

  AutoplayGoal m_goal;
  float m_goalSince = 0;
  // Walking progress.
  float m_best = 1e30f;
  float m_bestAt = 0;
  Vector3 m_measuredTarget{1e9f, 0, 1e9f};
  int m_unsticksThisGoal = 0;
  bool m_unstickPending = false;
  int m_unstickRequests = 0;
  // Standing progress.
  bool m_arrived = false;
  std::uint64_t m_print = 0;
  float m_printAt = 0;
  int m_reentries = 0;
  bool m_steppingOff = false;
  Vector3 m_stepOffPoint;
  /// Where the walk to the current goal began.
  Vector3 m_cameFrom;
  // Memory.
  struct Key {
    const GameObject* object;
    AutoplayAct act;
    bool operator<(const Key& o) const { return object != o.object ? object < o.object : act < o.act; }
  };
  std::map<Key, float> m_setAsideUntil;
  /// When each goal interrupted an unfinished one.
  std::map<Key, std::vector<float>> m_takenUpAt;
  float m_uselessSince = -1;
  bool m_dumpUseless = false;
  int m_drops = 0;
  float m_now = 0;
};

/// The bot on a running game: reads the shop, thinks, steers the shop's joystick and taps the
/// pop-ups that wait for a tap. The headless runner, the window front end and the scenarios all
/// call BeforeTick() right before each GameApp::Tick.
class Autoplay {
 public:
  /// `report` receives the progress line once per simulated minute (nothing when empty), and the
  /// summary line at the end of Run.
  explicit Autoplay(GameApp& app, std::function<void(const std::string&)> report = {});
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void BeforeTick();
  /// Runs the game for `ticks` ticks with the bot playing, then reports the summary.
  void Run(std::int64_t ticks);

  /// "autoplay 03:00 money 120 beds 3/0 tables 1/0 tutorial done mission 4 (buy)".
  std::string Progress() const;
  /// "autoplay summary: ... tutorial_done 1 | beds_map1 8 | ..." (the ctest reads it).
  std::string Summary() const;
  /// The bot itself (scenario queries read its counts from here).
  Autoplay& player() { return *this; }
  /// Stations paid off, and goals given up (unreachable or doing nothing).
  int purchases() const { return m_purchases; }
  int failedWalks() const { return m_brain.drops(); }
  /// Coins that came in while the player was on the second map (its owners' piles, mostly).
  int earnedMap2() const { return m_earnedMap2; }
  /// Pets and owners seen stuck so far.
  int stuck() const { return m_stuck; }
  const AutoplayLook& look() const { return m_look; }
  const AutoplayBrain& brain() const { return m_brain; }

 private:
  /// Seconds a pop-up may hold the game before the bot looks for its close button.
  static constexpr float kPopupPatience = 8.0f;
  /// An offer the panel would not sell though the money covered it is left out this long.
  static constexpr float kRefusedOfferSeconds = 120.0f;

  void Look();
  /// Finds the stations the shop does not link (beds, receptions, purchase zones).
  void Index();
  Vector3 StandPoint(const GameObject& station);
  bool TapPopups();
  /// Notes customers that have stopped moving on where they should not wait.
  void WatchCustomers();
  /// On the upgrade table with its panel open: taps the cheapest offer the money covers.
  void UsePanel();
  struct Offer {
    Button* button = nullptr;
    int price = 0;
    /// The mission kind buying it reports (hire, capacity, speed...).
    int kind = 0;
  };
  /// The current mission's kind when the panel sells something for it, else 0.
  int MissionOfferKind() const;
  /// Every hire and upgrade button of the panel with the price its label shows.
  std::vector<Offer> PanelOffers() const;

  GameApp& m_app;
  Scene& m_scene;
  std::function<void(const std::string&)> m_report;
  AutoplayLook m_look;
  AutoplayBrain m_brain;
  std::unique_ptr<AutoplayPilot> m_pilot;
  std::int64_t m_ticks = 0;
  int m_purchases = 0;
  double m_wallSeconds = 0;
  /// Of which thinking and steering.
  double m_botSeconds = 0;
  std::int64_t m_indexedAt = -1000;
  AutoplayGoal m_logged;
  int m_loggedDrops = 0;
  std::vector<const DogBad_Data*> m_beds;
  std::vector<const Dog_Manager*> m_receptions;
  std::vector<const Room_Buy*> m_zones;
  std::map<const GameObject*, Vector3> m_stands;
  std::vector<const Dog_Handle*> m_pets;
  std::vector<const Charecter_Handle*> m_owners;
  std::vector<const Bad_Area_Call*> m_points;
  std::vector<const Bath_Tube*> m_tubs;
  struct Watched {
    float since = -1;
    int state = 0;
    Vector3 position;
    bool reported = false;
  };
  std::map<const GameObject*, Watched> m_watched;
  int m_stuck = 0;
  /// Owners left in the till's queue after going back to their pool.
  int m_tillBlocked = 0;
  int m_earnedMap2 = 0;
  /// How long the bot works one map before it turns to the other.
  static constexpr float kFocusSeconds = 180;
  int m_lastMoney = -1;
  float m_gateClosedSince = 0;
  /// Purchases made on the panel (the panel's "stage"), and offers the panel refused though the
  /// money covered them (locked slots), left out of its price for a while.
  int m_panelBuys = 0;
  std::map<const Button*, float> m_refusedUntil;
  bool m_panelOtherTabSeen = false;
  std::int64_t m_panelTappedAt = -1000;
};
