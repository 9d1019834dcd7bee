// The walking agents of one NavWorld, stepped together once per Navigation phase. Each walker
// follows its own path corridor toward the corners ahead, takes a straight shortcut when the
// corner after next is in sight, eases into turns, is pushed apart from its nearest walking
// neighbours and slides along the mesh. Nothing here finds paths or knows about standing agents:
// NavWorld hands in walkers with their corridor set and takes them out when they stop.
#pragma once

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

#include "engine/nav/detail/NeighbourGrid.h"

/// One walker's settings, world units and seconds.
struct WalkerParams {
  float radius = 0;
  float height = 0;
  float maxAcceleration = 0;
  float maxSpeed = 0;
  float neighbourRange = 0;  // walkers nearer than this push each other apart
  float shortcutRange = 0;   // how far ahead a shortcut may reach
  float separationWeight = 0;
};

class WalkerCrowd {
 public:
  static constexpr int kMaxNeighbours = 6;
  static constexpr int kMaxCorners = 4;

  struct Walker {
    dtPathCorridor corridor;  // the live path while a member
    WalkerParams params;
    float pos[3] = {};
    float vel[3] = {};         // actual, integrated with the acceleration limit
    float desiredVel[3] = {};  // steering plus separation, before the acceleration limit
    // The corners steered toward in the step (set by the caller before it, from where it began;
    // the step's shortcut and move leave them as they were).
    float cornerVerts[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int cornerCount = 0;
    bool active = false;
    bool corridorReady = false;
  };

  /// Room for `capacity` walkers, each corridor up to `maxPath` polygons.
  WalkerCrowd(int capacity, int maxPath);

  /// A new member at the lowest free slot (its corridor still to be set by the caller), or -1
  /// when full. The slot stays the walker's until Remove.
  int Add(const float* pos, const WalkerParams& params);
  void Remove(int slot);
  Walker& at(int slot) { return m_walkers[static_cast<size_t>(slot)]; }
  const Walker& at(int slot) const { return m_walkers[static_cast<size_t>(slot)]; }
  int count() const { return static_cast<int>(m_active.size()); }

  /// Steps every member by `dt` seconds. Each member's corners must be set first: what its
  /// corridor's findCorners for kMaxCorners gives from where it stands now.
  void Update(float dt, dtNavMeshQuery& query, const dtQueryFilter& filter);

 private:
  void FindNeighbours();
  void Steer(size_t i);
  void ResolveOverlaps();

  int m_maxPath;
  std::unique_ptr<Walker[]> m_walkers;
  int m_capacity;
  std::vector<int> m_active;  // member slots, ascending
  NeighbourGrid m_grid;
  // What the step's passes over every member read of each other, side by side in member order
  // (index i is the member in slot m_active[i]): the overlap passes and the separation read a few
  // floats of each neighbour, and a whole walker each would spread them over the crowd's memory.
  // `m_pos` is filed in the grid as the members stood at the step's start, then moves with them.
  std::vector<float> m_pos, m_height, m_radius, m_push, m_desired;
  std::vector<int> m_neighbours;  // kMaxNeighbours per member, member indices, nearest first
  std::vector<int> m_neighbourCount;
};
