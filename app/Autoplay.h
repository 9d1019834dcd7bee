// The autoplay bot: a player that plays from a fresh save through the tutorial and onwards with the
// joystick only. It looks at the game (stations, prices, needs, the tutorial's step) the way a
// player reads the screen, decides like a sensible human what to do next, walks there along the
// navigation mesh and stands still on the station to act. It never moves the character itself and
// never calls a station; the only other thing it does is tap buttons as a finger would (a pop-up's
// way out, the free-assistant offer, the offers of the upgrade-and-hire panel).
//
// Parts that can each be checked on their own: the look (what the bot sees, plain data,
// AutoplayLook.h), the brain (what to do next, with its memory of failures, AutoplayBrain.h), the
// pilot (joystick axes along a path, AutoplayPilot.h) and the figures (how full the shop ran,
// AutoplayStats.h). This class is the glue on a real shop: its eyes (AutoplayEyes.cpp), its
// fingers on the upgrade panel (AutoplayPanel.cpp), and the tick, progress and summary here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBrain.h"
#include "app/AutoplayLook.h"
#include "app/AutoplayPilot.h"
#include "app/AutoplayStats.h"

class AI_Player;
class Bad_Area_Call;
class Bath_Tube;
class Button;
class Charecter_Handle;
class DogBad_Data;
class Dog_Handle;
class Dog_Manager;
class GameApp;
class GameData;
class GameManager;
class Shop;
class Room_Buy;
class GameObject;
class Scene;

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

  /// Called by Run after every tick (a balance run's figures read the shop here).
  std::function<void()> afterTick;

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
  /// How full the shop ran, one reading a simulated minute.
  const AutoplayStats& stats() const { return m_stats; }

 private:
  /// Seconds a pop-up may hold the game before the bot looks for its close button.
  static constexpr float kPopupPatience = 8.0f;
  /// An offer the panel would not sell though the money covered it is left out this long.
  static constexpr float kRefusedOfferSeconds = 120.0f;
  /// A table whose panel had nothing left on either tab is not visited again for this long.
  static constexpr float kSoldOutPanelSeconds = 600.0f;

  /// What the bot's eyes start from each look: the shop, its manager and record.
  struct Sight {
    Shop* shop = nullptr;
    GameManager* manager = nullptr;
    GameData* record = nullptr;
    GameObject* player = nullptr;
    bool tutorialDone = false;
  };
  /// One look at the shop, read subsystem by subsystem into m_look.
  void Look();
  void LookAtPlayer(const Sight& sight, AutoplayLook& look) const;
  void LookAtTutorial(const Sight& sight, AutoplayLook& look) const;
  void LookAtCounters(const Sight& sight, AutoplayLook& look) const;
  void LookAtBeds(const Sight& sight, AutoplayLook& look);
  void LookAtReceptions(AutoplayLook& look);
  void LookAtZonesAndTubs(const Sight& sight, AutoplayLook& look);
  void LookAtPanels(const Sight& sight, AutoplayLook& look) const;
  void LookAtTillAndPiles(const Sight& sight, AutoplayLook& look);
  /// A station that reads paid (or an upgrade a level up) since the last look is a purchase.
  void CountPurchases(const AutoplayLook& look);
  /// Finds the stations the shop does not link (beds, receptions, purchase zones).
  void Index();
  Vector3 StandPoint(const GameObject& station);
  bool TapPopups();
  /// Notes customers that have stopped moving on where they should not wait.
  void WatchCustomers();
  /// Beds, empty beds and waiting pets of each map now, and the pets served since the last one.
  AutoplayReading Read();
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
  std::vector<const AI_Player*> m_assistants;
  size_t m_indexedComponents = 0;  // scene components the lists above have looked at
  std::vector<Button*> m_buttons;  // every button of the scene, in creation order
  size_t m_buttonsSeen = 0;
  struct Watched {
    float since = -1;
    int state = 0;
    Vector3 position;
    bool reported = false;
  };
  std::map<const GameObject*, Watched> m_watched;
  int m_stuck = 0;
  AutoplayStats m_stats;
  /// Beds holding a pet at the last look, and pets of each map that left a bed since the last
  /// reading.
  std::map<const DogBad_Data*, bool> m_bedTaken;
  int m_servedSince[2] = {0, 0};
  int m_ticksSince = 0, m_panelTicksSince = 0, m_idleTicksSince = 0;
  /// The simulated minute the last mission of the list was done (-1: not yet).
  int m_missionsDoneMinute = -1;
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
  float m_panelSoldOutUntil[2] = {-1, -1};
  std::int64_t m_panelTappedAt = -1000;
};
