/*
 * Drops unknown or switched-off impulses, records the rest with the scene's tick and passes each
 * to the sink, or to the debug log if there is none.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace {
Haptics::Sink& DefaultSink() {
  static Haptics::Sink sink;
  return sink;
}
}  // namespace

const char* HapticName(HapticType type) {
  switch (type) {
    case HapticType::LightImpact:
      return "light impact";
    case HapticType::SoftImpact:
      return "soft impact";
  }
  return "?";
}

// Copies the default, so a later SetDefaultSink affects only instances built afterwards.
Haptics::Haptics(Scene& scene) : m_scene(&scene), m_sink(DefaultSink()) {}

void Haptics::SetDefaultSink(Sink sink) {
  DefaultSink() = std::move(sink);
}

void Haptics::SetHapticsActive(bool active) {
  m_active = active;
  if (active) ++m_activations;
}

void Haptics::Play(HapticType type) {
  if (type != HapticType::LightImpact && type != HapticType::SoftImpact) {
    Log::Warning("haptics: unknown type ", static_cast<int>(type), " ignored");
    return;
  }
  if (!m_active) {
    Log::Debug("haptics: ", HapticName(type), " dropped (haptics off)");
    return;
  }
  // Recorded before the sink runs and even without one, so Count includes impulses that were only
  // logged.
  m_played.push_back({m_scene->tick(), type});
  if (m_sink)
    m_sink(type);
  else
    Log::Debug("haptics: ", HapticName(type));
}

int Haptics::Count(HapticType type) const {
  int n = 0;
  for (const Played& p : m_played) n += p.type == type;
  return n;
}
