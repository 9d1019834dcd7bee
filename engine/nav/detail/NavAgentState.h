// Runtime state of one NavAgent, shared by NavAgent.cpp and NavWorld.cpp only (it carries Detour
// types that stay out of the public headers).
#pragma once

#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

struct NavAgentState {
  NavAgentState() { corridor.init(kMaxPath); }

  static constexpr int kMaxPath = 256;

  /// The path and mesh position while the agent is out of the crowd; while in it, the crowd's copy
  /// of the corridor is the live one.
  dtPathCorridor corridor;
  bool live = false;    // enabled and active in hierarchy
  bool placed = false;  // `position` and the corridor sit on the current mesh
  bool hasPath = false;
  bool arrived = false;  // within stopping distance: stands still, out of the crowd
  bool warnedUnreachable = false;
  bool warnedOffMesh = false;
  int crowdIndex = -1;
  Vector3 position;       // on the mesh
  Vector3 lastWritten;    // the object's position as the world last wrote it
  Vector3 destination;    // snapped
  Vector3 steerVelocity;  // what the steering integrates (carried across crowd moves)
  Vector3 velocity;       // actual displacement over the last Navigation phase / tick
  Vector3 before;         // position at the start of this Navigation phase
  // Crowd settings last handed to Detour.
  float pushedSpeed = -1, pushedAcceleration = -1, pushedRadius = -1;
  // Progress watch: a crowd agent that makes no headway walks alone for a while.
  float progressMark = 0;
  int progressTicks = 0;
  int ghostTicks = 0;
  /// The first points of the straight path from where the agent stands along its live corridor,
  /// as Detour's straight-path search returns them (start point first, nothing trimmed), with what
  /// they were found from. They hold while position, end and polygons are the same, and are
  /// read by whoever needs the corners ahead this tick: the crowd's steering, the final-approach
  /// check and solo step, and the distance left. A bake clears them (polygon ids change meaning).
  struct Ahead {
    static constexpr int kMax = 4;
    float verts[kMax * 3];
    unsigned char flags[kMax];
    dtPolyRef polys[kMax];
    int count = 0;
    bool valid = false;
    float from[3];
    float target[3];
    std::vector<dtPolyRef> path;
  } ahead;
  // remainingDistance cache, valid for one tick.
  float remaining = 0;
  std::int64_t remainingTick = -1;

  /// The last full corner search along the live path, as Detour's straight-path search returned it
  /// (start point first, nothing pruned). Everything after its first corner depends only on that
  /// corner and the polygons from it to the end, so while those stay the same the distance left
  /// is read again without pulling the string along the whole path.
  struct Corners {
    static constexpr int kMax = 64;
    float verts[kMax * 3];
    unsigned char flags[kMax];
    dtPolyRef polys[kMax];
    int count = 0;
    float target[3];
    std::vector<dtPolyRef> tail;  // the path from the polygon before the first corner's to the end
    bool reusable = false;
  };
  std::unique_ptr<Corners> corners;  // made on the first distance read of a walking agent

  // The mesh point nearest the destination last asked for: game code asks for the same one every
  // frame. Valid for the mesh it was found on.
  bool askedValid = false;
  Vector3 asked;
  dtPolyRef askedRef = 0;
  Vector3 askedEnd;
};
