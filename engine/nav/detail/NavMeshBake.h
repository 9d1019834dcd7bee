// Bakes a tiled Detour mesh from floor and obstacle boxes with Recast. Internal to engine/nav.
#pragma once

#include <vector>

#include "engine/nav/NavWorld.h"

class dtNavMesh;

struct NavBakeResult {
  dtNavMesh* mesh = nullptr;  // owned by the caller (dtFreeNavMesh); null when nothing is walkable
  int polygons = 0;
  int tiles = 0;
};

/// `threads` caps the threads the tiles bake on (0: one per core); the mesh does not depend on it.
NavBakeResult BakeNavMesh(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles,
                          const NavBuildSettings& settings, int threads = 0);
