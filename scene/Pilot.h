// Walks the player to a point with the joystick only, as a person would: a path across the
// navigation mesh, then the stick pointed at the next corner every tick until the player stands
// at the goal. Scenarios and the autoplay bot use it; it never moves the player itself.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class Joystick;
class Scene;
class Transform;

class Pilot {
 public:
  /// How near the goal counts as there (the player covers 1.5 units a tick at its first speed).
  static constexpr float kArriveRadius = 2.0f;
  /// A corner counts as passed this near it.
  static constexpr float kCornerRadius = 3.0f;
  /// Ticks without progress after which the path is planned again from where the player is.
  static constexpr int kStuckTicks = 30;

  Pilot(Scene& scene, Transform& player, Joystick& joystick);

  /// Plans a path from the player to `goal` (on the floor). False when the mesh has no way there.
  bool Go(Vector3 goal, float arriveRadius = kArriveRadius);
  /// Sets the stick for the coming tick; call once before each tick while walking. True once the
  /// player stands within the arrival radius: the stick is then released.
  bool Steer();
  /// Lets go of the stick and forgets the goal.
  void Stop();
  bool walking() const { return m_walking; }
  Vector3 goal() const { return m_goal; }
  /// Length of the planned path, for a time bound.
  float pathLength() const;
  int replans() const { return m_replans; }

 private:
  bool Plan();

  Scene& m_scene;
  Transform& m_player;
  Joystick& m_joystick;
  std::vector<Vector3> m_path;
  size_t m_next = 0;
  Vector3 m_goal;
  float m_arrive = kArriveRadius;
  bool m_walking = false;
  Vector3 m_lastPosition;
  int m_still = 0;
  int m_replans = 0;
};
