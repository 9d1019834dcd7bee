// A camera: the object's transform places it (forward +z), this says how it sees. The scene's
// view comes from the active camera with the highest priority; a reveal camera takes over simply
// by being shown and gives the view back by being hidden.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/model/RenderRegistry.h"

class Camera : public RenderComponent {
 public:
  Camera() : RenderComponent(Kind::Camera) {}
  void OnEnable() override;

  /// Vertical field of view in degrees.
  float fieldOfView = 40.0f;
  float nearClip = 0.3f;
  float farClip = 200.0f;
  /// Higher wins; among equals the one shown last wins.
  int priority = 0;
  Color background = Color::Hex(0xf3d9b1);

  std::uint64_t enabledSequence() const { return m_sequence; }

  /// The camera the scene is seen through, or nullptr when no camera is active.
  static Camera* Active(Scene& scene);

 private:
  std::uint64_t m_sequence = 0;
};
