#include "game/player/effects/Arrow_move.h"

#include "engine/core/GameObject.h"

void Arrow_move::Start() {
  Transform& t = transform();
  ArrowTween =
      Tween::MoveY(t, t.Position().y + kRise, kHalfCycle).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void Arrow_move::OnDisable() {
  // Tweens outlive deactivation, so the bob must be stopped here; nothing starts it again.
  ArrowTween.Kill();
}
