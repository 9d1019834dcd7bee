#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Managers alive on this thread, so handles can tell a torn-down scene from a live one. A plain
// array: it needs no destructor, so a scene that outlives the thread's other statics still finds
// it on teardown. Entry 0 stays empty: a default handle never matches.
struct RegistryEntry {
  TweenManager* manager = nullptr;
  std::uint32_t generation = 0;
};
constexpr std::uint32_t kMaxManagers = 256;  // scenes alive at once on one thread
thread_local RegistryEntry t_registry[kMaxManagers];

// Slack for tick counts compared with durations that are not whole ticks in float (0.1 s).
constexpr double kTickSlack = 1e-4;

float Lerp(float a, float b, float p) {
  return p == 1.0f ? b : a + (b - a) * p;
}

Vector3 LerpV(Vector3 a, Vector3 b, float p) {
  return p == 1.0f ? b : a + (b - a) * p;
}

Vector3 ReadVector(const float* v) {
  return {v[0], v[1], v[2]};
}

void WriteVector(float* v, Vector3 x) {
  v[0] = x.x;
  v[1] = x.y;
  v[2] = x.z;
}

Vector3 Masked(Vector3 current, Vector3 value, std::uint8_t axes) {
  if (axes & detail::kAxisX) current.x = value.x;
  if (axes & detail::kAxisY) current.y = value.y;
  if (axes & detail::kAxisZ) current.z = value.z;
  return current;
}

// Position at arc fraction f of a polyline with cumulative lengths `arc`.
Vector3 PathPoint(const std::vector<Vector3>& pts, const std::vector<float>& arc, float f) {
  if (pts.size() == 1 || arc.back() <= 0.0f) return f >= 1.0f ? pts.back() : pts.front();
  if (f >= 1.0f) return pts.back();
  if (f <= 0.0f) return pts.front();
  float d = f * arc.back();
  auto it = std::upper_bound(arc.begin(), arc.end(), d);
  size_t i = static_cast<size_t>(it - arc.begin());  // first point beyond d; i >= 1
  if (i >= pts.size()) return pts.back();
  float seg = arc[i] - arc[i - 1];
  float u = seg > 0.0f ? (d - arc[i - 1]) / seg : 0.0f;
  return pts[i - 1] + (pts[i] - pts[i - 1]) * u;
}

// The height of the hops at jump progress p: each hop rises with OutQuad and falls back along the
// mirrored curve.
float Hop(float p, int jumps) {
  if (p <= 0.0f || p >= 1.0f) return 0.0f;
  float h = p * static_cast<float>(2 * jumps);
  int half = std::min(static_cast<int>(h), 2 * jumps - 1);
  float u = h - static_cast<float>(half);
  return EaseValue(Ease::OutQuad, (half % 2 == 0) ? u : 1.0f - u);
}

// Shake offsets: waypoint 0 and the last are the start itself; in between, each direction turns
// the previous one by 180 degrees give or take up to `randomness`, about a random axis across it.
void BuildShake(detail::TweenSlot& s, Random& rng) {
  int segments = std::max(2, static_cast<int>(static_cast<float>(s.vibrato) * s.duration));
  s.points.assign(static_cast<size_t>(segments) + 1, Vector3::Zero());
  float yaw = rng.Range(0.0f, 360.0f);
  float pitch = rng.Range(-90.0f, 90.0f);
  Vector3 dir = Quaternion::Euler(pitch, yaw, 0) * Vector3::Forward();
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      Vector3 helper = std::fabs(dir.y) < 0.9f ? Vector3::Up() : Vector3::Right();
      Vector3 e1 = Vector3::Cross(dir, helper).Normalized();
      Vector3 e2 = Vector3::Cross(dir, e1);
      float phi = rng.Range(0.0f, 360.0f) * kDeg2Rad;
      Vector3 axis = e1 * std::cos(phi) + e2 * std::sin(phi);
      float turn = 180.0f + rng.Range(-s.randomness, s.randomness);
      dir = (Quaternion::AngleAxis(turn, axis) * dir).Normalized();
    }
    float magnitude = s.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
    s.points[static_cast<size_t>(i)] = Vector3::Scale(dir, s.strength) * magnitude;
  }
}

Vector3 ShakeOffset(const detail::TweenSlot& s, float p) {
  const int segments = static_cast<int>(s.points.size()) - 1;
  if (segments < 1 || p <= 0.0f || p >= 1.0f) return Vector3::Zero();
  float x = p * static_cast<float>(segments);
  int i = std::min(static_cast<int>(x), segments - 1);
  float u = x - static_cast<float>(i);
  return s.points[static_cast<size_t>(i)] +
         (s.points[static_cast<size_t>(i) + 1] - s.points[static_cast<size_t>(i)]) * u;
}

}  // namespace

TweenManager::TweenManager(Scene& scene) : m_scene(&scene) {
  for (std::uint32_t i = 1; i < kMaxManagers; ++i) {
    if (t_registry[i].manager) continue;
    m_registryId = i;
    t_registry[i].manager = this;
    m_registryGen = ++t_registry[i].generation;
    return;
  }
  // Only handles go dark: the tweens still run, but nothing can address them once created.
  Log::Error("too many scenes alive at once: tween handles of this one stay empty");
}

TweenManager::~TweenManager() {
  // Teardown drops every tween silently: no callbacks run while the scene goes away.
  if (m_registryId != 0 && t_registry[m_registryId].manager == this) {
    t_registry[m_registryId].manager = nullptr;
    ++t_registry[m_registryId].generation;
  }
}

bool TweenManager::AdoptOnThisThread() {
  if (m_registryId == 0) return false;
  RegistryEntry& e = t_registry[m_registryId];
  if (e.manager == this && e.generation == m_registryGen) return true;
  // Only a slot this thread never used: a reused generation could wake a dead scene's handles.
  if (e.manager || e.generation != 0) {
    Log::Error("tweens: this thread already has a scene in slot ", m_registryId,
               "; tween handles stay empty");
    return false;
  }
  e.manager = this;
  e.generation = m_registryGen;
  return true;
}

TweenManager* TweenManager::Find(std::uint32_t id, std::uint32_t generation) {
  if (id == 0 || id >= kMaxManagers) return nullptr;
  const RegistryEntry& e = t_registry[id];
  return e.generation == generation ? e.manager : nullptr;
}

void TweenManager::Reserve(std::size_t count) {
  while (m_chunks.size() * kChunkSize < count) {
    const auto base = static_cast<std::uint32_t>(m_chunks.size() * kChunkSize);
    m_chunks.push_back(std::make_unique<Chunk>());
    // The free list is a stack: slots already free stay on top, then the new chunk's from its
    // lowest index up, so slots fill in order.
    std::vector<std::uint32_t> stack;
    stack.reserve(m_free.size() + kChunkSize);
    for (std::uint32_t i = kChunkSize; i-- > 0;) {
      SlotAt(base + i).index = base + i;
      stack.push_back(base + i);
    }
    stack.insert(stack.end(), m_free.begin(), m_free.end());
    m_free.swap(stack);
  }
  m_active.reserve(count);
}

Tween TweenManager::Create(detail::TweenKind kind, Transform* target, float duration) {
  if (m_free.empty()) Reserve((m_chunks.size() + 1) * kChunkSize);
  const std::uint32_t index = m_free.back();
  m_free.pop_back();
  detail::TweenSlot& s = SlotAt(index);
  const std::uint32_t generation = s.generation;
  // Back to the defaults, keeping the buffers' capacity (no allocation on reuse).
  s.live = true;
  s.kind = kind;
  s.axes = detail::kAxisAll;
  s.ease = kind == detail::TweenKind::Jump ? Ease::Linear : Ease::OutQuad;
  s.loopType = LoopType::Restart;
  s.relative = false;
  s.easeParam = EaseDefaultParam(s.ease);
  s.easePeriod = kEasePeriod;
  s.duration = duration;
  s.loops = 1;
  s.delayTicks = 0;
  s.target = target;
  s.owner = target;
  s.id = 0;
  s.hasId = false;
  s.started = false;
  s.paused = false;
  s.inCallback = false;
  s.pendingKill = false;
  s.pendingComplete = false;
  s.delayElapsed = 0;
  s.elapsed = 0;
  s.cyclesDone = 0;
  s.channels = 3;
  s.endIsRotation = false;
  s.points.clear();
  s.arc.clear();
  s.lookAhead = 0;
  s.jumpPower = 0;
  s.jumps = 1;
  s.strength = Vector3::One();
  s.vibrato = 10;
  s.randomness = 90;
  s.fadeOut = true;
  m_active.push_back({index, generation});
  ++m_liveCount;
  return Tween(m_registryId, m_registryGen, index, generation);
}

detail::TweenSlot* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) {
  if ((index >> kChunkBits) >= m_chunks.size()) return nullptr;
  detail::TweenSlot& s = SlotAt(index);
  return (s.live && s.generation == generation) ? &s : nullptr;
}

void TweenManager::Tick() {
  if (m_dirty) Compact();
  // Tweens created during this pass (by callbacks) wait for the next one.
  const std::size_t n = m_active.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = m_active[i];
    detail::TweenSlot& s = SlotAt(e.index);
    if (!s.live || s.generation != e.generation) continue;
    Advance(s);
  }
  if (m_dirty) Compact();
}

void TweenManager::Compact() {
  std::erase_if(m_active, [this](const Entry& e) {
    const detail::TweenSlot& s = SlotAt(e.index);
    return !s.live || s.generation != e.generation;
  });
  m_dirty = false;
}

void TweenManager::Begin(detail::TweenSlot& s) {
  using detail::TweenKind;
  s.started = true;
  // Durations come as floats (0.4f is 24.0000004 ticks); rounded to 1e-5 tick, cycle boundaries
  // stay on their tick however many cycles an endless tween runs.
  s.cycleTicks = std::round(static_cast<double>(s.duration) * kTicksPerSecond * 1e5) / 1e5;
  Transform* t = s.target;
  switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale:
    case TweenKind::Jump: {
      Vector3 start = s.kind == TweenKind::Move || s.kind == TweenKind::Jump ? t->Position()
                      : s.kind == TweenKind::LocalMove                       ? t->LocalPosition()
                                                                             : t->LocalScale();
      Vector3 end = ReadVector(s.to);
      if (s.relative) end = start + end;
      // Axes outside the mask are not the tween's: they keep whatever they are each tick.
      WriteVector(s.from, start);
      WriteVector(s.to, Masked(start, end, s.axes));
      break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
      s.startRot = s.kind == TweenKind::Rotate ? t->Rotation() : t->LocalRotation();
      if (s.endIsRotation) {
        if (s.relative) s.endRot = (s.endRot * s.startRot).Normalized();
      } else {
        Vector3 endEuler = ReadVector(s.to);
        if (s.relative) endEuler = s.startRot.EulerAngles() + endEuler;
        s.endRot = Quaternion::Euler(endEuler);
      }
      // The shortest turn from start to end, as an axis and an angle, so eases that overshoot
      // (Back, Elastic) turn past the end and back.
      Quaternion d = (s.endRot * s.startRot.Inverse()).Normalized();
      if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
      float w = math::Clamp(d.w, -1.0f, 1.0f);
      float sinHalf = std::sqrt(std::max(0.0f, 1.0f - w * w));
      s.turnDegrees = 2.0f * std::acos(w) * kRad2Deg;
      s.turnAxis = sinHalf > 1e-6f ? Vector3{d.x / sinHalf, d.y / sinHalf, d.z / sinHalf} : Vector3::Up();
      break;
    }
    case TweenKind::Path: {
      Vector3 start = t->Position();
      if (s.relative)
        for (Vector3& p : s.points) p += start;
      if (s.points.empty() || Vector3::Distance(s.points.front(), start) > 1e-4f)
        s.points.insert(s.points.begin(), start);
      s.arc.assign(s.points.size(), 0.0f);
      for (size_t i = 1; i < s.points.size(); ++i)
        s.arc[i] = s.arc[i - 1] + Vector3::Distance(s.points[i - 1], s.points[i]);
      break;
    }
    case TweenKind::ShakePosition:
    case TweenKind::ShakeScale: {
      Vector3 start = s.kind == TweenKind::ShakePosition ? t->LocalPosition() : t->LocalScale();
      WriteVector(s.from, start);
      BuildShake(s, t->gameObject().scene().random());
      break;
    }
    case TweenKind::Value: {
      if (s.get) s.get(s.from);
      if (s.relative)
        for (int c = 0; c < s.channels; ++c) s.to[c] += s.from[c];
      break;
    }
  }
}

void TweenManager::Advance(detail::TweenSlot& s) {
  if (s.paused) return;
  if (s.delayElapsed < s.delayTicks) {
    ++s.delayElapsed;
    return;
  }
  if (!s.started) Begin(s);
  ++s.elapsed;

  const bool endless = s.loops < 0;
  const int loops = endless ? 0 : std::max(1, s.loops);
  double cycleTicks = s.cycleTicks;
  int done;
  if (cycleTicks < kTickSlack) {
    // No duration: a finite tween ends at once; an endless one cycles every tick.
    if (!endless) {
      done = loops;
    } else {
      cycleTicks = 1.0;
      done = static_cast<int>(std::min<std::int64_t>(s.elapsed, 1 << 30));
    }
  } else {
    done = static_cast<int>(
        std::min((static_cast<double>(s.elapsed) + kTickSlack) / cycleTicks, double(1 << 30)));
  }

  const std::uint32_t generation = s.generation;
  if (!endless && done >= loops) {
    Apply(s, loops - 1, 1.0f);
    if (s.onUpdate && !Call(s, s.onUpdate)) return;
    while (s.cyclesDone < loops) {
      ++s.cyclesDone;
      if (s.onStepComplete && !Call(s, s.onStepComplete)) return;
    }
    if (s.live && s.generation == generation) End(s, true);
    return;
  }

  double u = (static_cast<double>(s.elapsed) - done * cycleTicks) / cycleTicks;
  Apply(s, done, static_cast<float>(std::clamp(u, 0.0, 1.0)));
  if (s.onUpdate && !Call(s, s.onUpdate)) return;
  while (s.cyclesDone < done) {
    ++s.cyclesDone;
    if (s.onStepComplete && !Call(s, s.onStepComplete)) return;
  }
}

void TweenManager::Apply(detail::TweenSlot& s, int cycle, float u) {
  const bool forward = s.loopType == LoopType::Restart || cycle % 2 == 0;
  // A backward cycle runs time back, so the ease is read from the far end.
  const float p = EaseValue(s.ease, forward ? u : 1.0f - u, s.easeParam, s.easePeriod);
  ApplyProgress(s, p, forward);
}

void TweenManager::ApplyProgress(detail::TweenSlot& s, float p, bool forward) {
  using detail::TweenKind;
  Transform* t = s.target;
  switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale: {
      Vector3 v = LerpV(ReadVector(s.from), ReadVector(s.to), p);
      if (s.kind == TweenKind::Move)
        t->SetPosition(s.axes == detail::kAxisAll ? v : Masked(t->Position(), v, s.axes));
      else if (s.kind == TweenKind::LocalMove)
        t->SetLocalPosition(s.axes == detail::kAxisAll ? v : Masked(t->LocalPosition(), v, s.axes));
      else
        t->SetLocalScale(s.axes == detail::kAxisAll ? v : Masked(t->LocalScale(), v, s.axes));
      break;
    }
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
      Quaternion q = p == 1.0f   ? s.endRot
                     : p == 0.0f ? s.startRot
                                 : Quaternion::AngleAxis(s.turnDegrees * p, s.turnAxis) * s.startRot;
      if (s.kind == TweenKind::Rotate)
        t->SetRotation(q);
      else
        t->SetLocalRotation(q);
      break;
    }
    case TweenKind::Path: {
      Vector3 here = PathPoint(s.points, s.arc, p);
      t->SetPosition(here);
      if (s.lookAhead > 0.0f) {
        float ahead = forward ? std::min(1.0f, p + s.lookAhead) : std::max(0.0f, p - s.lookAhead);
        Vector3 dir = PathPoint(s.points, s.arc, ahead) - here;
        // At the end there is nothing ahead: the object keeps its last heading.
        if (dir.SqrMagnitude() > 1e-8f) t->SetRotation(Quaternion::LookRotation(dir));
      }
      break;
    }
    case TweenKind::Jump: {
      Vector3 a = ReadVector(s.from);
      Vector3 b = ReadVector(s.to);
      Vector3 v = LerpV(a, b, p);
      v.y += s.jumpPower * Hop(p, s.jumps);
      t->SetPosition(v);
      break;
    }
    case TweenKind::ShakePosition:
      t->SetLocalPosition(ReadVector(s.from) + ShakeOffset(s, p));
      break;
    case TweenKind::ShakeScale:
      t->SetLocalScale(ReadVector(s.from) + ShakeOffset(s, p));
      break;
    case TweenKind::Value: {
      float v[4];
      for (int c = 0; c < 4; ++c) v[c] = c < s.channels ? Lerp(s.from[c], s.to[c], p) : 0.0f;
      if (s.set) s.set(v);
      break;
    }
  }
}

bool TweenManager::Call(detail::TweenSlot& s, std::function<void()>& fn) {
  const std::uint32_t generation = s.generation;
  // Run a moved-out copy: the callback may replace its own slot's callbacks.
  std::function<void()> running = std::move(fn);
  fn = nullptr;
  s.inCallback = true;
  running();
  s.inCallback = false;
  if (!s.live || s.generation != generation) return false;
  if (!fn) fn = std::move(running);
  if (s.pendingKill) {
    s.pendingKill = false;
    End(s, s.pendingComplete);
    return false;
  }
  return true;
}

void TweenManager::End(detail::TweenSlot& s, bool complete) {
  const bool endless = s.loops < 0;
  if (!complete || endless) {
    Free(s);
    return;
  }
  if (!s.started) Begin(s);
  const int loops = std::max(1, s.loops);
  Apply(s, loops - 1, 1.0f);
  s.cyclesDone = loops;
  // The slot is free before OnComplete runs, so the callback may start tweens freely.
  std::function<void()> done = std::move(s.onComplete);
  Free(s);
  if (done) done();
}

void TweenManager::Kill(detail::TweenSlot& s, bool complete) {
  if (s.inCallback) {
    s.pendingKill = true;
    s.pendingComplete = s.pendingComplete || complete;
    return;
  }
  End(s, complete);
}

void TweenManager::Free(detail::TweenSlot& s) {
  s.live = false;
  ++s.generation;
  s.get = nullptr;
  s.set = nullptr;
  s.onComplete = nullptr;
  s.onStepComplete = nullptr;
  s.onUpdate = nullptr;
  s.target = nullptr;
  s.owner = nullptr;
  m_free.push_back(s.index);
  --m_liveCount;
  m_dirty = true;
}

int TweenManager::KillAll(const void* target, bool complete) {
  int count = 0;
  const std::size_t n = m_active.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = m_active[i];
    detail::TweenSlot& s = SlotAt(e.index);
    if (!s.live || s.generation != e.generation || s.owner != target || s.pendingKill) continue;
    ++count;
    Kill(s, complete);
  }
  return count;
}

int TweenManager::KillById(int id, bool complete) {
  int count = 0;
  const std::size_t n = m_active.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = m_active[i];
    detail::TweenSlot& s = SlotAt(e.index);
    if (!s.live || s.generation != e.generation || !s.hasId || s.id != id || s.pendingKill) continue;
    ++count;
    Kill(s, complete);
  }
  return count;
}

int TweenManager::KillEverything(bool complete) {
  int count = 0;
  const std::size_t n = m_active.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = m_active[i];
    detail::TweenSlot& s = SlotAt(e.index);
    if (!s.live || s.generation != e.generation || s.pendingKill) continue;
    ++count;
    Kill(s, complete);
  }
  return count;
}
