// Runtime state of one NavAgent, shared by NavAgent.cpp and NavWorld.cpp only (it carries Detour
// types that stay out of the public headers).
#pragma once

#include <DetourPathCorridor.h>

#include <cstdint>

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
  // remainingDistance cache, valid for one tick.
  float remaining = 0;
  std::int64_t remainingTick = -1;
};
