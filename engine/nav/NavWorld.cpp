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
#include "engine/nav/detail/NavWorldImpl.h"

using namespace navworld;

namespace {
/// How far the straight line to a path's end may overstate the path's length in float (the path
/// ends on the polygon boundary point nearest the target; sums round), in world units.
constexpr float kStraightLineSlack = 1.0f;

/// std::fmod(x, 360) to the bit. The turn's argument lies in (0, 720], where fmod is x itself or
/// x - 360, which is exact there (the two are within a factor of two of each other).
float Mod360(float x) {
  if (x >= 0.0f && x < 360.0f) return x;
  if (x >= 360.0f && x < 720.0f) return x - 360.0f;
  return std::fmod(x, 360.0f);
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
}  // namespace

// Baking ------------------------------------------------------------------------------------------

void NavWorld::Impl::Bake(int threads) {
  std::vector<NavBox> f = dataFloors, o = dataObstacles;
  for (NavFloor* c : floors) f.push_back(c->WorldBox());
  for (NavObstacle* c : obstacles) o.push_back(c->WorldBox());

  for (NavAgent* a : agents) LeaveCrowd(*a->m_state);
  Free();
  dirty = false;

  const auto t0 = std::chrono::steady_clock::now();
  NavBakeResult r = BakeNavMesh(f, o, settings, threads);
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
  // A walker trailing a moving target by more than its stopping distance has not arrived.
  const float threshold = a.stoppingDistance + kArriveSlack;
  if (FartherThanStraight(s, threshold)) return true;
  if (Remaining(s) <= threshold) {
    LeaveCrowd(s);
    Arrive(s);
  }
  return true;
}

bool NavWorld::Impl::FartherThanStraight(NavAgentState& s, float distance) {
  // No path is shorter than the straight line to its end, so a walker that far off in a straight
  // line needs no search along its path to know it is farther than `distance`.
  const dtPathCorridor& c = LiveCorridor(s);
  return Vector3::Distance(V(c.getPos()), V(c.getTarget())) > distance + kStraightLineSlack;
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

bool NavWorld::Impl::Turn(NavAgent& a, Quaternion& heading) {
  const Vector3 v = Flat(a.m_state->velocity);
  if (v.SqrMagnitude() < 1e-6f || a.angularSpeed <= 0) return false;
  const float want = std::atan2(v.x, v.z) * kRad2Deg;
  const float have = a.transform().Rotation().EulerY();
  float delta = Mod360(want - have + 540.0f) - 180.0f;
  const float maxStep = a.angularSpeed * kTickSeconds;
  delta = std::clamp(delta, -maxStep, maxStep);
  heading = Quaternion::Yaw(have + delta);
  return true;
}

void NavWorld::Impl::WriteMoved(NavAgent& a) {
  // The heading is worked out from the rotation before the move: the move does not change it.
  Quaternion heading;
  if (!Turn(a, heading)) return Write(a);
  NavAgentState& s = *a.m_state;
  a.transform().SetPositionAndRotation(s.position, heading);
  s.lastWritten = a.transform().Position();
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

bool NavWorld::Build(int threads) {
  m->EnsureBuilt(threads);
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
    w.WriteMoved(*a);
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

bool NavWorld::AgentRemainingAtMost(const NavAgent& agent, float distance) {
  NavAgentState& s = *agent.m_state;
  if (!s.live || !s.hasPath || !m->query) return 0 <= distance;
  if (s.remainingTick != m->scene.tick() && m->FartherThanStraight(s, distance)) return false;
  return m->Remaining(s) <= distance;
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
