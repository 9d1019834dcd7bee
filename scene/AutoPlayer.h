// A player that plays the shop from its own judgement, using the joystick to walk (along the
// navigation mesh, through Pilot) and tapping only the buttons a person must tap to go on (a
// mission popup's). It collects money lying about, buys the cheapest station it can afford,
// takes items from the counters and throws away what nobody needs. Call Step() once before each
// tick; it never moves anything itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "scene/Pilot.h"

class Scene;
class Shop;

class AutoPlayer {
 public:
  /// Longest the player stands at one station waiting for something to happen.
  static constexpr float kDwellSeconds = 3.0f;
  /// A station the player could not reach is left alone this long.
  static constexpr float kCooldownSeconds = 10.0f;

  /// Plays the shop of `scene` (which must have been built by ShopBuilder).
  explicit AutoPlayer(Scene& scene);
  ~AutoPlayer();

  /// Decides and steers for the coming tick.
  void Step();
  /// One line: time, money, beds bought per map, tables open, tutorial step, mission index.
  std::string Progress() const;
  /// What it is doing now ("walk counter 1 1", "stand gift", "idle"...).
  const std::string& doing() const { return m_doing; }
  /// Stations bought and walks that failed so far.
  int purchases() const { return m_purchases; }
  int failedWalks() const { return m_failedWalks; }

 private:
  enum class Task { Idle, Walk, Stand };
  struct Plan {
    std::string name;
    Vector3 point;
    /// True once the purpose of the visit is fulfilled (bought, collected...).
    std::function<bool()> done;
    float standSeconds = kDwellSeconds;
    /// A station that must be stepped off and on again for the next pass.
    bool payStation = false;
  };

  bool PressPopups();
  bool Choose(Plan& plan);
  void Begin(Plan plan);
  float Now() const;
  bool Cooling(const std::string& name) const;

  Scene& m_scene;
  Shop* m_shop;
  std::unique_ptr<Pilot> m_pilot;
  Task m_task = Task::Idle;
  Plan m_plan;
  float m_taskStarted = 0;
  float m_walkLimit = 0;
  std::string m_doing = "idle";
  std::string m_lastPaid;
  std::string m_failedName;
  float m_failedAt = -1000;
  int m_purchases = 0;
  int m_failedWalks = 0;
  int m_lastMoney = 0;
  float m_lastProgress = 0;
};
