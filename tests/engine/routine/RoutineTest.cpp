// Routines and delayed calls against the tick: when waits resume, what Until sees, nesting, and
// what deactivation and disabling do to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace {

using Ticks = std::vector<std::int64_t>;

struct Host : Component {
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

Routine WaitThenRecord(const Scene* s, float seconds, Ticks* out) {
  co_await Wait(seconds);
  out->push_back(s->tick());
}

Routine NextFrameThenRecord(const Scene* s, Ticks* out) {
  co_await NextFrame();
  out->push_back(s->tick());
}

Routine Ticker(const Scene* s, Ticks* out) {
  for (;;) {
    co_await NextFrame();
    out->push_back(s->tick());
  }
}

struct RoutineFixture : testing::Test {
  Scene scene{3};
  GameObject& obj = scene.CreateObject("obj");
  Host& host = obj.AddComponent<Host>();
};

}  // namespace

using Routines = RoutineFixture;

TEST_F(Routines, WaitResumesOnTheFirstTickAtOrPastItsDeadline) {
  struct Case {
    float seconds;
    std::int64_t tick;  // started at tick 0
  };
  const Case cases[] = {{0.5f, 30}, {0.49f, 30}, {0.51f, 31}, {1.0f / 60, 1},
                        {0.0f, 1},  {-1.0f, 1},  {0.1f, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Scene s;
    Host& h = s.CreateObject("h").AddComponent<Host>();
    Ticks resumed;
    h.StartRoutine(WaitThenRecord(&s, c.seconds, &resumed));
    s.RunTicks(c.tick - 1);
    EXPECT_TRUE(resumed.empty());
    s.Tick();
    EXPECT_EQ(resumed, Ticks{c.tick});
  }
}

TEST_F(Routines, WaitZeroIsNextFrameAndNeverTheSameTick) {
  Ticks waited, nextFrame;
  host.onUpdate = [&] {
    if (scene.tick() != 5) return;
    // Started in tick 5's update, before tick 5's routine pass: still not resumed until tick 6.
    host.StartRoutine(WaitThenRecord(&scene, 0, &waited));
    host.StartRoutine(NextFrameThenRecord(&scene, &nextFrame));
  };
  scene.RunTicks(10);
  EXPECT_EQ(waited, Ticks{6});
  EXPECT_EQ(nextFrame, Ticks{6});
}

namespace {
Routine UntilFlag(const Scene* s, const bool* flag, std::vector<std::string>* log) {
  log->push_back("before");
  co_await Until([flag] { return *flag; });
  log->push_back("after@" + std::to_string(s->tick()));
}
}  // namespace

TEST_F(Routines, UntilIsCheckedAfterTheUpdatesAndDoesNotSuspendWhenAlreadyTrue) {
  bool flag = false;
  std::vector<std::string> log;
  host.onUpdate = [&] {
    if (scene.tick() == 5) flag = true;
  };
  host.StartRoutine(UntilFlag(&scene, &flag, &log));
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  scene.RunTicks(4);
  EXPECT_EQ(log.size(), 1u);
  scene.Tick();  // update sets the flag, the routine pass of the same tick sees it
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after@5"}));

  log.clear();
  host.StartRoutine(UntilFlag(&scene, &flag, &log));  // already true: runs straight through
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after@5"}));
}

namespace {
Routine Child(const Scene* s, std::vector<std::string>* log) {
  log->push_back("child start@" + std::to_string(s->tick()));
  co_await Wait(0.5f);
  log->push_back("child end@" + std::to_string(s->tick()));
}

Routine Parent(const Scene* s, std::vector<std::string>* log) {
  log->push_back("parent start@" + std::to_string(s->tick()));
  co_await Child(s, log);
  log->push_back("parent resumed@" + std::to_string(s->tick()));
  co_await Wait(0.1f);
  log->push_back("parent end@" + std::to_string(s->tick()));
}

Routine Instant(std::vector<std::string>* log) {
  log->push_back("instant");
  co_return;
}

Routine ParentOfInstant(std::vector<std::string>* log) {
  co_await Instant(log);
  log->push_back("after instant");
}
}  // namespace

TEST_F(Routines, NestedRoutineStartsAtOnceAndItsParentResumesInTheSamePass) {
  std::vector<std::string> log;
  host.StartRoutine(Parent(&scene, &log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start@0", "child start@0"}));
  scene.RunTicks(40);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start@0", "child start@0", "child end@30",
                                           "parent resumed@30", "parent end@36"}));

  log.clear();
  host.StartRoutine(ParentOfInstant(&log));  // a child with no wait at all
  EXPECT_EQ(log, (std::vector<std::string>{"instant", "after instant"}));
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(Routines, DeactivationEndsRoutinesForGoodButDisablingDoesNot) {
  GameObject& other = scene.CreateObject("other");
  Host& otherHost = other.AddComponent<Host>();
  Ticks mine, disabled, onOther;
  host.StartRoutine(Ticker(&scene, &mine));
  otherHost.StartRoutine(Ticker(&scene, &onOther));
  scene.RunTicks(3);

  obj.SetActive(false);
  otherHost.SetEnabled(false);
  scene.RunTicks(3);
  obj.SetActive(true);
  scene.RunTicks(3);
  EXPECT_EQ(mine, (Ticks{1, 2, 3}));  // gone, and not back after reactivation
  EXPECT_EQ(onOther, (Ticks{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // A nested child dies with its parent's owner too.
  std::vector<std::string> log;
  host.StartRoutine(Parent(&scene, &log));
  obj.SetActive(false);
  scene.RunTicks(60);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start@9", "child start@9"}));

  // Starting on an inactive object does nothing; on a disabled component of an active one it runs.
  host.StartRoutine(Ticker(&scene, &disabled));
  scene.Tick();
  EXPECT_TRUE(disabled.empty());
  otherHost.StartRoutine(WaitThenRecord(&scene, 0, &disabled));
  scene.Tick();
  EXPECT_EQ(disabled, Ticks{scene.tick()});
}

namespace {
Routine DeactivateSelf(GameObject* go, std::vector<std::string>* log) {
  log->push_back("a");
  co_await NextFrame();
  go->SetActive(false);
  log->push_back("b");  // runs on to the next wait
  co_await NextFrame();
  log->push_back("c");
}
}  // namespace

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectRunsToItsNextWaitOnly) {
  std::vector<std::string> log;
  host.StartRoutine(DeactivateSelf(&obj, &log));
  scene.RunTicks(5);
  obj.SetActive(true);
  scene.RunTicks(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

namespace {
Routine UntilThat(std::function<bool()> pred, std::vector<std::string>* log) {
  co_await Until([&pred] { return pred(); });
  log->push_back("resumed");
}
}  // namespace

TEST_F(Routines, PredicateThatDeactivatesItsOwnObjectEndsTheRoutineThere) {
  std::vector<std::string> log;
  host.StartRoutine(UntilThat(
      [&] {
        if (scene.tick() < 3) return false;
        obj.SetActive(false);
        return true;
      },
      &log));
  scene.RunTicks(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(Routines, RoutineBelongsToTheComponentThatStartedIt) {
  GameObject& player = scene.CreateObject("player");
  Host& playerHost = player.AddComponent<Host>();
  Ticks ticks;
  playerHost.StartRoutine(Ticker(&scene, &ticks));  // "runs on the player's component"
  obj.SetActive(false);
  scene.RunTicks(2);
  EXPECT_EQ(ticks, (Ticks{1, 2}));
  player.SetActive(false);
  scene.RunTicks(2);
  EXPECT_EQ(ticks, (Ticks{1, 2}));
}

// Delayed calls ----------------------------------------------------------------------------------

TEST_F(Routines, DelayedCallsRunByDueTimeThenRegistrationAfterRoutinesEvenWhenInactive) {
  std::vector<std::string> log;
  host.Invoke([&] { log.push_back("a@" + std::to_string(scene.tick())); }, 0.5f);
  host.Invoke([&] { log.push_back("b@" + std::to_string(scene.tick())); }, 0.2f);
  host.Invoke([&] { log.push_back("c@" + std::to_string(scene.tick())); }, 0.5f);
  host.Invoke([&] { log.push_back("d@" + std::to_string(scene.tick())); }, 0.49f);  // rounds up to a's tick
  host.StartRoutine([](const Scene* s, std::vector<std::string>* l) -> Routine {
    co_await Wait(0.5f);
    l->push_back("routine@" + std::to_string(s->tick()));
  }(&scene, &log));
  obj.SetActive(false);  // delayed calls are not cancelled; the routine is
  scene.RunTicks(40);
  EXPECT_EQ(log, (std::vector<std::string>{"b@12", "a@30", "c@30", "d@30"}));

  // Negative delay counts as 0: from an update it runs in the same tick's delayed-call step,
  // after that tick's routines.
  obj.SetActive(true);
  log.clear();
  host.onUpdate = [&] {
    host.onUpdate = nullptr;
    host.Invoke([&] { log.push_back("now@" + std::to_string(scene.tick())); }, -3);
    host.StartRoutine([](const Scene* s, std::vector<std::string>* l) -> Routine {
      l->push_back("routine@" + std::to_string(s->tick()));
      co_return;
    }(&scene, &log));
  };
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"routine@41", "now@41"}));
}

TEST_F(Routines, InvokeRepeatingKeepsItsCadenceThroughDeactivation) {
  Ticks calls;
  host.InvokeRepeating([&] { calls.push_back(scene.tick()); }, 0.5f, 0.25f);
  scene.RunTicks(50);
  obj.SetActive(false);
  scene.RunTicks(25);
  EXPECT_EQ(calls, (Ticks{30, 45, 60, 75}));
  EXPECT_EQ(scene.routines().PendingCalls(), 1u);
}

namespace {
// What Until accepts: predicates that own nothing. An owning one (a shared pointer or a
// std::function captured by value) is the shape GCC 12 frees once too often in a co_await
// operand, so it must not compile at all.
template <class F>
concept UntilTakes = requires(F f) {
  Until(f);
};

struct SharedFlag {
  std::shared_ptr<bool> flag;
  bool operator()() const { return *flag; }
};

// Waits on a flag kept alive by the frame's own share, then on a nested routine handed owning
// arguments in the co_await operand, and records the flag's share count as it goes.
Routine HoldsAndWaits(std::shared_ptr<int> held, std::vector<std::string> words,
                      std::vector<std::string>* log) {
  co_await NextFrame();
  log->push_back(words.front().substr(0, 1) + std::to_string(held.use_count()));
}
Routine WaitsOnSharedFlag(std::shared_ptr<bool> flag, std::vector<std::string>* log) {
  co_await Until([f = flag.get()] { return *f; });
  log->push_back("flag" + std::to_string(flag.use_count()));
  co_await HoldsAndWaits(std::make_shared<int>(3), std::vector<std::string>(1, std::string(40, 'x')), log);
  log->push_back("end" + std::to_string(flag.use_count()));
}
}  // namespace

TEST_F(Routines, UntilTakesOnlyPredicatesThatOwnNothing) {
  int counter = 0;
  const bool* flag = nullptr;
  auto byReference = [&counter] { return counter > 2; };
  auto byPointer = [flag] { return *flag; };
  auto byThis = [this] { return scene.tick() > 3; };
  static_assert(UntilTakes<decltype(byReference)>);
  static_assert(UntilTakes<decltype(byPointer)>);
  static_assert(UntilTakes<decltype(byThis)>);

  auto shared = std::make_shared<bool>(false);
  auto byShared = [shared] { return *shared; };
  std::function<bool()> erased = byReference;
  auto byString = [text = std::string("x")] { return text.empty(); };
  static_assert(!UntilTakes<decltype(byShared)>);
  static_assert(!UntilTakes<SharedFlag>);
  static_assert(!UntilTakes<std::function<bool()>>);
  static_assert(!UntilTakes<decltype(byString)>);
  static_assert(!UntilTakes<int>);
  (void)erased;
}

TEST_F(Routines, WaitsOnSharedStateReleaseExactlyWhatTheyHeld) {
  // Ended normally: while it waits, the frame holds one share; after, none is left over or lost.
  std::vector<std::string> log;
  auto flag = std::make_shared<bool>(false);
  host.StartRoutine(WaitsOnSharedFlag(flag, &log));
  scene.RunTicks(3);
  EXPECT_EQ(flag.use_count(), 2);
  EXPECT_TRUE(log.empty());
  *flag = true;
  scene.RunTicks(3);
  EXPECT_EQ(log, (std::vector<std::string>{"flag2", "x1", "end2"}));
  EXPECT_EQ(flag.use_count(), 1);
  EXPECT_EQ(scene.routines().RunningCount(), 0u);

  // Ended by its object while it waits: the frame goes, and its share with it.
  log.clear();
  auto other = std::make_shared<bool>(false);
  host.StartRoutine(WaitsOnSharedFlag(other, &log));
  scene.RunTicks(2);
  EXPECT_EQ(other.use_count(), 2);
  obj.SetActive(false);
  scene.RunTicks(2);
  EXPECT_EQ(other.use_count(), 1);
  EXPECT_TRUE(log.empty());
}
