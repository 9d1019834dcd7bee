// Design note. One step, for all members at once: find each walker's nearest neighbours in a grid
// of square cells as wide as the longest neighbour range (so a query reads at most 2 x 2 cells and
// costs per walker, not per pair); with the corners ahead on its corridor (the caller's: NavWorld
// shares one search of them per tick among everything that asks), let the corridor take a
// shortcut toward the corner after next when a ray reaches it; steer toward the first
// corner bent toward the second, add the separation push, clamp to the top speed; integrate with
// the acceleration limit; resolve overlaps in four passes that each read every position before
// moving any; slide every walker along the mesh to where it ended up. The steering, separation and
// overlap arithmetic is the one the game was tuned with (Detour's crowd with separation, turn
// anticipation and visibility shortcuts on, avoidance and topology search off), step for step, so
// walkers go exactly where they went. What that crowd did besides, and nothing here reads, is
// left out: wall segments around each walker (read only by velocity-sampling avoidance), path
// validity checks and re-plans (the mesh never changes under a walker; a bake takes every walker
// out), and queued path requests (NavWorld finds paths itself).
#include "engine/nav/detail/WalkerCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr float kOverlapResolveFactor = 0.7f;
constexpr int kOverlapPasses = 4;
}  // namespace

WalkerCrowd::WalkerCrowd(int capacity, int maxPath)
    : m_maxPath(maxPath),
      m_walkers(std::make_unique<Walker[]>(static_cast<size_t>(capacity))),
      m_capacity(capacity) {
  m_active.reserve(static_cast<size_t>(capacity));
}

int WalkerCrowd::Add(const float* pos, const WalkerParams& params) {
  int slot = -1;
  for (int i = 0; i < m_capacity; ++i)
    if (!m_walkers[static_cast<size_t>(i)].active) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  Walker& w = at(slot);
  // Corridors take their buffer on first use: most slots of a big crowd never walk.
  if (!w.corridorReady && !w.corridor.init(m_maxPath)) return -1;
  w.corridorReady = true;
  w.params = params;
  dtVcopy(w.pos, pos);
  dtVset(w.vel, 0, 0, 0);
  dtVset(w.desiredVel, 0, 0, 0);
  w.cornerCount = 0;
  w.active = true;
  m_active.insert(std::lower_bound(m_active.begin(), m_active.end(), slot), slot);
  return slot;
}

void WalkerCrowd::Remove(int slot) {
  if (slot < 0 || slot >= m_capacity || !at(slot).active) return;
  at(slot).active = false;
  m_active.erase(std::lower_bound(m_active.begin(), m_active.end(), slot));
}

void WalkerCrowd::FindNeighbours() {
  const size_t n = m_active.size();
  float range = 0;
  m_pos.resize(n * 3);
  m_height.resize(n);
  m_radius.resize(n);
  m_push.resize(n * 3);
  m_desired.resize(n * 3);
  m_neighbours.resize(n * kMaxNeighbours);
  m_neighbourCount.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Walker& w = at(m_active[i]);
    dtVcopy(&m_pos[i * 3], w.pos);
    m_height[i] = w.params.height;
    m_radius[i] = w.params.radius;
    range = std::max(range, w.params.neighbourRange);
  }
  m_grid.Build(m_pos.data(), m_height.data(), static_cast<int>(n), std::max(range, 1.0f));
  float distSqr[kMaxNeighbours];
  for (size_t i = 0; i < n; ++i)
    m_neighbourCount[i] = m_grid.Nearest(static_cast<int>(i), at(m_active[i]).params.neighbourRange,
                                         &m_neighbours[i * kMaxNeighbours], distSqr, kMaxNeighbours);
}

void WalkerCrowd::Steer(size_t i) {
  Walker& w = at(m_active[i]);
  const float* pos = &m_pos[i * 3];
  float dvel[3] = {0, 0, 0};
  if (w.cornerCount > 0) {
    // Head for the first corner, bent toward the second so the walker is already turning when it
    // gets there.
    const float* p0 = w.cornerVerts;
    const float* p1 = w.cornerVerts + std::min(1, w.cornerCount - 1) * 3;
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, pos);
    dtVsub(dir1, p1, pos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dvel[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dvel[1] = 0;
    dvel[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dvel);
  }
  // Slows down within two radii of the path's end (NavWorld takes walkers out before, mostly).
  const float slowRadius = w.params.radius * 2;
  float toGoal = slowRadius;
  if (w.cornerCount > 0 && (w.cornerFlags[w.cornerCount - 1] & DT_STRAIGHTPATH_END))
    toGoal = std::min(dtVdist2D(pos, w.cornerVerts + (w.cornerCount - 1) * 3), slowRadius);
  const float speedScale = toGoal / slowRadius;
  const float desiredSpeed = w.params.maxSpeed;
  dtVscale(dvel, dvel, desiredSpeed * speedScale);

  // Separation: each neighbour within range pushes, harder the nearer it is.
  const float range = w.params.neighbourRange;
  const float invRange = 1.0f / range;
  float weightSum = 0;
  float disp[3] = {0, 0, 0};
  const int* neighbours = &m_neighbours[i * kMaxNeighbours];
  for (int j = 0; j < m_neighbourCount[i]; ++j) {
    float diff[3];
    dtVsub(diff, pos, &m_pos[static_cast<size_t>(neighbours[j]) * 3]);
    diff[1] = 0;
    const float distSqr = dtVlenSqr(diff);
    if (distSqr < 0.00001f || distSqr > dtSqr(range)) continue;
    const float dist = std::sqrt(distSqr);
    const float weight = w.params.separationWeight * (1.0f - dtSqr(dist * invRange));
    dtVmad(disp, disp, diff, weight / dist);
    weightSum += 1.0f;
  }
  if (weightSum > 0.0001f) {
    dtVmad(dvel, dvel, disp, 1.0f / weightSum);
    const float speedSqr = dtVlenSqr(dvel);
    const float desiredSqr = dtSqr(desiredSpeed);
    if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
  }
  dtVcopy(w.desiredVel, dvel);
  dtVcopy(&m_desired[i * 3], dvel);
}

void WalkerCrowd::ResolveOverlaps() {
  const size_t n = m_active.size();
  for (int pass = 0; pass < kOverlapPasses; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const float* pos = &m_pos[i * 3];
      float* push = &m_push[i * 3];
      const float* desired = &m_desired[i * 3];
      const int* neighbours = &m_neighbours[i * kMaxNeighbours];
      dtVset(push, 0, 0, 0);
      float weightSum = 0;
      for (int j = 0; j < m_neighbourCount[i]; ++j) {
        // Members are in slot order, so comparing member indices compares slots.
        const size_t other = static_cast<size_t>(neighbours[j]);
        float diff[3];
        dtVsub(diff, pos, &m_pos[other * 3]);
        diff[1] = 0;
        const float reach = m_radius[i] + m_radius[other];
        float dist = dtVlenSqr(diff);
        if (dist > dtSqr(reach)) continue;
        dist = std::sqrt(dist);
        float pen = reach - dist;
        if (dist < 0.0001f) {
          // Standing on the same spot: the two step off to opposite sides of their heading.
          if (i > other)
            dtVset(diff, -desired[2], 0, desired[0]);
          else
            dtVset(diff, desired[2], 0, -desired[0]);
          pen = 0.01f;
        } else {
          pen = (1.0f / dist) * (pen * 0.5f) * kOverlapResolveFactor;
        }
        dtVmad(push, push, diff, pen);
        weightSum += 1.0f;
      }
      if (weightSum > 0.0001f) dtVscale(push, push, 1.0f / weightSum);
    }
    for (size_t i = 0; i < n; ++i) dtVadd(&m_pos[i * 3], &m_pos[i * 3], &m_push[i * 3]);
  }
}

void WalkerCrowd::Update(float dt, dtNavMeshQuery& query, const dtQueryFilter& filter) {
  if (m_active.empty()) return;
  const size_t n = m_active.size();
  FindNeighbours();

  for (int slot : m_active) {
    Walker& w = at(slot);
    if (w.cornerCount > 0) {
      const float* next = w.cornerVerts + std::min(1, w.cornerCount - 1) * 3;
      w.corridor.optimizePathVisibility(next, w.params.shortcutRange, &query, &filter);
    }
  }

  for (size_t i = 0; i < n; ++i) Steer(i);

  for (size_t i = 0; i < n; ++i) {
    Walker& w = at(m_active[i]);
    // The acceleration limit: the velocity turns toward the desired one by at most this much.
    const float maxDelta = w.params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, w.desiredVel, w.vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(w.vel, w.vel, dv);
    float* pos = &m_pos[i * 3];
    if (dtVlen(w.vel) > 0.0001f)
      dtVmad(pos, pos, w.vel, dt);
    else
      dtVset(w.vel, 0, 0, 0);
  }

  ResolveOverlaps();

  for (size_t i = 0; i < n; ++i) {
    Walker& w = at(m_active[i]);
    w.corridor.movePosition(&m_pos[i * 3], &query, &filter);
    dtVcopy(w.pos, w.corridor.getPos());
  }
}
