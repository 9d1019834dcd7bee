// The walkable floor of a scene: a navigation mesh baked from floor and obstacle boxes, paths across
// it, and the crowd that moves the scene's NavAgents each Navigation phase. It knows nothing of
// colliders; agents only keep to the mesh and apart from each other.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class NavAgent;
class NavFloor;
class NavObstacle;

/// A box in world units; `yawDegrees` turns it about the vertical axis through its centre.
/// For a floor the top face is the walkable surface; for an obstacle its footprint is solid from its
/// bottom to its top (a height of 0 or less blocks every level).
struct NavBox {
  Vector3 center;
  Vector3 size;
  float yawDegrees = 0;
};

/// Voxel and agent settings of the bake. The defaults suit the game's scale (walkers about
/// 10 units wide, floors up to 200 x 200 units).
struct NavBuildSettings {
  float cellSize = 0.5f;    // world units per voxel across
  float cellHeight = 0.5f;  // world units per voxel up
  // The mesh keeps this far from edges and obstacles. Much less than an agent's half width: the
  // points the game walks agents to (queue points, table sides, seats) sit close to counters and
  // walls, and its arrival checks allow as little as 0.5 units.
  float agentRadius = 1.0f;
  float agentHeight = 20.0f;
  float agentClimb = 2.0f;
  int tileCells = 128;  // voxels per tile side; far-apart floors cost only their own tiles
};

class NavWorld : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Navigation;

  explicit NavWorld(Scene& scene);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  /// A box given in an object's own (scaled, turned) units, in world units as the bake sees it. A
  /// height of 0 or less stays as it is: it means "every level", whatever the scale.
  static NavBox BoxOnObject(const Transform& t, Vector3 center, Vector3 size);

  /// Takes effect at the next bake.
  void SetBuildSettings(const NavBuildSettings& settings);
  const NavBuildSettings& buildSettings() const;

  /// Boxes given as data (besides NavFloor / NavObstacle components). They count from the next bake.
  void AddFloor(const NavBox& box);
  void AddObstacle(const NavBox& box);
  void ClearBoxes();

  /// Bakes the mesh if it is missing or its sources changed; true when a mesh with polygons exists.
  /// The first need (an agent, a query, the first Navigation phase) bakes it too. `threads` caps
  /// the threads this bake uses (0: one per core); the mesh is the same either way.
  bool Build(int threads = 0);
  /// Bakes again now; every agent is put back on the new mesh and keeps its destination.
  void Rebuild();
  /// Milliseconds the last bake took, and the polygons it made.
  double lastBuildMilliseconds() const;
  int polygonCount() const;

  /// Shortest walkable route between the mesh points nearest `from` and `to`, corners included, both
  /// ends included. False (and `points` empty) when there is no mesh or `to` is on another island.
  bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& points);
  /// The mesh point nearest `point`; empty only when there is no mesh at all.
  std::optional<Vector3> SampleNearest(Vector3 point);

  /// Moves the agents: crowd steering for those under way, straight braking approach near the end.
  void Tick() override;

  /// Agents currently steered by the crowd (walking and not yet on their final approach).
  int crowdAgentCount() const;
  /// The agent's distance left from a corner search along its whole path, which remainingDistance
  /// reads only in part while the path ahead stays the same; the two agree exactly (for checks).
  float RemainingInFull(const NavAgent& agent);

 private:
  friend class NavAgent;
  friend class NavFloor;
  friend class NavObstacle;
  // Agent side, called by NavAgent.
  void AddAgent(NavAgent& agent);
  void AgentEnabled(NavAgent& agent);
  void AgentDisabled(NavAgent& agent);
  bool AgentSetDestination(NavAgent& agent, Vector3 target);
  bool AgentWarp(NavAgent& agent, Vector3 position);
  void AgentResetPath(NavAgent& agent);
  float AgentRemaining(const NavAgent& agent);
  bool AgentRemainingAtMost(const NavAgent& agent, float distance);
  // Sources, called by NavFloor / NavObstacle.
  void SourceChanged(NavFloor* floor, bool on);
  void SourceChanged(NavObstacle* obstacle, bool on);

  struct Impl;
  std::unique_ptr<Impl> m;
};
