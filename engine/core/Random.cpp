/*
 * Draws integers and floats from a seeded engine; empty ranges return early and use up no draw.
 */
#include "engine/core/Random.h"

#include "engine/core/Scene.h"

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, so Range(0, 3) asks for 0 to 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(m_engine);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
  std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
  float t = static_cast<float>(d(m_engine)) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

Random& Random::Scene() {
  static Random fallback(1);
  ::Scene* s = ::Scene::Current();
  return s ? s->random() : fallback;
}
