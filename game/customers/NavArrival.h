// When a walker counts as arrived. Pets and owners arrive by their distance to the target, but a
// target the floor cannot reach (a point inside a desk, past the edge of the walkable mesh) would
// keep them short of that distance for good; so the end of a walked path counts as well.
#pragma once

#include "engine/nav/NavAgent.h"

namespace NavArrival {

/// Slack over the stopping distance at which a braked agent is at the end of its path.
inline constexpr float kPathEndSlack = 0.5f;

/// The agent walked its whole path and stands at its end. Standing still is asked first: it is
/// a field, the distance left a search along the path, and a walking agent needs only the first.
inline bool AtPathEnd(const NavAgent* agent) {
  return agent && agent->isActiveAndEnabled() && agent->hasPath() &&
         agent->velocity().SqrMagnitude() < 1e-6f &&
         agent->remainingDistanceAtMost(agent->stoppingDistance + kPathEndSlack);
}

/// Within `distance` of the target, or at the end of the path toward it.
inline bool Arrived(const NavAgent* agent, float distanceToTarget, float distance) {
  return distanceToTarget <= distance || AtPathEnd(agent);
}

}  // namespace NavArrival
