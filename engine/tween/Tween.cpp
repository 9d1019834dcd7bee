/*
 * Creates tweens as slots inside a scene's TweenManager and steers them through small handles. A
 * factory picks the manager, takes a slot and stores the end values there; the start value is read
 * later, when the manager first advances the tween. Transform factories funnel into Vector, Turn,
 * Path or Shake, while value factories wrap typed getters and setters into float arrays for
 * Values. Settings and controls look the slot up afresh on each call, so a handle whose tween has
 * ended finds nothing, and settings return the handle so calls chain.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace {

using detail::TweenKind;

TweenManager& ManagerOf(Transform& t) {
  return t.gameObject().scene().System<TweenManager>();
}

// Value tweens have no transform to lead to a scene, so the current one is used; the caller must
// handle null.
TweenManager* CurrentManager() {
  Scene* s = Scene::Current();
  if (!s) {
    Log::Warning("value tween started without a scene; ignored");
    return nullptr;
  }
  return &s->System<TweenManager>();
}

}  // namespace

TweenManager* Tween::Manager() const {
  // The registry is kept per thread, so on a thread where this manager is not registered the
  // handle behaves as if its tween had ended.
  return TweenManager::Find(m_manager, m_managerGen);
}

detail::TweenSlot* Tween::Slot() const {
  TweenManager* m = Manager();
  // Freeing a slot raises its generation. A handle made at generation 4 stops resolving once the
  // slot moves to 5, even when a new tween already lives there.
  return m ? m->Resolve(m_index, m_generation) : nullptr;
}

// Settings --------------------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) {
  // The parameter is taken anew for the new curve, as a Back overshoot left over would be read as
  // a flash count.
  return SetEase(ease, EaseDefaultParam(ease), kEasePeriod);
}

Tween Tween::SetEase(Ease ease, float param, float period) {
  if (auto* s = Slot()) {
    // Progress is worked out from elapsed time on each advance, so a change in mid-run can make
    // the value jump onto the new curve.
    s->ease = ease;
    s->easeParam = param;
    s->easePeriod = period;
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  if (auto* s = Slot()) {
    // Lowering the count to or below the cycles already done ends the tween on its next advance.
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  // Advance checks the delay before anything else, so a longer delay set after the start would
  // freeze a running tween; hence the `started` test.
  if (auto* s = Slot(); s && !s->started) s->delayTicks = Time::TicksFor(std::max(0.0f, seconds), 0);
  return *this;
}

Tween Tween::SetRelative(bool relative) {
  // Begin reads this flag once, when it captures the start value.
  if (auto* s = Slot(); s && !s->started) s->relative = relative;
  return *this;
}

Tween Tween::SetId(int id) {
  if (auto* s = Slot()) {
    s->id = id;
    // The separate flag keeps tweens without an id from matching KillById(0).
    s->hasId = true;
  }
  return *this;
}

Tween Tween::SetTarget(const void* target) {
  // Only the key for KillAll changes, not the transform being moved. A transform tween given
  // another target is no longer found by KillAll on its transform.
  if (auto* s = Slot()) s->owner = target;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) {
  // A slot holds one function per event, so a second call replaces the first. The slot is freed
  // before this one runs, so inside it the handle is already inactive.
  if (auto* s = Slot()) s->onComplete = std::move(fn);
  return *this;
}

Tween Tween::OnStepComplete(std::function<void()> fn) {
  // Setting a new function from inside the running callback works: the manager runs a moved-out
  // copy and puts it back only if the slot is still empty.
  if (auto* s = Slot()) s->onStepComplete = std::move(fn);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) {
  if (auto* s = Slot()) s->onUpdate = std::move(fn);
  return *this;
}

// Control ---------------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  TweenManager* m = Manager();
  if (!m) return;
  // From inside the tween's own OnUpdate or OnStepComplete the manager only marks the slot, and
  // ends the tween once that callback returns.
  if (auto* s = m->Resolve(m_index, m_generation)) m->Kill(*s, complete);
}

void Tween::Pause() {
  // This holds the delay countdown as well, because Advance returns before counting either.
  if (auto* s = Slot()) s->paused = true;
}

void Tween::Play() {
  if (auto* s = Slot()) s->paused = false;
}

void Tween::Complete() {
  TweenManager* m = Manager();
  if (!m) return;
  auto* s = m->Resolve(m_index, m_generation);
  // The jump goes straight to the end of the last cycle, without OnStepComplete for the cycles
  // skipped. A Yoyo tween of 2 loops therefore lands on its start value.
  if (s && s->loops >= 0) m->Kill(*s, true);
}

bool Tween::IsActive() const {
  const auto* s = Slot();
  // A tween killed inside its own callback keeps its slot until the callback returns, but already
  // counts as ended.
  return s && !s->pendingKill;
}

bool Tween::IsPlaying() const {
  const auto* s = Slot();
  return s && !s->pendingKill && !s->paused;
}

int Tween::CompletedLoops() const {
  const auto* s = Slot();
  // The count goes with the slot, so after the tween has ended this gives 0 again.
  return s ? s->cyclesDone : 0;
}

// Transform tweens ------------------------------------------------------------------------------

Tween Tween::Create(TweenManager& m, TweenKind kind, Transform* target, float duration,
                    detail::TweenSlot*& slot) {
  Tween tw = m.Create(kind, target, duration);
  // The slot is reached by index, not through the handle, because a manager that got no registry
  // entry hands out handles that resolve to nothing.
  slot = &m.SlotAt(tw.m_index);
  return tw;
}

Tween Tween::Vector(Transform& t, TweenKind kind, Vector3 end, std::uint8_t axes, float duration) {
  detail::TweenSlot* s = nullptr;
  Tween tw = Create(ManagerOf(t), kind, &t, duration, s);
  // Begin replaces the end value of a masked-out axis with the start value, and each advance
  // writes that axis back as it currently is, so other code may move it meanwhile.
  s->axes = axes;
  s->to[0] = end.x;
  s->to[1] = end.y;
  s->to[2] = end.z;
  return tw;
}

Tween Tween::Move(Transform& t, Vector3 end, float duration) {
  return Vector(t, TweenKind::Move, end, detail::kAxisAll, duration);
}
Tween Tween::MoveX(Transform& t, float end, float duration) {
  // The zeros are placeholders the mask hides: from (1, 2, 3), MoveX to 5 ends at (5, 2, 3).
  return Vector(t, TweenKind::Move, {end, 0, 0}, detail::kAxisX, duration);
}
Tween Tween::MoveY(Transform& t, float end, float duration) {
  return Vector(t, TweenKind::Move, {0, end, 0}, detail::kAxisY, duration);
}
Tween Tween::MoveZ(Transform& t, float end, float duration) {
  return Vector(t, TweenKind::Move, {0, 0, end}, detail::kAxisZ, duration);
}
Tween Tween::LocalMove(Transform& t, Vector3 end, float duration) {
  return Vector(t, TweenKind::LocalMove, end, detail::kAxisAll, duration);
}
Tween Tween::LocalMoveX(Transform& t, float end, float duration) {
  return Vector(t, TweenKind::LocalMove, {end, 0, 0}, detail::kAxisX, duration);
}
Tween Tween::LocalMoveY(Transform& t, float end, float duration) {
  return Vector(t, TweenKind::LocalMove, {0, end, 0}, detail::kAxisY, duration);
}
Tween Tween::LocalMoveZ(Transform& t, float end, float duration) {
  return Vector(t, TweenKind::LocalMove, {0, 0, end}, detail::kAxisZ, duration);
}
Tween Tween::Scale(Transform& t, Vector3 end, float duration) {
  return Vector(t, TweenKind::Scale, end, detail::kAxisAll, duration);
}
Tween Tween::Scale(Transform& t, float end, float duration) {
  return Vector(t, TweenKind::Scale, {end, end, end}, detail::kAxisAll, duration);
}
Tween Tween::Rotate(Transform& t, Vector3 endEulerDeg, float duration) {
  // The angles stay in degrees until Begin, since a relative turn adds them to the start's Euler
  // angles before converting.
  return Vector(t, TweenKind::Rotate, endEulerDeg, detail::kAxisAll, duration);
}
Tween Tween::LocalRotate(Transform& t, Vector3 endEulerDeg, float duration) {
  return Vector(t, TweenKind::LocalRotate, endEulerDeg, detail::kAxisAll, duration);
}

Tween Tween::Turn(Transform& t, TweenKind kind, Quaternion end, float duration) {
  detail::TweenSlot* s = nullptr;
  Tween tw = Create(ManagerOf(t), kind, &t, duration, s);
  // Tells Begin to use endRot and ignore the `to` values.
  s->endIsRotation = true;
  s->endRot = end.Normalized();
  return tw;
}
Tween Tween::Rotate(Transform& t, Quaternion end, float duration) {
  return Turn(t, TweenKind::Rotate, end, duration);
}
Tween Tween::LocalRotate(Transform& t, Quaternion end, float duration) {
  return Turn(t, TweenKind::LocalRotate, end, duration);
}

Tween Tween::Path(Transform& t, std::span<const Vector3> points, float duration, float lookAhead) {
  detail::TweenSlot* s = nullptr;
  Tween tw = Create(ManagerOf(t), TweenKind::Path, &t, duration, s);
  // The points are copied, so the caller's span need not outlive this call. An empty span is
  // allowed: Begin adds the current position and the object stays there.
  s->points.assign(points.begin(), points.end());
  s->lookAhead = lookAhead;
  return tw;
}

Tween Tween::Jump(Transform& t, Vector3 end, float power, int jumps, float duration) {
  Tween tw = Vector(t, TweenKind::Jump, end, detail::kAxisAll, duration);
  detail::TweenSlot* s = tw.Slot();
  s->jumpPower = power;
  // Hop splits progress into 2 * jumps rising and falling halves. With 3 jumps, progress 0.25 is
  // halfway down the first hop, at 0.75 of the power.
  s->jumps = std::max(1, jumps);
  return tw;
}

Tween Tween::Shake(Transform& t, TweenKind kind, float duration, Vector3 strength, int vibrato,
                   float randomness, bool fadeOut) {
  detail::TweenSlot* s = nullptr;
  Tween tw = Create(ManagerOf(t), kind, &t, duration, s);
  s->strength = strength;
  // Begin turns this into duration * vibrato segments, at least 2: 10 over half a second gives 5,
  // and 0 still gives one swing out and back.
  s->vibrato = std::max(0, vibrato);
  // Each direction turns from the last by 180 degrees plus or minus this, so 0 shakes along one
  // line and 180 allows any turn.
  s->randomness = std::clamp(randomness, 0.0f, 180.0f);
  s->fadeOut = fadeOut;
  return tw;
}

Tween Tween::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                           bool fadeOut) {
  return Shake(t, TweenKind::ShakePosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
  return Shake(t, TweenKind::ShakePosition, duration, {strength, strength, strength}, vibrato, randomness,
               fadeOut);
}
Tween Tween::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                        bool fadeOut) {
  return Shake(t, TweenKind::ShakeScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
  return Shake(t, TweenKind::ShakeScale, duration, {strength, strength, strength}, vibrato, randomness,
               fadeOut);
}

int Tween::KillAll(Transform& t, bool complete) {
  TweenManager* m = t.gameObject().scene().FindSystem<TweenManager>();
  // A null manager means the scene has no tweens to kill.
  return m ? m->KillAll(t, complete) : 0;
}

// Value tweens ----------------------------------------------------------------------------------

Tween Tween::Values(int channels, std::function<void(float*)> get, std::function<void(const float*)> set,
                    const float* end, float duration) {
  TweenManager* m = CurrentManager();
  // The empty handle lets chained settings run on and do nothing.
  if (!m) return {};
  detail::TweenSlot* s = nullptr;
  // With no transform behind it, the tween is found by KillAll(target) only after SetTarget.
  Tween tw = Create(*m, TweenKind::Value, nullptr, duration, s);
  s->channels = channels;
  // `end` holds just `channels` floats, at most 4, so reading further would run past the caller's
  // array.
  for (int c = 0; c < 4; ++c) s->to[c] = c < channels ? end[c] : 0.0f;
  s->get = std::move(get);
  s->set = std::move(set);
  return tw;
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration) {
  // An empty getter reads as 0 and an empty setter is skipped. Passing the address of `end` is
  // fine because Values copies it before returning.
  return Values(
      1, [g = std::move(getter)](float* v) { v[0] = g ? g() : 0.0f; },
      [f = std::move(setter)](const float* v) {
        if (f) f(v[0]);
      },
      &end, duration);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                float duration) {
  const float e[2] = {end.x, end.y};
  return Values(
      2,
      [g = std::move(getter)](float* v) {
        Vector2 x = g ? g() : Vector2{};
        v[0] = x.x;
        v[1] = x.y;
      },
      [f = std::move(setter)](const float* v) {
        if (f) f({v[0], v[1]});
      },
      e, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                float duration) {
  const float e[3] = {end.x, end.y, end.z};
  return Values(
      3,
      [g = std::move(getter)](float* v) {
        Vector3 x = g ? g() : Vector3{};
        v[0] = x.x;
        v[1] = x.y;
        v[2] = x.z;
      },
      [f = std::move(setter)](const float* v) {
        if (f) f({v[0], v[1], v[2]});
      },
      e, duration);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  // The channel order r, g, b, a must match in the end values, the getter and the setter, as
  // Values sees only numbered floats.
  const float e[4] = {end.r, end.g, end.b, end.a};
  return Values(
      4,
      [g = std::move(getter)](float* v) {
        Color x = g ? g() : Color{};
        v[0] = x.r;
        v[1] = x.g;
        v[2] = x.b;
        v[3] = x.a;
      },
      [f = std::move(setter)](const float* v) {
        if (f) f({v[0], v[1], v[2], v[3]});
      },
      e, duration);
}
