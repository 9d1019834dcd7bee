#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Scene.h"

float Time::time() {
  Scene* s = Scene::Current();
  return s ? s->time() : 0.0f;
}

std::int64_t Time::frameCount() {
  Scene* s = Scene::Current();
  return s ? s->tick() : 0;
}

std::int64_t Time::TicksFor(float seconds, std::int64_t minTicks) {
  // A hair of tolerance so that 0.5 s is exactly 30 ticks despite float rounding.
  auto ticks = static_cast<std::int64_t>(std::ceil(static_cast<double>(seconds) * kTicksPerSecond - 1e-4));
  return ticks < minTicks ? minTicks : ticks;
}
