// Simulation time: whole ticks of 1/60 s, the same in window and headless runs, so a run is
// reproducible from its seed and its inputs.
#pragma once

#include <cstdint>

constexpr int kTicksPerSecond = 60;
constexpr float kTickSeconds = 1.0f / kTicksPerSecond;

class Time {
 public:
  /// Seconds of the current tick (ticks / 60) of the scene being run.
  static float time();
  /// Always one tick: 1/60 s.
  static float deltaTime() { return kTickSeconds; }
  /// Whole ticks since the scene was built.
  static std::int64_t frameCount();
  /// Ticks needed for `seconds`, rounded up, at least `minTicks`.
  static std::int64_t TicksFor(float seconds, std::int64_t minTicks = 1);
};
