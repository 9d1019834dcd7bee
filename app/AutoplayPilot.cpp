#include "app/AutoplayPilot.h"

#include "app/AutoplayLook.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"

namespace {

float Flat(Vector3 v) {
  return AutoplayFlat(v);
}
float FlatDistance(Vector3 a, Vector3 b) {
  return AutoplayFlatDistance(a, b);
}

}  // namespace

void AutoplayPilot::SetTarget(Vector3 target, Vector3 from) {
  if (m_hasTarget && FlatDistance(target, m_target) < 1.0f) return;
  m_target = target;
  m_hasTarget = true;
  m_sidestepTicks = 0;
  Plan(from);
}

void AutoplayPilot::Plan(Vector3 position) {
  m_path.clear();
  m_next = 1;
  m_sinceplan = 0;
  if (!m_nav || !m_nav->FindPath(position, m_target, m_path) || m_path.size() < 2)
    m_path = {position, m_target};
  // The mesh keeps a margin from obstacles, so its nearest point can fall short of a stand point
  // close to a table; the last leg then goes straight on.
  if (FlatDistance(m_path.back(), m_target) > 0.5f) m_path.push_back(m_target);
}

Vector2 AutoplayPilot::Steer(Vector3 position, float reach) {
  if (!m_hasTarget || FlatDistance(position, m_target) <= reach) return {};
  if (m_path.empty() || ++m_sinceplan >= static_cast<int>(kReplanSeconds * kTicksPerSecond)) Plan(position);
  if (m_sidestepTicks > 0) {
    --m_sidestepTicks;
    return m_sidestep;
  }
  while (m_next + 1 < m_path.size() && FlatDistance(position, m_path[m_next]) < kWaypointReach) ++m_next;
  Vector3 d = m_path[m_next] - position;
  float len = Flat(d);
  if (len < 1e-4f) return {};
  return {d.x / len, d.z / len};
}

float AutoplayPilot::Remaining(Vector3 position) const {
  if (!m_hasTarget) return 0;
  if (m_path.empty() || m_next >= m_path.size()) return FlatDistance(position, m_target);
  float sum = FlatDistance(position, m_path[m_next]);
  for (size_t i = m_next + 1; i < m_path.size(); ++i) sum += FlatDistance(m_path[i - 1], m_path[i]);
  return sum;
}

void AutoplayPilot::Unstick(Vector3 position) {
  Plan(position);
  Vector3 d = (m_next < m_path.size() ? m_path[m_next] : m_target) - position;
  float len = Flat(d);
  Vector2 ahead = len > 1e-4f ? Vector2{d.x / len, d.z / len} : Vector2{1, 0};
  // Sideways, alternating, and now and then backwards: a corner holds from one side only.
  ++m_unsticks;
  Vector2 side = (m_unsticks % 2) ? Vector2{-ahead.y, ahead.x} : Vector2{ahead.y, -ahead.x};
  if (m_unsticks % 3 == 0) side = {-ahead.x, -ahead.y};
  m_sidestep = side;
  m_sidestepTicks = kTicksPerSecond / 2;
}
