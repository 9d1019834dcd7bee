// Keeps the renderable components of one scene that are currently enabled and active, so the
// draw list is built from short lists instead of a walk over every component of every object.
// Pooled objects parked and hidden cost nothing here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class Model;
class Camera;
class LineRenderer;
class TrailRenderer;
class ParticleBurst;
class BlobShadow;

/// Base of the renderable components: enabling registers, disabling unregisters. Derived classes
/// that override the enable / disable hooks call these first.
class RenderComponent : public Component {
 public:
  enum class Kind { Model, Camera, Line, Trail, Particles, Shadow, Count };
  explicit RenderComponent(Kind kind) : m_kind(kind) {}
  void OnEnable() override;
  void OnDisable() override;
  Kind kind() const { return m_kind; }

 private:
  friend class RenderRegistry;
  Kind m_kind;
  int m_slot = -1;  // index in the registry list while registered
};

class RenderRegistry : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Render;
  explicit RenderRegistry(Scene&) {}
  void Tick() override {}

  void Add(RenderComponent& c);
  void Remove(RenderComponent& c);
  /// Enabled components of a kind; order is not meaningful. Valid until the next enable/disable.
  const std::vector<RenderComponent*>& List(RenderComponent::Kind kind) const {
    return m_lists[static_cast<int>(kind)];
  }
  /// Grows every time a component registers: cameras use it to tell which was shown last.
  std::uint64_t NextSequence() { return ++m_sequence; }

 private:
  std::vector<RenderComponent*> m_lists[static_cast<int>(RenderComponent::Kind::Count)];
  std::uint64_t m_sequence = 0;
};
