/*
 * Runs coroutines and delayed calls against a tick counter that the scheduler only reads. Start
 * runs a routine up to its first wait; the wait stores its frame and resume condition in the task,
 * and Step resumes the task once that condition holds. Frames are destroyed only while not
 * running, and emptied tasks leave the list only outside the routine pass, so Step's indices stay
 * valid.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// Rethrowing recovers the exception's type for the log. Returning normally leads on to the final
// suspend, so a parent awaiting a routine that threw continues as if it had ended.
void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by unknown exception");
  }
}

// The waiting frame becomes the task's leaf, so a nested routine is resumed directly and not
// through its root. Without a task the frame just stays suspended.
void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  detail::RoutineTask* t = h.promise().task;
  if (!t) return;
  t->leaf = h;
  t->wait = detail::WaitKind::Ticks;
  t->issuedTick = t->scheduler->tick();
  t->resumeTick = t->issuedTick + Time::TicksFor(seconds, 1);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  detail::RoutineTask* t = h.promise().task;
  if (!t) return;
  t->leaf = h;
  t->wait = detail::WaitKind::Ticks;
  t->issuedTick = t->scheduler->tick();
  // Issued at tick 10, this is ready from tick 11.
  t->resumeTick = t->issuedTick + 1;
}

void detail::SuspendOnPredicate(std::coroutine_handle<Routine::promise_type> h, PredicateRef pred) {
  detail::RoutineTask* t = h.promise().task;
  if (!t) return;
  t->leaf = h;
  t->wait = detail::WaitKind::Predicate;
  t->issuedTick = t->scheduler->tick();
  t->predicate = pred;
}

// Destroying the root frame also destroys the nested routines it holds.
RoutineScheduler::~RoutineScheduler() {
  for (auto& t : m_tasks)
    if (t->root) t->root.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return;
  auto task = std::make_unique<detail::RoutineTask>();
  task->root = routine.Release();
  task->leaf = task->root;
  task->owner = &owner;
  task->scheduler = this;
  // Must be set before Resume, because the first wait finds its task through the promise.
  task->root.promise().task = task.get();
  detail::RoutineTask& ref = *task;
  m_tasks.push_back(std::move(task));
  Resume(ref);
  if (!m_stepping) Compact();
}

void RoutineScheduler::Resume(detail::RoutineTask& t) {
  t.wait = detail::WaitKind::None;
  // The predicate points into the suspended frame and its target ends with the wait, so it is
  // dropped before resuming.
  t.predicate = {};
  t.running = true;
  t.leaf.resume();
  t.running = false;
  if (t.root.done() || t.dead) Destroy(t);
}

// A running frame is only marked dead; Resume calls here again once it has suspended. Clearing
// root keeps a task from being counted twice.
void RoutineScheduler::Destroy(detail::RoutineTask& t) {
  if (!t.dead) {
    t.dead = true;
  }
  if (t.running || !t.root) return;
  t.root.destroy();
  t.root = {};
  ++m_deadCount;
}

void RoutineScheduler::KillOwnedBy(const Component& owner) {
  for (auto& t : m_tasks)
    if (t->owner == &owner && t->root) Destroy(*t);
  if (!m_stepping) Compact();
}

void RoutineScheduler::Compact() {
  if (m_deadCount == 0) return;
  std::erase_if(m_tasks, [](const auto& t) { return !t->root; });
  m_deadCount = 0;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return t->root && !t->dead; }));
}

// Negative delays count as 0, and a negative repeatEvery means run once. The reversed comparison
// puts the earliest due call on top of the heap, with seq keeping registration order on ties.
void RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float seconds, float repeatEvery) {
  Call c;
  c.due = m_tick + Time::TicksFor(seconds < 0 ? 0 : seconds, 0);
  c.seq = m_callSeq++;
  c.every = repeatEvery < 0 ? 0 : Time::TicksFor(repeatEvery, 1);
  c.owner = owner;
  c.fn = std::move(fn);
  m_calls.push_back(std::move(c));
  std::push_heap(m_calls.begin(), m_calls.end(),
                 [](const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; });
}

void RoutineScheduler::Step() {
  m_stepping = true;
  // The count is fixed up front: a routine started during this pass has already run to its first
  // wait.
  const std::size_t count = m_tasks.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineTask& t = *m_tasks[i];
    if (!t.root || t.dead || t.running) continue;
    bool ready = false;
    switch (t.wait) {
      case detail::WaitKind::Ticks:
        ready = m_tick >= t.resumeTick;
        break;
      case detail::WaitKind::Predicate:
        ready = t.predicate && t.predicate();
        break;
      case detail::WaitKind::None:
        ready = false;
        break;  // suspended by a foreign awaitable
    }
    // A predicate may deactivate the routine's own object, which ends it on the spot.
    if (ready && t.root && !t.dead) Resume(t);
  }
  m_stepping = false;
  Compact();

  // Delayed calls: take every one that is due now, then run them in (due, seq) order. Calls
  // registered while these run wait for the next step even when due at once.
  auto later = [](const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };
  m_dueScratch.clear();
  while (!m_calls.empty() && m_calls.front().due <= m_tick) {
    std::pop_heap(m_calls.begin(), m_calls.end(), later);
    m_dueScratch.push_back(std::move(m_calls.back()));
    m_calls.pop_back();
  }
  for (Call& c : m_dueScratch) {
    if (c.fn) c.fn();
    if (c.every > 0) {
      // Counted from the current tick, so late repeats are not made up: due at 10, run at 12,
      // every 5, next at 17.
      c.due = m_tick + c.every;
      c.seq = m_callSeq++;
      m_calls.push_back(std::move(c));
      std::push_heap(m_calls.begin(), m_calls.end(), later);
    }
  }
  m_dueScratch.clear();
}
