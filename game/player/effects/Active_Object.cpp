#include "game/player/effects/Active_Object.h"

#include "engine/core/GameObject.h"

void Active_Object::OnEnable() {
  // A pop still pending or running from an earlier showing would fight this one (tweens outlive
  // deactivation): drop it so every showing starts from nothing.
  m_pop.Kill();
  transform().SetLocalScale(Vector3::Zero());
  m_pop = Tween::Scale(transform(), Size_Object, kPopSeconds).SetDelay(W_Time).SetEase(Ease::OutBounce);
}
