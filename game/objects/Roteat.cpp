/*
 * Animates one money note with tweens: an idle spin, a pop when shown and a two-leg flight when
 * collected. The chained steps capture the transform and a copy of the ease, so they do not read
 * this component again.
 */
#include "game/objects/Roteat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

void Roteat::Update() {
  const float deg = Time::deltaTime() * static_cast<float>(Speed);
  transform().Rotate(IS_UI ? Vector3(0, 0, deg) : Vector3(0, deg, 0));
}

Routine Roteat::Ch_Cash(float x, float y, float z, bool Is_vip) {
  Transform& t = transform();
  Tween::Scale(t, Vector3::One() * (Is_vip ? kVipScale : kNormalScale), kPopSeconds).SetEase(easytype);
  const Ease ease = easytype;
  Tween::LocalMoveY(t, kPopHeight, kPopSeconds).SetEase(Ease::Linear).OnComplete([&t, x, y, z, ease] {
    Tween::LocalMove(t, {x, y, z}, kSettleSeconds).SetEase(ease);
  });
  // Ends with the pop; the 0.3 s settle started by its completion is still running then.
  co_await Wait(kPopSeconds);
}

void Roteat::Move_CashPlayer(Transform& player, bool Is_Vip) {
  Transform& t = transform();
  if (Is_Vip)
    Tween::LocalRotate(t, {0, 0, 0}, kFlightLeg).SetEase(easytype);
  else
    Tween::Rotate(t, {0, 180, 0}, kFlightLeg).SetEase(easytype);
  Transform* target = &player;
  const Ease ease = easytype;
  Tween::MoveY(t, player.Position().y + kFlightRise, kFlightLeg)
      .SetEase(easytype)
      .OnComplete([&t, target, Is_Vip, ease] {
        if (Is_Vip)
          Tween::LocalRotate(t, {0, 0, 0}, kFlightLeg).SetEase(ease);
        else
          Tween::Rotate(t, {0, 0, 0}, kFlightLeg).SetEase(ease);
        // The player's position is read again after the rise, so the second leg heads for where he
        // is 0.15 s into the flight, and `player` must still exist then.
        Tween::Move(t, target->Position(), kFlightLeg).SetEase(ease).OnComplete([&t] {
          t.gameObject().SetActive(false);
        });
      });
}
