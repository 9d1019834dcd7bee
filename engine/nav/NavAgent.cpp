/*
 * Forwards movement requests to the scene's NavWorld and answers queries from the agent's own
 * state or from that world. Awake finds the world and registers the agent; until then requests do
 * nothing and the queries fall back to resting values.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/detail/NavAgentState.h"

NavAgent::NavAgent() : m_state(std::make_unique<NavAgentState>()) {}
// Defined here because destroying the owned state needs the complete NavAgentState type.
NavAgent::~NavAgent() = default;

void NavAgent::Awake() {
  m_world = &scene().System<NavWorld>();
  m_world->AddAgent(*this);
}

void NavAgent::OnEnable() {
  if (m_world) m_world->AgentEnabled(*this);
}

void NavAgent::OnDisable() {
  if (m_world) m_world->AgentDisabled(*this);
}

void NavAgent::OnObjectDeactivated() {
  if (m_world) m_world->AgentDisabled(*this);
}

bool NavAgent::SetDestination(Vector3 target) {
  if (!m_world) {
    // The flag limits the warning to one per agent, however often a destination is tried.
    if (!m_state->warnedOffMesh)
      Log::Warning("NavAgent '", gameObject().name(), "': destination set before the agent was ever active");
    m_state->warnedOffMesh = true;
    return false;
  }
  return m_world->AgentSetDestination(*this, target);
}

bool NavAgent::Warp(Vector3 position) {
  return m_world && m_world->AgentWarp(*this, position);
}

void NavAgent::ResetPath() {
  if (m_world) m_world->AgentResetPath(*this);
}

float NavAgent::remainingDistance() const {
  return m_world ? m_world->AgentRemaining(*this) : 0.0f;
}

bool NavAgent::remainingDistanceAtMost(float distance) const {
  // Without a world the remaining distance counts as 0, so any limit of 0 or more is met, in line
  // with remainingDistance().
  return m_world ? m_world->AgentRemainingAtMost(*this, distance) : 0.0f <= distance;
}

Vector3 NavAgent::velocity() const {
  if (!m_state->live || isStopped) return {};
  return m_state->velocity;
}

bool NavAgent::hasPath() const {
  return m_state->live && m_state->hasPath;
}

Vector3 NavAgent::destination() const {
  // Without a path the agent's destination is where it already is.
  return hasPath() ? m_state->destination : nextPosition();
}

Vector3 NavAgent::nextPosition() const {
  // Until the agent is placed its stored position is not used, and the transform answers instead.
  return m_state->placed ? m_state->position : transform().Position();
}
