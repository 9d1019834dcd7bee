// Design note: floors are rasterised as their top faces only; obstacles are not geometry at all but
// footprints marked unwalkable in the compact heightfield before erosion, so erosion keeps agents a
// radius away from them exactly as from floor edges, and an obstacle's top can never become a
// walkable island of its own. The mesh is tiled so that floors far apart (several maps in one scene)
// cost only the tiles they cover, not one huge grid spanning the gap.
#include "engine/nav/detail/NavMeshBake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace {

struct Bounds2 {
  float minX, minZ, maxX, maxZ;
  bool Overlaps(const Bounds2& o) const {
    return minX <= o.maxX && maxX >= o.minX && minZ <= o.maxZ && maxZ >= o.minZ;
  }
};

/// The four footprint corners of a box, turned by its yaw, counter-clockwise seen from above.
void Corners(const NavBox& b, float out[4][2]) {
  const float hx = std::fabs(b.size.x) * 0.5f, hz = std::fabs(b.size.z) * 0.5f;
  const Quaternion q = Quaternion::Euler(0, b.yawDegrees, 0);
  const float local[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
  for (int i = 0; i < 4; ++i) {
    Vector3 p = q * Vector3{local[i][0], 0, local[i][1]};
    out[i][0] = b.center.x + p.x;
    out[i][1] = b.center.z + p.z;
  }
}

Bounds2 FootprintBounds(const NavBox& b) {
  float c[4][2];
  Corners(b, c);
  Bounds2 r{c[0][0], c[0][1], c[0][0], c[0][1]};
  for (auto& p : c) {
    r.minX = std::min(r.minX, p[0]);
    r.maxX = std::max(r.maxX, p[0]);
    r.minZ = std::min(r.minZ, p[1]);
    r.maxZ = std::max(r.maxZ, p[1]);
  }
  return r;
}

float FloorTop(const NavBox& b) {
  return b.center.y + std::fabs(b.size.y) * 0.5f;
}

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

struct TileData {
  int x = 0, z = 0;
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

/// One tile's Detour data, or an empty tile when nothing walkable falls in it.
TileData BakeTile(rcContext& ctx, const rcConfig& base, int tx, int tz, const float* origin,
                  const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                  const NavBuildSettings& s) {
  TileData out;
  out.x = tx;
  out.z = tz;
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  cfg.bmin[0] = origin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[2] = origin[2] + static_cast<float>(tz) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] =
      origin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[2] =
      origin[2] + static_cast<float>(tz + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  const Bounds2 tileBounds{cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2]};

  std::vector<float> verts;
  std::vector<int> tris;
  for (const NavBox& f : floors) {
    if (!FootprintBounds(f).Overlaps(tileBounds)) continue;
    float c[4][2];
    Corners(f, c);
    const int base0 = static_cast<int>(verts.size() / 3);
    // Recast tops a flat triangle's span one cell above it; lowering it by a cell puts the mesh
    // exactly at the floor's height when that is a multiple of the cell height.
    const float y = FloorTop(f) - cfg.ch;
    for (auto& p : c) verts.insert(verts.end(), {p[0], y, p[1]});
    tris.insert(tris.end(), {base0, base0 + 1, base0 + 2, base0, base0 + 2, base0 + 3});
  }
  if (tris.empty()) return out;

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return out;
  const int ntris = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                            ntris, *solid, cfg.walkableClimb))
    return out;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return out;
  solid.reset();

  for (const NavBox& o : obstacles) {
    if (!FootprintBounds(o).Overlaps(tileBounds)) continue;
    float c[4][2];
    Corners(o, c);
    float poly[12];
    for (int i = 0; i < 4; ++i) {
      poly[i * 3 + 0] = c[i][0];
      poly[i * 3 + 1] = o.center.y;
      poly[i * 3 + 2] = c[i][1];
    }
    float hmin, hmax;
    if (o.size.y <= 0) {
      hmin = cfg.bmin[1] - 1e4f;
      hmax = cfg.bmax[1] + 1e4f;
    } else {
      // Anything the agent could not stand under blocks too: a table top hanging lower than the
      // agent is tall is as solid as a box on the floor.
      hmin = o.center.y - o.size.y * 0.5f - s.agentHeight;
      hmax = o.center.y + o.size.y * 0.5f;
    }
    rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, *chf);
  }

  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
  // Monotone partitioning skips the distance field and the watershed, the two costliest steps of a
  // bake; its long thin polygons cost nothing here, as paths are any-angle.
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return out;
  if (cset->nconts == 0) return out;

  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return out;
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return out;
  if (pmesh->npolys == 0) return out;
  if (pmesh->nverts >= 0xffff) {
    Log::Error("NavWorld: tile ", tx, ",", tz, " has too many vertices; left out");
    return out;
  }

  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) {
      pmesh->areas[i] = 0;
      pmesh->flags[i] = 1;
    }
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  // Detour reads this back only to cap the any-angle search's shortcut rays at 50 radii; a floor's
  // width is the useful cap, so small bake radii still get straight routes across open floor.
  params.walkableRadius = std::max(s.agentRadius, 5.0f);
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    out.data = nullptr;
    return out;
  }
  out.polygons = pmesh->npolys;
  return out;
}

int Log2Ceil(unsigned int v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

}  // namespace

NavBakeResult BakeNavMesh(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                          const NavBuildSettings& s, int threads) {
  NavBakeResult result;
  if (floors.empty()) return result;
  const float cs = std::max(0.05f, s.cellSize);
  const float ch = std::max(0.05f, s.cellHeight);

  Bounds2 all = FootprintBounds(floors[0]);
  float minTop = FloorTop(floors[0]), maxTop = minTop;
  for (const NavBox& f : floors) {
    Bounds2 b = FootprintBounds(f);
    all.minX = std::min(all.minX, b.minX);
    all.minZ = std::min(all.minZ, b.minZ);
    all.maxX = std::max(all.maxX, b.maxX);
    all.maxZ = std::max(all.maxZ, b.maxZ);
    minTop = std::min(minTop, FloorTop(f));
    maxTop = std::max(maxTop, FloorTop(f));
  }

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = 45.0f;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentClimb / ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cs)));
  cfg.maxEdgeLen = static_cast<int>(40.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = std::max(16, s.tileCells);
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // A sample distance of 0 sends this Recast build into a runaway allocation; sparse sampling is
  // cheap on flat floors.
  cfg.detailSampleDist = cs * 6;
  cfg.detailSampleMaxError = ch;
  // Floors whose tops sit on a multiple of the cell height come out at their exact height.
  cfg.bmin[1] = std::floor(minTop / ch) * ch - 2 * ch;
  cfg.bmax[1] = maxTop + s.agentHeight + 2 * ch;

  const float origin[3] = {all.minX, cfg.bmin[1], all.minZ};
  const float tileWorld = static_cast<float>(cfg.tileSize) * cs;
  const int tilesX = std::max(1, static_cast<int>(std::ceil((all.maxX - all.minX) / tileWorld)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((all.maxZ - all.minZ) / tileWorld)));

  struct TileSpot {
    int x, z;
  };
  std::vector<TileSpot> spots;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const Bounds2 tb{origin[0] + static_cast<float>(tx) * tileWorld,
                       origin[2] + static_cast<float>(tz) * tileWorld,
                       origin[0] + static_cast<float>(tx + 1) * tileWorld,
                       origin[2] + static_cast<float>(tz + 1) * tileWorld};
      bool any = false;
      for (const NavBox& f : floors) any = any || FootprintBounds(f).Overlaps(tb);
      if (any) spots.push_back({tx, tz});
    }
  }

  // Tiles share nothing while they bake, so they bake side by side; they join the mesh in grid
  // order afterwards, which keeps the result the same whatever the number of cores.
  std::vector<TileData> baked(spots.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    rcContext ctx(false);
    for (size_t i = next++; i < spots.size(); i = next++)
      baked[i] = BakeTile(ctx, cfg, spots[i].x, spots[i].z, origin, floors, obstacles, s);
  };
  size_t workers = std::min<size_t>(spots.size(), std::max(1u, std::thread::hardware_concurrency()));
  if (threads > 0) workers = std::min(workers, static_cast<size_t>(threads));
  std::vector<std::thread> pool;
  for (size_t i = 1; i < workers; ++i) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // out of threads: the ones started, and this one, bake the rest
    }
  }
  work();
  for (std::thread& t : pool) t.join();
  std::vector<TileData> tiles;
  for (const TileData& t : baked)
    if (t.data) tiles.push_back(t);
  if (tiles.empty()) return result;

  int maxPolys = 1;
  for (const TileData& t : tiles) maxPolys = std::max(maxPolys, t.polygons);
  const int tileBits = Log2Ceil(static_cast<unsigned int>(tiles.size()));
  const int polyBits = Log2Ceil(static_cast<unsigned int>(maxPolys));
  if (tileBits + polyBits > 22) {
    Log::Error("NavWorld: ", tiles.size(), " tiles of up to ", maxPolys, " polygons do not fit one mesh");
    for (TileData& t : tiles) dtFree(t.data);
    return result;
  }

  dtNavMeshParams np{};
  np.orig[0] = origin[0];
  np.orig[1] = origin[1];
  np.orig[2] = origin[2];
  np.tileWidth = tileWorld;
  np.tileHeight = tileWorld;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&np))) {
    dtFreeNavMesh(mesh);
    for (TileData& t : tiles) dtFree(t.data);
    return result;
  }
  for (TileData& t : tiles) {
    if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(t.data);
      continue;
    }
    result.polygons += t.polygons;
    ++result.tiles;
  }
  result.mesh = mesh;
  return result;
}
