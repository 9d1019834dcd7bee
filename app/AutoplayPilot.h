// The autoplay bot's walking: joystick axes along a navigation-mesh path, with a sidestep to get off
// corners. It knows nothing of stations or goals.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

class NavWorld;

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
