// The autoplay bot's brain: what to do next for a look, kept until done, unwanted or failing, with
// its memory of what failed. It never touches the game; the bot on a shop feeds it looks.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/AutoplayLook.h"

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
  /// Free beds on the map worked now from which carrying pets to them comes before money on the
  /// floor: the piles wait, a pet left at the reception is income lost.
  static constexpr int kRushFreeBeds = 3;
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
