// Design note (how an agent moves). A path is computed in full the moment a destination is set
// (findPath into the agent's own corridor), never through Detour's queued requests, so distances
// are right in the same tick. An agent under way is handed to the crowd of walkers (WalkerCrowd),
// which follows the corridor and keeps it apart from the other walking agents by separation (no
// velocity-sampling avoidance). Once the end of its path is in straight sight and within braking
// range, the agent leaves the crowd and walks the last stretch alone with its own braking: the crowd
// slows walkers down on its own near the goal and, worse, would let an agent that stands on a point
// push away every newcomer to it.
// Standing, stopped and arrived agents are never in the crowd, so nothing can keep an agent off a
// point another one occupies (a seat already taken, a queue point). A crowd agent that makes no
// headway for half a second also walks alone for a second, which breaks head-on stand-offs.
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/detail/NavAgentState.h"
#include "engine/nav/detail/NavMeshBake.h"
#include "engine/nav/detail/WalkerCrowd.h"

namespace {
constexpr int kCrowdCapacity = 256;  // agents beyond it walk alone
constexpr int kQueryNodes = 8192;
constexpr int kMaxPath = NavAgentState::kMaxPath;
constexpr int kMaxCorners = NavAgentState::Corners::kMax;
constexpr float kArriveSlack = 0.01f;
constexpr float kRetargetSlide = 20.0f;
constexpr int kProgressTicks = 20;
constexpr int kGhostTicks = 60;

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is passed to Detour as float[3]");
static_assert(NavAgentState::Ahead::kMax == WalkerCrowd::kMaxCorners, "the crowd steers by the corners ahead");
const float* F(const Vector3& v) {
  return &v.x;
}
Vector3 V(const float* f) {
  return {f[0], f[1], f[2]};
}
Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

/// Polygons from start to end. Any-angle search (raycast shortcuts while searching) gives routes
/// that go straight across open floor; plain A* over big polygons wanders toward their edges.
dtStatus FindPolyPath(dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef start, dtPolyRef end,
                      Vector3 from, Vector3 to, dtPolyRef* path, int* n, int maxPath) {
  *n = 0;
  dtStatus st = query.initSlicedFindPath(start, end, F(from), F(to), &filter, DT_FINDPATH_ANY_ANGLE);
  while (dtStatusInProgress(st)) st = query.updateSlicedFindPath(kQueryNodes, nullptr);
  if (dtStatusFailed(st)) return st;
  return query.finalizeSlicedFindPath(path, n, maxPath);
}

/// Length of the polyline from `from` through `n` corners.
float CornerLength(Vector3 from, const float* corners, int n) {
  float len = 0;
  for (int i = 0; i < n; ++i) {
    Vector3 c = V(corners + i * 3);
    len += Vector3::Distance(from, c);
    from = c;
  }
  return len;
}
}  // namespace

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
  void EnsureBuilt() {
    if (dirty) Bake();
  }
  void Bake();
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
  static void Turn(NavAgent& a);
  static bool Moving(const NavAgent& a) {
    const NavAgentState& s = *a.m_state;
    return s.hasPath && !s.arrived && !a.isStopped;
  }
};

// Baking ------------------------------------------------------------------------------------------

void NavWorld::Impl::Bake() {
  std::vector<NavBox> f = dataFloors, o = dataObstacles;
  for (NavFloor* c : floors) f.push_back(c->WorldBox());
  for (NavObstacle* c : obstacles) o.push_back(c->WorldBox());

  for (NavAgent* a : agents) LeaveCrowd(*a->m_state);
  Free();
  dirty = false;

  const auto t0 = std::chrono::steady_clock::now();
  NavBakeResult r = BakeNavMesh(f, o, settings);
  buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  mesh = r.mesh;
  polygons = r.polygons;
  if (mesh) {
    query = dtAllocNavMeshQuery();
    crowd = std::make_unique<WalkerCrowd>(kCrowdCapacity, kMaxPath);
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
      Log::Error("NavWorld: could not set up path queries");
      Free();
    }
  }
  if (mesh) {
    const dtNavMesh& m = *mesh;
    bool first = true;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
      const dtMeshTile* t = m.getTile(i);
      if (!t || !t->header) continue;
      Vector3 lo = V(t->header->bmin), hi = V(t->header->bmax);
      if (first) {
        boundsMin = lo;
        boundsMax = hi;
        first = false;
      }
      boundsMin = {std::min(boundsMin.x, lo.x), std::min(boundsMin.y, lo.y), std::min(boundsMin.z, lo.z)};
      boundsMax = {std::max(boundsMax.x, hi.x), std::max(boundsMax.y, hi.y), std::max(boundsMax.z, hi.z)};
    }
    Log::Debug("NavWorld: baked ", polygons, " polygons in ", r.tiles, " tiles (", buildMs, " ms)");
  } else if (!f.empty()) {
    Log::Warning("NavWorld: the floors give no walkable area; agents stay where they are");
  }

  // Every agent goes back onto the new mesh and keeps walking to where it was going.
  for (NavAgent* a : agents) {
    NavAgentState& s = *a->m_state;
    // Polygon ids of the old mesh may name other polygons on the new one.
    if (s.corners) s.corners->reusable = false;
    s.ahead.valid = false;
    s.askedValid = false;
    const bool had = s.hasPath;
    const Vector3 dest = s.destination;
    s.hasPath = s.arrived = false;
    s.placed = false;
    if (!s.live || !mesh) continue;
    if (Place(*a) && had) PathTo(*a, dest, true);
  }
}

bool NavWorld::Impl::Nearest(Vector3 p, dtPolyRef& ref, Vector3& out) const {
  ref = 0;
  if (!query) return false;
  static constexpr float kSteps[][3] = {{2, 20, 2}, {20, 100, 20}, {200, 1000, 200}};
  float nearest[3];
  for (const auto& ext : kSteps) {
    if (dtStatusSucceed(query->findNearestPoly(F(p), ext, &filter, &ref, nearest)) && ref) {
      out = V(nearest);
      return true;
    }
  }
  // Far off (a parked object): look from the closest point of the mesh's bounds over all of it.
  const Vector3 c{std::clamp(p.x, boundsMin.x, boundsMax.x), std::clamp(p.y, boundsMin.y, boundsMax.y),
                  std::clamp(p.z, boundsMin.z, boundsMax.z)};
  const Vector3 ext = boundsMax - boundsMin + Vector3::One();
  if (dtStatusSucceed(query->findNearestPoly(F(c), F(ext), &filter, &ref, nearest)) && ref) {
    out = V(nearest);
    return true;
  }
  return false;
}

// Agent placement and paths -------------------------------------------------------------------------

bool NavWorld::Impl::NearestTarget(NavAgentState& s, Vector3 target, dtPolyRef& ref, Vector3& out) const {
  if (s.askedValid && std::memcmp(&s.asked, &target, sizeof target) == 0) {
    ref = s.askedRef;
    out = s.askedEnd;
    return true;
  }
  if (!Nearest(target, ref, out)) return false;
  s.askedValid = true;
  s.asked = target;
  s.askedRef = ref;
  s.askedEnd = out;
  return true;
}

void NavWorld::Impl::Write(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  a.transform().SetPosition(s.position);
  s.lastWritten = a.transform().Position();
}

bool NavWorld::Impl::Place(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  dtPolyRef ref;
  Vector3 p;
  if (!Nearest(a.transform().Position(), ref, p)) return false;
  s.corridor.reset(ref, F(p));
  s.position = p;
  s.placed = true;
  s.hasPath = s.arrived = false;
  s.steerVelocity = s.velocity = {};
  Write(a);
  return true;
}

bool NavWorld::Impl::Sync(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  if (!s.placed) return Place(a);
  if ((a.transform().Position() - s.lastWritten).SqrMagnitude() <= 1e-4f) return true;
  // Game code moved the object itself: the agent follows it onto the mesh and re-plans.
  const bool had = s.hasPath;
  const Vector3 dest = s.destination;
  LeaveCrowd(s);
  if (!Place(a)) return false;
  if (had) PathTo(a, dest, true);
  return true;
}

void NavWorld::Impl::ClearPath(NavAgentState& s) {
  s.hasPath = s.arrived = false;
  s.ghostTicks = 0;
  s.remainingTick = -1;
  s.steerVelocity = s.velocity = {};
  if (s.placed) s.corridor.reset(s.corridor.getFirstPoly(), F(s.position));
}

bool NavWorld::Impl::PathTo(NavAgent& a, Vector3 target, bool quiet) {
  NavAgentState& s = *a.m_state;
  dtPolyRef endRef;
  Vector3 end;
  if (!NearestTarget(s, target, endRef, end)) return false;
  dtPolyRef path[kMaxPath];
  int n = 0;
  const dtPolyRef startRef = s.corridor.getFirstPoly();
  const dtStatus st = FindPolyPath(*query, filter, startRef, endRef, s.position, end, path, &n, kMaxPath);
  if (dtStatusFailed(st) || n == 0 || path[n - 1] != endRef) {
    if (!quiet && !s.warnedUnreachable) {
      Log::Warning("NavAgent '", a.gameObject().name(), "': no way to (", target.x, ", ", target.y, ", ",
                   target.z, "); it stays where it is");
      s.warnedUnreachable = true;
    }
    ClearPath(s);
    return false;
  }
  s.corridor.reset(startRef, F(s.position));
  s.corridor.setCorridor(F(end), path, n);
  s.hasPath = true;
  s.arrived = false;
  s.destination = end;
  s.ghostTicks = 0;
  s.remainingTick = -1;
  s.warnedUnreachable = false;
  s.progressMark = Remaining(s);
  s.progressTicks = 0;
  if (s.progressMark <= a.stoppingDistance + kArriveSlack) Arrive(s);
  return true;
}

bool NavWorld::Impl::Retarget(NavAgent& a, Vector3 target) {
  NavAgentState& s = *a.m_state;
  dtPolyRef endRef;
  Vector3 end;
  if (!NearestTarget(s, target, endRef, end)) return false;
  // Game code often sets the same destination every frame: keep the path (and an arrival) as it is.
  if ((end - s.destination).SqrMagnitude() < 1e-6f) return true;
  // A destination that moved a little (one agent following another) slides the path's end along the
  // mesh instead of searching again; anything that does not land exactly searches in full.
  if (Vector3::Distance(end, s.destination) > kRetargetSlide) return false;
  dtPathCorridor& c = LiveCorridor(s);
  if (!c.moveTargetPosition(F(end), query, &filter) ||
      Vector3::Distance(V(c.getTarget()), end) > kArriveSlack)
    return false;
  s.destination = end;
  s.arrived = false;
  s.remainingTick = -1;
  if (Remaining(s) <= a.stoppingDistance + kArriveSlack) {
    LeaveCrowd(s);
    Arrive(s);
  }
  return true;
}

namespace {
/// What a corridor's corner search keeps of a raw straight path of `count` points: points at the
/// front too close to the agent go, and nothing after an off-mesh link. Returns the first kept
/// index; `n` the count.
int KeptCorners(const float* verts, const unsigned char* flags, int count, const float* pos, int& n) {
  constexpr float kMinCornerDistance = 0.01f;  // the corridor's own threshold
  int first = 0;
  while (first < count && !(flags[first] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
         dtVdist2DSqr(verts + first * 3, pos) <= dtSqr(kMinCornerDistance))
    ++first;
  n = count - first;
  for (int i = 0; i < n; ++i)
    if (flags[first + i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      n = i + 1;
      break;
    }
  return first;
}

/// The path from the polygon before `ref`'s first appearance to its end equals `tail`.
bool TailMatches(const dtPolyRef* path, int npath, dtPolyRef ref, const std::vector<dtPolyRef>& tail) {
  const dtPolyRef* at = std::find(path, path + npath, ref);
  if (at == path + npath || at == path) return false;
  const dtPolyRef* from = at - 1;
  return static_cast<size_t>(path + npath - from) == tail.size() &&
         std::equal(from, path + npath, tail.begin());
}

float LengthLeft(const NavAgentState::Corners& k, const float* pos) {
  int n = 0;
  const int first = KeptCorners(k.verts, k.flags, k.count, pos, n);
  const float* verts = k.verts + first * 3;
  float len = CornerLength(V(pos), verts, n);
  // A path with more corners than the buffer: the rest counts as a straight line (an underestimate).
  if (n == kMaxCorners && !(k.flags[first + n - 1] & DT_STRAIGHTPATH_END))
    len += Vector3::Distance(V(verts + (n - 1) * 3), V(k.target));
  return len;
}
}  // namespace

const NavAgentState::Ahead& NavWorld::Impl::Ahead(NavAgentState& s) {
  NavAgentState::Ahead& h = s.ahead;
  const dtPathCorridor& c = LiveCorridor(s);
  const int npath = c.getPathCount();
  if (h.valid && std::memcmp(h.from, c.getPos(), sizeof h.from) == 0 &&
      std::memcmp(h.target, c.getTarget(), sizeof h.target) == 0 && h.path.size() == static_cast<size_t>(npath) &&
      std::equal(h.path.begin(), h.path.end(), c.getPath()))
    return h;
  h.count = 0;
  if (npath > 0)
    query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), npath, h.verts, h.flags, h.polys, &h.count,
                            h.kMax);
  std::memcpy(h.from, c.getPos(), sizeof h.from);
  std::memcpy(h.target, c.getTarget(), sizeof h.target);
  h.path.assign(c.getPath(), c.getPath() + npath);
  h.valid = true;
  return h;
}

int NavWorld::Impl::CornersAhead(NavAgentState& s, float* verts, unsigned char* flags, dtPolyRef* polys) {
  const NavAgentState::Ahead& h = Ahead(s);
  int n = 0;
  const int first = KeptCorners(h.verts, h.flags, h.count, LiveCorridor(s).getPos(), n);
  std::memcpy(verts, h.verts + first * 3, static_cast<size_t>(n) * 3 * sizeof(float));
  std::memcpy(flags, h.flags + first, static_cast<size_t>(n));
  std::memcpy(polys, h.polys + first, static_cast<size_t>(n) * sizeof(dtPolyRef));
  return n;
}

const NavAgentState::Corners& NavWorld::Impl::StraightCorners(NavAgentState& s) {
  if (!s.corners) s.corners = std::make_unique<NavAgentState::Corners>();
  NavAgentState::Corners& k = *s.corners;
  const dtPathCorridor& c = LiveCorridor(s);
  const dtPolyRef* path = c.getPath();
  const int npath = c.getPathCount();
  if (k.reusable && npath > 0 && std::memcmp(k.target, c.getTarget(), sizeof k.target) == 0) {
    // Only the start and the first corner are searched again; the rest stands while the first
    // corner and the polygons from it on are the ones the last full search saw.
    const NavAgentState::Ahead& head = Ahead(s);
    if (head.count >= 2 && head.flags[1] == k.flags[1] && head.polys[1] == k.polys[1] &&
        std::memcmp(head.verts + 3, k.verts + 3, 3 * sizeof(float)) == 0 &&
        TailMatches(path, npath, k.polys[1], k.tail)) {
      std::memcpy(k.verts, head.verts, 3 * sizeof(float));
      k.flags[0] = head.flags[0];
      k.polys[0] = head.polys[0];
      return k;
    }
  }
  k.count = 0;
  k.reusable = false;
  std::memcpy(k.target, c.getTarget(), sizeof k.target);
  if (npath <= 0) return k;
  query->findStraightPath(c.getPos(), c.getTarget(), path, npath, k.verts, k.flags, k.polys, &k.count,
                          kMaxCorners);
  if (k.count < 2 || (k.flags[1] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION))) return k;
  // Reused only while the first corner's polygon appears once on the path: its place is then clear.
  const dtPolyRef ref = k.polys[1];
  const dtPolyRef* at = std::find(path, path + npath, ref);
  if (at == path || at == path + npath || std::find(at + 1, path + npath, ref) != path + npath) return k;
  k.tail.assign(at - 1, path + npath);
  k.reusable = true;
  return k;
}

float NavWorld::Impl::Remaining(NavAgentState& s) {
  if (!s.hasPath || !query) return 0;
  const std::int64_t tick = scene.tick();
  if (s.remainingTick == tick) return s.remaining;
  const float len = LengthLeft(StraightCorners(s), LiveCorridor(s).getPos());
  s.remaining = len;
  s.remainingTick = tick;
  return len;
}

float NavWorld::Impl::RemainingInFull(NavAgentState& s) {
  if (!s.hasPath || !query) return 0;
  dtPathCorridor& c = LiveCorridor(s);
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const int n = c.findCorners(verts, flags, polys, kMaxCorners, query, &filter);
  float len = CornerLength(V(c.getPos()), verts, n);
  if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END))
    len += Vector3::Distance(V(verts + (n - 1) * 3), V(c.getTarget()));
  return len;
}

// Crowd membership ----------------------------------------------------------------------------------

WalkerParams NavWorld::Impl::Params(const NavAgent& a) const {
  WalkerParams p;
  p.radius = std::max(0.1f, a.radius);
  p.height = std::max(0.1f, settings.agentHeight);
  p.maxAcceleration = a.acceleration > 0 ? a.acceleration : 1e6f;
  p.maxSpeed = std::max(0.0f, a.speed);
  p.neighbourRange = p.radius * 3;
  p.shortcutRange = p.radius * 30;
  // The separation push adds up to its weight to the desired velocity; scaled with the speed so it
  // means the same for an agent at 35 units/s as for a slow one.
  p.separationWeight = std::max(2.0f, 0.5f * p.maxSpeed);
  return p;
}

void NavWorld::Impl::PushParams(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  if (s.pushedSpeed == a.speed && s.pushedAcceleration == a.acceleration && s.pushedRadius == a.radius)
    return;
  crowd->at(s.crowdIndex).params = Params(a);
  s.pushedSpeed = a.speed;
  s.pushedAcceleration = a.acceleration;
  s.pushedRadius = a.radius;
}

bool NavWorld::Impl::JoinCrowd(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  if (!crowd) return false;
  const int idx = crowd->Add(F(s.position), Params(a));
  if (idx < 0) return false;
  WalkerCrowd::Walker& w = crowd->at(idx);
  // Hand over the path already computed.
  w.corridor.reset(s.corridor.getFirstPoly(), F(s.position));
  w.corridor.setCorridor(s.corridor.getTarget(), s.corridor.getPath(), s.corridor.getPathCount());
  dtVcopy(w.vel, F(s.steerVelocity));
  dtVcopy(w.desiredVel, F(s.steerVelocity));
  s.crowdIndex = idx;
  s.pushedSpeed = a.speed;
  s.pushedAcceleration = a.acceleration;
  s.pushedRadius = a.radius;
  s.progressTicks = 0;
  s.progressMark = Remaining(s);
  return true;
}

void NavWorld::Impl::LeaveCrowd(NavAgentState& s) {
  if (s.crowdIndex < 0) return;
  if (crowd) {
    const WalkerCrowd::Walker& w = crowd->at(s.crowdIndex);
    s.corridor.reset(w.corridor.getFirstPoly(), w.corridor.getPos());
    s.corridor.setCorridor(w.corridor.getTarget(), w.corridor.getPath(), w.corridor.getPathCount());
    s.position = V(w.pos);
    s.steerVelocity = V(w.vel);
    crowd->Remove(s.crowdIndex);
  }
  s.crowdIndex = -1;
  s.remainingTick = -1;
}

// Movement ------------------------------------------------------------------------------------------

bool NavWorld::Impl::InFinalZone(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  float own[4 * 3];
  unsigned char ownFlags[4];
  dtPolyRef ownPolys[4];
  const float* verts = own;
  const unsigned char* flags = ownFlags;
  int n = 0;
  const WalkerCrowd::Walker* w = s.crowdIndex >= 0 ? &crowd->at(s.crowdIndex) : nullptr;
  if (w && w->cornerCount > 0) {
    verts = w->cornerVerts;
    flags = w->cornerFlags;
    n = w->cornerCount;
  } else {
    n = CornersAhead(s, own, ownFlags, ownPolys);
  }
  if (n == 0) return true;
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) return false;
  const float len = CornerLength(s.position, verts, n);
  const float v = std::max(0.0f, a.speed);
  const float brake = a.acceleration > 0 ? v * v / (2 * a.acceleration) : 0;
  // Detour's own slow-down starts two radii from the goal: leave before it does.
  const float zone =
      a.stoppingDistance + std::max(2 * std::max(0.1f, a.radius), brake) + 2 * v * kTickSeconds;
  return len <= zone;
}

void NavWorld::Impl::SoloStep(NavAgent& a) {
  NavAgentState& s = *a.m_state;
  dtPathCorridor& c = s.corridor;
  float verts[4 * 3];
  unsigned char flags[4];
  dtPolyRef polys[4];
  const int n = CornersAhead(s, verts, flags, polys);
  if (n == 0) {
    Arrive(s);
    return;
  }
  const bool endVisible = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
  const float len = CornerLength(s.position, verts, n);
  const Vector3 c0 = V(verts);
  const Vector3 to = Flat(c0 - s.position);
  const float d0 = to.Magnitude();

  // Brake so as to stand still at the stopping distance: v = sqrt(2 a d) is the fastest speed
  // from which the agent's own deceleration still stops it in time.
  float top = std::max(0.0f, a.speed);
  if (endVisible && a.acceleration > 0)
    top = std::min(top, std::sqrt(2 * a.acceleration * std::max(0.0f, len - a.stoppingDistance)));
  const Vector3 desired = d0 > 1e-5f ? to / d0 * top : Vector3{};
  Vector3 dv = Flat(desired - s.steerVelocity);
  const float maxDv = a.acceleration > 0 ? a.acceleration * kTickSeconds : 1e30f;
  if (dv.Magnitude() > maxDv) dv = dv.Normalized() * maxDv;
  s.steerVelocity += dv;

  const Vector3 step = s.steerVelocity * kTickSeconds;
  Vector3 target = s.position + step;
  if (endVisible && n == 1 && Flat(step).Magnitude() >= d0) target = c0;  // never past the end
  c.movePosition(F(target), query, &filter);
  s.position = V(c.getPos());

  if (endVisible && len <= a.stoppingDistance + step.Magnitude() + 2 * kArriveSlack) {
    s.remainingTick = -1;
    if (Remaining(s) <= a.stoppingDistance + kArriveSlack) Arrive(s);
  }
}

void NavWorld::Impl::Turn(NavAgent& a) {
  const Vector3 v = Flat(a.m_state->velocity);
  if (v.SqrMagnitude() < 1e-6f || a.angularSpeed <= 0) return;
  const float want = std::atan2(v.x, v.z) * kRad2Deg;
  const float have = a.transform().Rotation().EulerY();
  float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
  const float maxStep = a.angularSpeed * kTickSeconds;
  delta = std::clamp(delta, -maxStep, maxStep);
  a.transform().SetRotation(Quaternion::Yaw(have + delta));
}

// NavWorld --------------------------------------------------------------------------------------------

NavWorld::NavWorld(Scene& scene) : m(std::make_unique<Impl>(scene)) {}
NavWorld::~NavWorld() = default;

void NavWorld::SetBuildSettings(const NavBuildSettings& settings) {
  m->settings = settings;
  m->dirty = true;
}
const NavBuildSettings& NavWorld::buildSettings() const {
  return m->settings;
}

void NavWorld::AddFloor(const NavBox& box) {
  m->dataFloors.push_back(box);
  m->dirty = true;
}
void NavWorld::AddObstacle(const NavBox& box) {
  m->dataObstacles.push_back(box);
  m->dirty = true;
}
void NavWorld::ClearBoxes() {
  m->dataFloors.clear();
  m->dataObstacles.clear();
  m->dirty = true;
}

bool NavWorld::Build() {
  m->EnsureBuilt();
  return m->mesh && m->polygons > 0;
}

void NavWorld::Rebuild() {
  m->Bake();
}
NavBox NavWorld::BoxOnObject(const Transform& t, Vector3 center, Vector3 size) {
  const Vector3 s = t.LossyScale();
  return NavBox{
      t.TransformPoint(center),
      {std::fabs(size.x * s.x), size.y <= 0 ? size.y : std::fabs(size.y * s.y), std::fabs(size.z * s.z)},
      t.EulerAngles().y};
}

double NavWorld::lastBuildMilliseconds() const {
  return m->buildMs;
}
int NavWorld::polygonCount() const {
  return m->polygons;
}

bool NavWorld::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& points) {
  points.clear();
  m->EnsureBuilt();
  dtPolyRef a, b;
  Vector3 pa, pb;
  if (!m->Nearest(from, a, pa) || !m->Nearest(to, b, pb)) return false;
  dtPolyRef path[kMaxPath];
  int n = 0;
  if (dtStatusFailed(FindPolyPath(*m->query, m->filter, a, b, pa, pb, path, &n, kMaxPath)) || n == 0 ||
      path[n - 1] != b)
    return false;
  float straight[kMaxPath * 3];
  int ns = 0;
  if (dtStatusFailed(
          m->query->findStraightPath(F(pa), F(pb), path, n, straight, nullptr, nullptr, &ns, kMaxPath)))
    return false;
  for (int i = 0; i < ns; ++i) points.push_back(V(straight + i * 3));
  return !points.empty();
}

std::optional<Vector3> NavWorld::SampleNearest(Vector3 point) {
  m->EnsureBuilt();
  dtPolyRef ref;
  Vector3 out;
  if (!m->Nearest(point, ref, out)) return std::nullopt;
  return out;
}

int NavWorld::crowdAgentCount() const {
  int n = 0;
  for (NavAgent* a : m->agents) n += a->m_state->crowdIndex >= 0 ? 1 : 0;
  return n;
}

void NavWorld::Tick() {
  Impl& w = *m;
  w.EnsureBuilt();
  if (!w.mesh) return;

  bool anyInCrowd = false;
  for (NavAgent* a : w.agents) {
    NavAgentState& s = *a->m_state;
    if (!s.live || !w.Sync(*a)) continue;
    s.before = s.position;
    if (!Impl::Moving(*a)) {
      w.LeaveCrowd(s);
      s.velocity = {};
      if (a->isStopped) s.steerVelocity = {};
      // Standing still, its path and place stay as they are: the distance left read this tick
      // holds for the next one too (anything that changes path or place clears it).
      if (s.remainingTick == w.scene.tick()) s.remainingTick = w.scene.tick() + 1;
      continue;
    }
    bool solo = s.ghostTicks > 0 || w.InFinalZone(*a);
    if (s.ghostTicks > 0) --s.ghostTicks;
    if (solo)
      w.LeaveCrowd(s);
    else if (s.crowdIndex < 0 && !w.JoinCrowd(*a))
      solo = true;
    if (s.crowdIndex >= 0) {
      w.PushParams(*a);
      WalkerCrowd::Walker& walker = w.crowd->at(s.crowdIndex);
      walker.cornerCount = w.CornersAhead(s, walker.cornerVerts, walker.cornerFlags, walker.cornerPolys);
      anyInCrowd = true;
    }
  }

  if (anyInCrowd) w.crowd->Update(kTickSeconds, *w.query, w.filter);

  for (NavAgent* a : w.agents) {
    NavAgentState& s = *a->m_state;
    if (!s.live || !s.placed || !Impl::Moving(*a)) continue;
    if (s.crowdIndex >= 0) {
      const WalkerCrowd::Walker& walker = w.crowd->at(s.crowdIndex);
      s.position = V(walker.pos);
      s.steerVelocity = V(walker.vel);
      s.remainingTick = -1;
      if (++s.progressTicks >= kProgressTicks) {
        const float r = w.Remaining(s);
        const float window = kProgressTicks * kTickSeconds;
        const float reachable =
            std::min(std::max(0.0f, a->speed), a->acceleration > 0 ? a->acceleration * window : 1e30f);
        if (s.progressMark - r < 0.25f * reachable * window) s.ghostTicks = kGhostTicks;
        s.progressMark = r;
        s.progressTicks = 0;
      }
    } else {
      w.SoloStep(*a);
    }
    s.remainingTick = -1;
    s.velocity = s.arrived ? Vector3{} : (s.position - s.before) / kTickSeconds;
    w.Write(*a);
    Impl::Turn(*a);
  }
}

// Agent side ------------------------------------------------------------------------------------------

void NavWorld::AddAgent(NavAgent& agent) {
  m->agents.push_back(&agent);
}

void NavWorld::AgentEnabled(NavAgent& agent) {
  NavAgentState& s = *agent.m_state;
  s.live = true;
  s.placed = false;
  s.hasPath = s.arrived = false;
  // While the scene is still being built the mesh waits for every floor; the agent is placed then.
  if (!m->dirty && m->mesh) m->Place(agent);
}

void NavWorld::AgentDisabled(NavAgent& agent) {
  NavAgentState& s = *agent.m_state;
  m->LeaveCrowd(s);
  m->ClearPath(s);
  s.live = false;
  s.placed = false;
}

bool NavWorld::AgentSetDestination(NavAgent& agent, Vector3 target) {
  NavAgentState& s = *agent.m_state;
  if (!s.live) {
    if (!s.warnedOffMesh)
      Log::Warning("NavAgent '", agent.gameObject().name(), "': destination set while the agent is off");
    s.warnedOffMesh = true;
    return false;
  }
  m->EnsureBuilt();
  if (!m->Sync(agent)) {
    if (!s.warnedOffMesh)
      Log::Warning("NavAgent '", agent.gameObject().name(), "': no navigation mesh to walk on");
    s.warnedOffMesh = true;
    return false;
  }
  if (s.hasPath && m->Retarget(agent, target)) return true;
  m->LeaveCrowd(s);
  return m->PathTo(agent, target, false);
}

bool NavWorld::AgentWarp(NavAgent& agent, Vector3 position) {
  NavAgentState& s = *agent.m_state;
  if (!s.live) return false;
  m->EnsureBuilt();
  m->LeaveCrowd(s);
  dtPolyRef ref;
  Vector3 p;
  if (!m->Nearest(position, ref, p)) return false;
  s.corridor.reset(ref, F(p));
  s.position = p;
  s.placed = true;
  m->ClearPath(s);
  m->Write(agent);
  return true;
}

void NavWorld::AgentResetPath(NavAgent& agent) {
  NavAgentState& s = *agent.m_state;
  m->LeaveCrowd(s);
  m->ClearPath(s);
}

float NavWorld::AgentRemaining(const NavAgent& agent) {
  NavAgentState& s = *agent.m_state;
  if (!s.live || !s.hasPath) return 0;
  return m->Remaining(s);
}

float NavWorld::RemainingInFull(const NavAgent& agent) {
  NavAgentState& s = *agent.m_state;
  if (!s.live || !s.hasPath) return 0;
  return m->RemainingInFull(s);
}

void NavWorld::SourceChanged(NavFloor* floor, bool on) {
  auto& v = m->floors;
  v.erase(std::remove(v.begin(), v.end(), floor), v.end());
  if (on) v.push_back(floor);
  m->dirty = true;
}

void NavWorld::SourceChanged(NavObstacle* obstacle, bool on) {
  auto& v = m->obstacles;
  v.erase(std::remove(v.begin(), v.end(), obstacle), v.end());
  if (on) v.push_back(obstacle);
  m->dirty = true;
}
