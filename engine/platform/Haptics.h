// Short vibrations the game plays on payments and pick-ups. The game only ever asks for a light
// and a soft impact; where they end up (gamepad rumble in the window build, a debug line
// otherwise) is the sink's business. Each scene keeps what it played, for tests and scenarios.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Scene.h"

/// The haptic kinds by the numbers the game's calls use (light 4, soft 8).
enum class HapticType : int { LightImpact = 4, SoftImpact = 8 };

const char* HapticName(HapticType type);

class Haptics : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Render;
  using Sink = std::function<void(HapticType)>;

  struct Played {
    std::int64_t tick;
    HapticType type;
  };

  explicit Haptics(Scene& scene);
  void Tick() override {}

  /// The game switches the haptics library on before each impulse; until then impulses are
  /// dropped (one debug line each), as the library does.
  void SetHapticsActive(bool active);
  bool hapticsActive() const { return m_active; }
  /// How often SetHapticsActive(true) was called (the "vibration off" case must not call it).
  int activations() const { return m_activations; }

  void LightImpact() { Play(HapticType::LightImpact); }
  void SoftImpact() { Play(HapticType::SoftImpact); }
  void Play(HapticType type);

  /// Impulses delivered to the sink, oldest first.
  const std::vector<Played>& played() const { return m_played; }
  int Count(HapticType type) const;
  void ClearPlayed() { m_played.clear(); }

  /// Replaces this scene's sink; an empty one restores the default (debug log line).
  void SetSink(Sink sink) { m_sink = std::move(sink); }
  /// The sink new scenes start with (the window front end installs rumble here once).
  static void SetDefaultSink(Sink sink);

 private:
  Scene* m_scene;
  Sink m_sink;
  bool m_active = false;
  int m_activations = 0;
  std::vector<Played> m_played;
};
