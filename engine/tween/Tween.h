// Declarative motion: one line per visible change, advanced by the scene's TweenManager in the
// tween step of every tick.
//
//   Tween::Scale(sign, Vector3::One(), 0.3f).SetEase(Ease::OutBounce).OnComplete([this] { ... });
//   m_pulse = Tween::LocalMoveY(arrow, y + 0.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   m_pulse.Kill();
//
// A Tween is a small copyable handle (no ownership). Once its tween has ended (completed, killed,
// or its scene torn down) every call on it is a harmless no-op and IsActive() is false, so a
// component may keep one in a field and Kill() it whenever it likes.
//
// Behaviour (docs/engine.md, "Tweens"): the start value is captured on the first advance (after the
// delay); SetRelative makes the end start + value; default ease OutQuad (Jump: Linear), one loop,
// Restart, killed automatically when complete. Durations are in seconds of simulation time.
// A tween started in an update advances in that tick's tween step; one started from a tween
// callback first advances in the next tick. Callbacks may start, kill or complete any tween,
// their own included. The ease maps the whole cycle, for paths and shakes too.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenSlot.h"

class Transform;
class TweenManager;

class Tween {
 public:
  /// An empty handle: IsActive() is false and every call does nothing.
  Tween() = default;

  // Settings, chainable. Ease, loops and callbacks may change at any time; delay and relative
  // only matter before the first advance.
  Tween SetEase(Ease ease);
  /// `param`: Back overshoot, Elastic amplitude or number of flashes; `period`: Elastic period.
  Tween SetEase(Ease ease, float param, float period = kEasePeriod);
  /// `loops` = total cycles: 0 counts as 1, negative is endless.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween SetDelay(float seconds);
  Tween SetRelative(bool relative = true);
  /// A number KillById matches.
  Tween SetId(int id);
  /// What TweenManager::KillAll(target) matches; transform tweens already have their transform.
  Tween SetTarget(const void* target);
  /// Once, after the last cycle (never for endless tweens, never after a plain Kill()).
  Tween OnComplete(std::function<void()> fn);
  /// After every cycle, the last one included.
  Tween OnStepComplete(std::function<void()> fn);
  /// After every advance that changed the value.
  Tween OnUpdate(std::function<void()> fn);

  // Control.
  /// Stops in place; with `complete` it first jumps to the end and runs OnComplete (an endless
  /// tween just stops).
  void Kill(bool complete = false);
  /// Freezes where it is; Play() goes on from there.
  void Pause();
  void Play();
  /// Jumps to the end, runs OnComplete and ends. Does nothing to an endless tween.
  void Complete();

  /// Not yet completed nor killed.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Cycles finished so far (0 before the first ends).
  int CompletedLoops() const;

  // Transform tweens (the manager of the transform's scene runs them) ----------------------------
  static Tween Move(Transform& t, Vector3 end, float duration);
  static Tween MoveX(Transform& t, float end, float duration);
  static Tween MoveY(Transform& t, float end, float duration);
  static Tween MoveZ(Transform& t, float end, float duration);
  static Tween LocalMove(Transform& t, Vector3 end, float duration);
  static Tween LocalMoveX(Transform& t, float end, float duration);
  static Tween LocalMoveY(Transform& t, float end, float duration);
  static Tween LocalMoveZ(Transform& t, float end, float duration);
  /// Local scale.
  static Tween Scale(Transform& t, Vector3 end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  /// World rotation to Euler degrees, along the shortest turn.
  static Tween Rotate(Transform& t, Vector3 endEulerDeg, float duration);
  static Tween LocalRotate(Transform& t, Vector3 endEulerDeg, float duration);
  /// To a rotation as it is (another object's, say); relative turns by `end` after the start.
  static Tween Rotate(Transform& t, Quaternion end, float duration);
  static Tween LocalRotate(Transform& t, Quaternion end, float duration);
  /// World position along straight segments through `points` at even speed. The current position
  /// is prepended when it differs from the first point. With `lookAhead` > 0 the object faces the
  /// point that fraction of the path further along.
  static Tween Path(Transform& t, std::span<const Vector3> points, float duration, float lookAhead = 0);
  /// World position to `end` in `jumps` hops `power` high; x and z move linearly.
  static Tween Jump(Transform& t, Vector3 end, float power, int jumps, float duration);
  /// Local position shaken about its start and back to it; the scene's random source draws the
  /// directions. `strength` per axis, `vibrato` shakes per second, `randomness` in degrees.
  static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

  // Value tweens (the current scene's manager runs them) -----------------------------------------
  /// Any float: a canvas group's alpha, a slider's value, a colour channel. The getter is read
  /// once, on the first advance; the setter gets every new value.
  static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float duration);
  /// All four channels at once.
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);

  /// Kills every tween of `t` (TweenManager::KillAll on its scene's manager); returns how many.
  static int KillAll(Transform& t, bool complete = false);

 private:
  friend class TweenManager;
  Tween(std::uint32_t manager, std::uint32_t managerGen, std::uint32_t index, std::uint32_t generation)
      : m_manager(manager), m_managerGen(managerGen), m_index(index), m_generation(generation) {}
  TweenManager* Manager() const;
  detail::TweenSlot* Slot() const;
  /// A new tween on `m`; `slot` is its record, valid until the next tween is created.
  static Tween Create(TweenManager& m, detail::TweenKind kind, Transform* target, float duration,
                      detail::TweenSlot*& slot);
  static Tween Vector(Transform& t, detail::TweenKind kind, Vector3 end, std::uint8_t axes, float duration);
  static Tween Turn(Transform& t, detail::TweenKind kind, Quaternion end, float duration);
  static Tween Shake(Transform& t, detail::TweenKind kind, float duration, Vector3 strength, int vibrato,
                     float randomness, bool fadeOut);
  static Tween Values(int channels, std::function<void(float*)> get, std::function<void(const float*)> set,
                      const float* end, float duration);

  std::uint32_t m_manager = 0;
  std::uint32_t m_managerGen = 0;
  std::uint32_t m_index = 0;
  std::uint32_t m_generation = 0;
};
