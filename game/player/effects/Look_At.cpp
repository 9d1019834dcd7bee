#include "game/player/effects/Look_At.h"

#include "engine/core/GameObject.h"
#include "engine/model/Camera.h"

void Look_At::Update() {
  // The main camera is whichever the scene is seen through now (a reveal camera included).
  Camera* cam = Camera::Active(scene());
  if (!cam) return;
  const Vector3 away = transform().Position() - cam->transform().Position();
  if (away.SqrMagnitude() < 1e-12f) return;  // sitting on the camera: no direction to face
  transform().SetRotation(Quaternion::LookRotation(away, Vector3::Up()));
}
