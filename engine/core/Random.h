// The scene's one seeded random source: runs repeat exactly from their seed.
#pragma once

#include <cstdint>
#include <random>

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}
  void Seed(std::uint64_t seed) { m_engine.seed(seed); }
  /// min inclusive, max exclusive; equal (or inverted) bounds give min.
  int Range(int min, int max);
  /// Both ends inclusive.
  float Range(float min, float max);
  /// Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

  /// The scene's generator (the one the current scene owns; a fallback before any scene exists).
  static Random& Scene();

 private:
  std::mt19937_64 m_engine;
};
