/*
 * Throws particles into a list, moves them each update and drops them once they reach their
 * lifetime. A new burst adds to those still flying.
 */
#include "engine/model/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ParticleBurst::OnDisable() {
  RenderComponent::OnDisable();
  m_particles.clear();
}

void ParticleBurst::Play() {
  if (!scene().cosmetics()) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vector3 origin = transform().Position() + offset;
  m_origin = origin;
  // The cosine of the angle from up is drawn evenly between this and 1, which spreads directions
  // evenly over the sphere's cap. A spread of 180 gives -1, the whole sphere.
  float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDeg2Rad);
  for (int i = 0; i < count; ++i) {
    // Uniform direction inside the cone around up.
    float cz = 1.0f - unit(m_rng) * (1.0f - cosMax);
    float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
    float a = unit(m_rng) * 2 * kPi;
    Vector3 dir{sz * std::cos(a), cz, sz * std::sin(a)};
    float speed = minSpeed + (maxSpeed - minSpeed) * unit(m_rng);
    m_particles.push_back({origin, dir * speed, 0.0f});
  }
}

void ParticleBurst::Update() {
  float dt = Time::deltaTime();
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Aged-out particles go after the movement loop, so the list is not changed while it is walked.
  std::erase_if(m_particles, [&](const Particle& p) { return p.age >= lifetime; });
}
