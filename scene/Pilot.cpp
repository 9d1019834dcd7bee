#include "scene/Pilot.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Joystick.h"

namespace {
float Flat(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

Pilot::Pilot(Scene& scene, Transform& player, Joystick& joystick)
    : m_scene(scene), m_player(player), m_joystick(joystick) {}

bool Pilot::Go(Vector3 goal, float arriveRadius) {
  m_goal = goal;
  m_arrive = arriveRadius;
  m_replans = 0;
  m_walking = Plan();
  if (!m_walking) m_joystick.SetAxes(0, 0);
  return m_walking;
}

bool Pilot::Plan() {
  m_path.clear();
  m_next = 0;
  m_still = 0;
  m_lastPosition = m_player.Position();
  if (!m_scene.System<NavWorld>().FindPath(m_player.Position(), m_goal, m_path) || m_path.empty())
    return false;
  // The mesh keeps off the walls; the last stretch goes to the goal itself, which may lie nearer
  // to a table than the mesh edge (stations stand against their furniture).
  m_path.push_back(m_goal);
  return true;
}

float Pilot::pathLength() const {
  float length = 0;
  Vector3 from = m_player.Position();
  for (size_t i = m_next; i < m_path.size(); ++i) {
    length += Flat(from, m_path[i]);
    from = m_path[i];
  }
  return length;
}

bool Pilot::Steer() {
  if (!m_walking) return false;
  const Vector3 at = m_player.Position();
  if (Flat(at, m_goal) <= m_arrive) {
    Stop();
    return true;
  }
  while (m_next + 1 < m_path.size() && Flat(at, m_path[m_next]) <= kCornerRadius) ++m_next;
  if (Flat(at, m_lastPosition) > 0.25f) {
    m_lastPosition = at;
    m_still = 0;
  } else if (++m_still >= kStuckTicks) {
    // Pushed aside or blocked by a corner: plan again from here.
    ++m_replans;
    if (!Plan()) {
      Stop();
      return false;
    }
  }
  const Vector3 target = m_path[m_next];
  float dx = target.x - at.x;
  float dz = target.z - at.z;
  const float length = std::hypot(dx, dz);
  if (length < 1e-4f) return false;
  m_joystick.SetAxes(dx / length, dz / length);
  return false;
}

void Pilot::Stop() {
  m_walking = false;
  m_joystick.SetAxes(0, 0);
}
