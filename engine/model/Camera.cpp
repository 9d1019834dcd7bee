/*
 * Chooses the scene's view by priority, with ties settled by the sequence number taken at each
 * enable.
 */
#include "engine/model/Camera.h"

void Camera::OnEnable() {
  RenderComponent::OnEnable();
  m_sequence = scene().System<RenderRegistry>().NextSequence();
}

Camera* Camera::Active(Scene& scene) {
  RenderRegistry* reg = scene.FindSystem<RenderRegistry>();
  if (!reg) return nullptr;
  Camera* best = nullptr;
  for (RenderComponent* c : reg->List(Kind::Camera)) {
    auto* cam = static_cast<Camera*>(c);
    // Priorities 0, 5, 5 leave the fives, and the higher sequence wins.
    if (!best || cam->priority > best->priority ||
        (cam->priority == best->priority && cam->m_sequence > best->m_sequence))
      best = cam;
  }
  return best;
}
