// A one-shot puff of simple particles (sparkles, a purchase pop, bubbles). Play()
// throws `count` particles from the object's position; they fly, fall and shrink away. Its own
// seeded generator keeps bursts off the game's random sequence. On a HUD element the same burst
// is drawn flat over the canvas (a world unit becomes 60 canvas units, times the object's scale).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/model/RenderRegistry.h"

class ParticleBurst : public RenderComponent {
 public:
  ParticleBurst() : RenderComponent(Kind::Particles) { MarkCosmetic(); }
  void OnDisable() override;
  void Update() override;

  int count = 16;
  float minSpeed = 2.0f;
  float maxSpeed = 4.5f;
  /// Half-angle in degrees of the cone (around up) the particles leave in; 180 = every way.
  float spread = 50.0f;
  float lifetime = 0.7f;
  float size = 0.22f;
  float gravity = 9.0f;
  Color color = Color::Hex(0xffd23f);
  Color endColor = Color(1, 0.6f, 0.2f, 0);
  /// Start point relative to the object.
  Vector3 offset{0, 0.5f, 0};

  /// Does nothing in a scene with cosmetics off (nobody sees it, and nothing would age it away).
  void Play();
  void Stop() { m_particles.clear(); }
  bool isPlaying() const { return !m_particles.empty(); }

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
  };
  const std::vector<Particle>& Particles() const { return m_particles; }
  /// Where the last Play threw from (world; for a burst on a HUD element, its own space).
  Vector3 origin() const { return m_origin; }

 private:
  std::vector<Particle> m_particles;
  Vector3 m_origin{};
  // A few hundred bursts wait in pools for most of a game: a Mersenne twister's 5 KB of state
  // each would be most of their memory, for sparks nobody could tell apart.
  std::minstd_rand m_rng{0x7f4a7c15u};
};
