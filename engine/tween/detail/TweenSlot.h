// One pooled tween record, owned by TweenManager. Game code never sees it: it holds a Tween handle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

class Transform;

namespace detail {

enum class TweenKind : std::uint8_t {
  Move,         // world position, per masked axis
  LocalMove,    // local position, per masked axis
  Scale,        // local scale
  Rotate,       // world rotation
  LocalRotate,  // local rotation
  Path,         // world position along a polyline
  Jump,         // world position with hops
  ShakePosition,
  ShakeScale,
  Value,  // 1..4 floats through a getter and a setter
};

constexpr std::uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7;

struct TweenSlot {
  // Identity. `generation` changes every time the slot is freed, so old handles stop matching.
  std::uint32_t generation = 1;
  std::uint32_t index = 0;
  bool live = false;

  // Settings (may change until the first advance; loops, ease and callbacks at any time).
  TweenKind kind = TweenKind::Value;
  std::uint8_t axes = kAxisAll;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  float easeParam = kEaseOvershoot;
  float easePeriod = kEasePeriod;
  float duration = 0;
  int loops = 1;  // < 0 endless
  std::int64_t delayTicks = 0;
  Transform* target = nullptr;
  const void* owner = nullptr;  // what KillAll(target) matches: the transform, or SetTarget's value
  int id = 0;
  bool hasId = false;

  // Run state.
  bool started = false;
  bool paused = false;
  bool inCallback = false;
  bool pendingKill = false;
  bool pendingComplete = false;
  std::int64_t delayElapsed = 0;
  std::int64_t elapsed = 0;  // ticks of play since the first advance
  double cycleTicks = 0;     // duration in ticks, set on the first advance
  int cyclesDone = 0;

  // Checked on every advance, so kept near the run state.
  std::function<void()> onStepComplete;
  std::function<void()> onUpdate;

  // Values: start as captured, end as given (made absolute at the start), per channel.
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  int channels = 3;

  // Rotations: start, end and the shortest turn between them (world or local frame).
  Quaternion startRot{};
  Quaternion endRot{};
  Vector3 turnAxis = Vector3::Up();
  float turnDegrees = 0;
  bool endIsRotation = false;  // endRot given as a quaternion rather than Euler degrees in `to`

  // Path: the points (start prepended) and the arc length up to each one. Shake: the offsets.
  std::vector<Vector3> points;
  std::vector<float> arc;
  float lookAhead = 0;

  // Jump.
  float jumpPower = 0;
  int jumps = 1;

  // Shake.
  Vector3 strength = Vector3::One();
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;

  // Value tweens.
  std::function<void(float*)> get;
  std::function<void(const float*)> set;

  std::function<void()> onComplete;
};

}  // namespace detail
