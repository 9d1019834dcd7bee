// A walker on the navigation mesh (docs/engine.md, "Navigation"). The scene's NavWorld moves it in
// the Navigation phase and writes its object's position and heading; game code only sets a destination and
// reads how far is left. Not a physics body: it keeps to the mesh and apart from other walking agents.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NavWorld;
struct NavAgentState;

class NavAgent : public Component {
 public:
  NavAgent();
  ~NavAgent() override;

  // Settings, read by the world every Navigation phase. World units and seconds.
  float speed = 35.0f;          // top speed, units per second
  float acceleration = 400.0f;  // units per second squared; 0 or less means instant
  float angularSpeed = 720.0f;  // degrees per second the object turns toward its travel direction
  float stoppingDistance = 0.0f;
  float radius = 5.0f;  // kept apart from other walking agents by about twice this
  /// True halts the agent at once (velocity 0) and keeps its path; false lets it walk on.
  bool isStopped = false;

  /// Computes the path now, to the mesh point nearest `target`; remainingDistance() is valid at once.
  /// False (and no path, the agent stays where it is) when the agent is disabled or inactive, there
  /// is no mesh, or the target is on another island (logged once until a path succeeds again).
  bool SetDestination(Vector3 target);
  /// Teleports onto the mesh point nearest `position` and drops the path. False without a mesh or
  /// while the agent is disabled or inactive.
  bool Warp(Vector3 position);
  /// Drops the path; the agent stops where it is.
  void ResetPath();

  /// Length along the path from the agent to its end; 0 without a path, never infinite.
  float remainingDistance() const;
  /// remainingDistance() <= distance, to the same answer, without searching along the path while
  /// the agent is farther than that from its end in a straight line (walkers ask it every frame).
  bool remainingDistanceAtMost(float distance) const;
  /// The agent's actual velocity over the last Navigation phase (zero while stopped or arrived).
  Vector3 velocity() const;
  bool hasPath() const;
  /// Paths are computed at once, so never true; kept for code that waits on it.
  bool pathPending() const { return false; }
  /// The snapped destination, or the agent's position without a path.
  Vector3 destination() const;
  /// Where the agent stands on the mesh (its object's position once the Navigation phase ran).
  Vector3 nextPosition() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnObjectDeactivated() override;

 private:
  friend class NavWorld;
  NavWorld* m_world = nullptr;
  std::unique_ptr<NavAgentState> m_state;  // runtime path and crowd slot, kept out of this header
};
