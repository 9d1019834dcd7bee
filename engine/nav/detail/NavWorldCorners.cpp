// NavWorld's reading of the path ahead: the first corners from where an agent stands, searched
// once per change of place or path and shared by all that ask, and the distance left along the
// whole path, which keeps the last full search while the stretch after the first corner stays.
#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "engine/nav/detail/NavWorldImpl.h"

using namespace navworld;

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
      std::memcmp(h.target, c.getTarget(), sizeof h.target) == 0 &&
      h.path.size() == static_cast<size_t>(npath) && std::equal(h.path.begin(), h.path.end(), c.getPath()))
    return h;
  h.count = 0;
  if (npath > 0)
    query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), npath, h.verts, h.flags, h.polys,
                            &h.count, h.kMax);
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
