// The inside of NavWorld, shared by its source files (NavWorld.cpp: baking, placement, crowd and
// movement; NavWorldCorners.cpp: the corners ahead and the distance left). Not for other users.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/detail/NavAgentState.h"
#include "engine/nav/detail/WalkerCrowd.h"

namespace navworld {
inline constexpr int kCrowdCapacity = 256;  // agents beyond it walk alone
inline constexpr int kQueryNodes = 8192;
inline constexpr int kMaxPath = NavAgentState::kMaxPath;
inline constexpr int kMaxCorners = NavAgentState::Corners::kMax;
inline constexpr float kArriveSlack = 0.01f;
inline constexpr float kRetargetSlide = 20.0f;
inline constexpr int kProgressTicks = 20;
inline constexpr int kGhostTicks = 60;

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is passed to Detour as float[3]");
static_assert(NavAgentState::Ahead::kMax == WalkerCrowd::kMaxCorners,
              "the crowd steers by the corners ahead");
inline const float* F(const Vector3& v) {
  return &v.x;
}
inline Vector3 V(const float* f) {
  return {f[0], f[1], f[2]};
}
inline Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

/// Length of the polyline from `from` through `n` corners.
inline float CornerLength(Vector3 from, const float* corners, int n) {
  float len = 0;
  for (int i = 0; i < n; ++i) {
    Vector3 c = V(corners + i * 3);
    len += Vector3::Distance(from, c);
    from = c;
  }
  return len;
}
}  // namespace navworld

struct NavWorld::Impl {
  explicit Impl(Scene& s) : scene(s) {}
  ~Impl() { Free(); }

  Scene& scene;
  NavBuildSettings settings;
  std::vector<NavBox> dataFloors, dataObstacles;
  std::vector<NavFloor*> floors;
  std::vector<NavObstacle*> obstacles;
  std::vector<NavAgent*> agents;  // awoken agents in creation order: the order they move in
  bool dirty = true;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::unique_ptr<WalkerCrowd> crowd;
  dtQueryFilter filter;
  Vector3 boundsMin, boundsMax;
  double buildMs = 0;
  int polygons = 0;

  void Free() {
    crowd.reset();
    dtFreeNavMeshQuery(query);
    query = nullptr;
    dtFreeNavMesh(mesh);
    mesh = nullptr;
  }
  /// `threads` caps the bake's threads (0: one per core).
  void EnsureBuilt(int threads = 0) {
    if (dirty) Bake(threads);
  }
  void Bake(int threads = 0);
  bool Nearest(Vector3 p, dtPolyRef& ref, Vector3& out) const;
  bool NearestTarget(NavAgentState& s, Vector3 target, dtPolyRef& ref, Vector3& out) const;
  void Write(NavAgent& a);
  bool Place(NavAgent& a);
  bool Sync(NavAgent& a);
  void LeaveCrowd(NavAgentState& s);
  bool JoinCrowd(NavAgent& a);
  WalkerParams Params(const NavAgent& a) const;
  void PushParams(NavAgent& a);
  bool PathTo(NavAgent& a, Vector3 target, bool quiet);
  bool Retarget(NavAgent& a, Vector3 target);
  void ClearPath(NavAgentState& s);
  dtPathCorridor& LiveCorridor(NavAgentState& s) {
    return s.crowdIndex >= 0 ? crowd->at(s.crowdIndex).corridor : s.corridor;
  }
  float Remaining(NavAgentState& s);
  float RemainingInFull(NavAgentState& s);
  const NavAgentState::Corners& StraightCorners(NavAgentState& s);
  /// The straight path's first points from where the agent stands (searched again only when
  /// position, end or polygons changed), and the corners a corridor's own corner search for at
  /// most that many gives from them.
  const NavAgentState::Ahead& Ahead(NavAgentState& s);
  int CornersAhead(NavAgentState& s, float* verts, unsigned char* flags, dtPolyRef* polys);
  bool InFinalZone(NavAgent& a);
  void SoloStep(NavAgent& a);
  void Arrive(NavAgentState& s) {
    s.arrived = true;
    s.steerVelocity = {};
  }
  /// The heading the agent turns to this tick, or false when it keeps its own.
  static bool Turn(NavAgent& a, Quaternion& heading);
  /// Writes a moved agent's position and heading onto its object.
  void WriteMoved(NavAgent& a);
  /// The distance left along the live path is surely more than `distance` (a lower bound).
  bool FartherThanStraight(NavAgentState& s, float distance);
  static bool Moving(const NavAgent& a) {
    const NavAgentState& s = *a.m_state;
    return s.hasPath && !s.arrived && !a.isStopped;
  }
};
