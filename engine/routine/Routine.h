// Timed sequences as C++20 coroutines. A routine body reads as a straight line:
//
//   Routine Charecter_Handle::TakeDog() {
//     co_await Wait(0.8f);
//     ...
//     co_await Until([this] { return Is_Arrived; });
//     co_await OtherRoutine();   // nested: starts at once, we resume in the pass it ends
//   }
//
// Design note: a started routine is a "task" held by the scene's RoutineScheduler: the root
// coroutine frame plus the innermost frame that is currently suspended (a nested routine awaited by
// its parent). Only that innermost frame waits; when it finishes, its final suspend transfers
// control straight back to its parent, so a parent resumes in the same pass as its child ends.
// A task dies with its owner's object: deactivation marks it dead and the frames are destroyed at
// the next safe point (never while they are running), which is why a routine that deactivates its
// own object runs on to its next wait and no further.
//
// Why nothing awaited here owns anything: GCC 12 destroys an awaitable that is built in place in
// a `co_await` operand one time too many. For `co_await Until([p] { ... })` with `p` a shared
// pointer, or any awaiter holding a copy of one, the extra destructor drops a reference that was
// never taken, and the object is freed while the routine still reads it (heap-use-after-free
// under ASan; in the shipped game, the interstitial and the review flow read freed memory).
// Binding the awaitable to a named local first avoids it, but nothing would stop the next routine
// from writing the short form. So every awaitable of this header is trivially destructible, and
// Until only takes a predicate that owns nothing (a lambda capturing `this`, references or plain
// pointers): an extra destructor then has nothing to release, and an owning predicate does not
// compile. What a wait looks at and must keep alive (a shared tween flag, a pending review
// operation) lives in a named local of the routine's frame, and the predicate reads it through a
// reference or pointer:
//
//   auto op = service.Request();                    // the frame keeps it alive
//   co_await Until([o = op.get()] { return o->isDone; });
//
// The scheduler never copies the predicate either: a waiting task points at the Until object in
// the suspended frame, which lives until the wait ends. A routine returned by a call and awaited
// at once is destroyed once (checked under ASan); its frame handle is all it owns.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class Component;
class RoutineScheduler;

namespace detail {
struct RoutineTask;
}

class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the parent awaiting this routine, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  bool done() const { return !m_handle || m_handle.done(); }

  /// Awaiting a routine from inside another starts it at once; the parent resumes when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().task = parent.promise().task;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & noexcept { return {m_handle}; }
  Awaiter operator co_await() && noexcept { return {m_handle}; }

  /// Hands the frame over (the scheduler takes ownership).
  Handle Release() { return std::exchange(m_handle, {}); }

 private:
  void Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, Ticks, Predicate };

/// What the scheduler asks each pass while a routine waits in Until: a view of the awaiter in the
/// routine's own frame. It owns nothing; the frame holds the predicate until the wait ends.
struct PredicateRef {
  void* awaiter = nullptr;
  bool (*check)(void*) = nullptr;
  explicit operator bool() const { return check != nullptr; }
  bool operator()() const { return check(awaiter); }
};

struct RoutineTask {
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // frame to resume
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  WaitKind wait = WaitKind::None;
  std::int64_t resumeTick = 0;  // for Ticks: first tick allowed to resume
  PredicateRef predicate;       // for Predicate: the Until awaiter in the waiting frame
  std::int64_t issuedTick = 0;
  bool dead = false;
  bool running = false;
};
}  // namespace detail

/// Suspends until the first routine pass whose time has reached now + seconds (at least one tick).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Suspends until the next tick's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

namespace detail {
void SuspendOnPredicate(std::coroutine_handle<Routine::promise_type> h, PredicateRef pred);
}  // namespace detail

/// A predicate Until accepts: callable to something that tests true or false, and owning nothing
/// (trivially destructible), so that no copy of it can release anything. See the note at the top.
template <class P>
concept OwnsNothingPredicate = std::is_trivially_destructible_v<P> && std::is_invocable_v<P&> &&
                               std::convertible_to < std::invoke_result_t<P&>,
bool > ;

/// Does not suspend if `pred` already holds; otherwise checks it once per routine pass.
template <OwnsNothingPredicate Pred>
class Until {
 public:
  explicit Until(Pred pred) : m_pred(pred) {}
  // Where the routine suspends, the scheduler looks at this very object.
  Until(const Until&) = delete;
  Until& operator=(const Until&) = delete;

  bool await_ready() { return static_cast<bool>(m_pred()); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::SuspendOnPredicate(h, {this, &Check});
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) { return static_cast<bool>(static_cast<Until*>(self)->m_pred()); }
  Pred m_pred;
};

// The rule above, kept by the compiler for the awaitables that take no predicate.
static_assert(std::is_trivially_destructible_v<Routine::Awaiter> && std::is_trivially_destructible_v<Wait> &&
              std::is_trivially_destructible_v<NextFrame>);

/// Per-scene list of running routines and delayed calls; stepped once per tick after tweens.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const std::int64_t& tickRef) : m_tick(tickRef) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void Start(Component& owner, Routine routine);
  /// Ends every routine owned by `owner` for good (its object was deactivated).
  void KillOwnedBy(const Component& owner);
  void Invoke(Component* owner, std::function<void()> fn, float seconds, float repeatEvery = -1);

  /// One routine pass, then the delayed calls that are due.
  void Step();

  std::size_t RunningCount() const;
  std::size_t PendingCalls() const { return m_calls.size(); }

  std::int64_t tick() const { return m_tick; }

 private:
  struct Call {
    std::int64_t due;
    std::uint64_t seq;
    std::int64_t every;  // ticks; 0 = once
    Component* owner;
    std::function<void()> fn;
  };
  void Resume(detail::RoutineTask& t);
  void Destroy(detail::RoutineTask& t);
  void Compact();

  const std::int64_t& m_tick;
  std::vector<std::unique_ptr<detail::RoutineTask>> m_tasks;
  std::vector<Call> m_calls;  // min-heap on (due, seq)
  std::vector<Call> m_dueScratch;
  std::uint64_t m_callSeq = 0;
  std::size_t m_deadCount = 0;
  bool m_stepping = false;
};
