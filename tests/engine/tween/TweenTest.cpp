// Tweens driven tick by tick: timing, start capture, loops, control calls, the shaped moves
// (path, jump, shake, rotation), value tweens, and what a stale handle or a torn-down scene does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

// Runs tweens in a real Scene and compares the target with values worked out by hand. A tick is
// 1/60 s, so a tween of 0.5 s takes 30 ticks. A tween is made by a static function and set up
// through chained calls on the handle; it moves only when the scene ticks, after the updates and
// before the routines of that tick. Values on the way are compared within kEps, while end values
// are often compared exactly, because a finished tween must leave no rounding behind.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Each test gets a new fixture and so a new scene with the same seed. The member order matters:
// obj is created in scene, and t is taken from obj.
struct TweenFixture : testing::Test {
  Scene scene{7};
  GameObject& obj = scene.CreateObject("obj");
  Transform& t = obj.transform();
};

// Calls a function from Update, to start tweens in the update step.
struct UpdateHook : Component {
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
  }
};

}  // namespace

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, RunsForItsDurationAndEndsExactlyWithOneOnComplete) {
  int completes = 0;
  Tween tw = Tween::MoveX(t, 0.3f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  scene.RunTicks(15);
  EXPECT_NEAR(t.Position().x, 0.15f, kEps);
  EXPECT_TRUE(tw.IsActive());
  // After 29 of 30 ticks the value is 0.29, so neither the end nor the callback may have come yet.
  scene.RunTicks(14);
  EXPECT_LT(t.Position().x, 0.3f);
  EXPECT_EQ(completes, 0);
  scene.Tick();                     // the 30th tick: 0.5 s
  EXPECT_EQ(t.Position().x, 0.3f);  // exactly, not 0.1 + 0.2
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
  scene.RunTicks(30);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(scene.System<TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenBasics, DefaultEaseIsOutQuadAndStartIsCapturedOnFirstAdvance) {
  t.SetPosition({0, 0, 0});
  Tween::Move(t, {4, 0, 0}, 1.0f);
  t.SetPosition({2, 0, 0});  // after creation, before the first tick: this is the start
  scene.RunTicks(30);
  // OutQuad at half time gives 0.75, so from the start at 2 the value is 3.5. A start captured at
  // creation would have given 4 * 0.75 = 3.
  EXPECT_NEAR(t.Position().x, 2 + 2 * 0.75f, kEps);
}

TEST_F(TweenBasics, RelativeEndIsStartPlusValueAndSingleAxisLeavesOthersLive) {
  t.SetLocalPosition({1, 1, 1});
  Tween::LocalMoveY(t, 0.2f, 0.5f).SetRelative().SetEase(Ease::Linear);
  scene.RunTicks(10);
  t.SetLocalPosition({5, t.LocalPosition().y, 7});  // someone else moves x and z meanwhile
  scene.RunTicks(20);
  // The tween writes y alone, 1 + 0.2 = 1.2 at the end, so the 5 and the 7 set by others stay.
  // Writing the whole captured position would bring x and z back to 1.
  ExpectNear(t.LocalPosition(), {5, 1.2f, 7});
}

TEST_F(TweenBasics, DelayHoldsTheStartUntilItEnds) {
  t.SetPosition({0, 0, 0});
  Tween::MoveX(t, 1, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  scene.RunTicks(20);
  t.SetPosition({-1, 0, 0});  // still in the delay: the start is taken later
  scene.RunTicks(10);
  EXPECT_EQ(t.Position().x, -1);
  // The delay took 30 ticks. Half of the following 30 brings x from -1 to the middle, 0; a start
  // taken at creation would show 0.5.
  scene.RunTicks(15);
  EXPECT_NEAR(t.Position().x, 0, kEps);
  scene.RunTicks(15);
  EXPECT_EQ(t.Position().x, 1);
}

// Each move lasts 10 ticks. The second one is created inside the tween step and must wait for the
// next one; if it moved at once, seen[9] would be 0.9 and the end value would never be visible.
TEST_F(TweenBasics, TweenStartedInUpdateAdvancesThatTickOneStartedInOnCompleteTheNext) {
  auto& hook = obj.AddComponent<UpdateHook>();
  std::vector<float> seen;
  hook.fn = [&] {
    hook.fn = nullptr;
    Tween::MoveX(t, 1, 1.0f / 6).SetEase(Ease::Linear).OnComplete([&] {
      Tween::MoveX(t, 0, 1.0f / 6).SetEase(Ease::Linear);
    });
  };
  for (int i = 0; i < 20; ++i) {
    scene.Tick();
    seen.push_back(t.Position().x);
  }
  EXPECT_NEAR(seen[0], 0.1f, kEps);   // first tick: the tween made in Update already moved
  EXPECT_EQ(seen[9], 1.0f);           // 10 ticks: done, and the end value shows for this tick
  EXPECT_NEAR(seen[10], 0.9f, kEps);  // the chained tween starts from it on the next tick
  EXPECT_EQ(seen[19], 0.0f);
}

namespace {
// The handle is taken by value, so the suspended coroutine holds its own copy. The scene and the
// result are only pointed to and must live until it resumes.
Routine AwaitTween(Tween tw, const Scene* s, std::int64_t* resumedAt) {
  co_await Until([tw] { return !tw.IsActive(); });
  *resumedAt = s->tick();
}
}  // namespace

TEST_F(TweenBasics, AdvanceAfterUpdatesAndBeforeRoutinesOfTheSameTick) {
  auto& hook = obj.AddComponent<UpdateHook>();
  std::vector<float> seenInUpdate;
  hook.fn = [&] { seenInUpdate.push_back(t.LocalPosition().x); };
  std::int64_t completedAt = -1, resumedAt = -1;
  // 0.05 s is 3 ticks, so the tween ends in tick 3. The update of that tick has already run, so
  // the fourth entry of seenInUpdate is the first to show 1.
  Tween tw =
      Tween::LocalMoveX(t, 1, 0.05f).SetEase(Ease::Linear).OnComplete([&] { completedAt = scene.tick(); });
  hook.StartRoutine(AwaitTween(tw, &scene, &resumedAt));
  scene.RunTicks(4);
  EXPECT_EQ(completedAt, 3);
  EXPECT_EQ(resumedAt, 3);  // the routine pass right after the tween step saw it end
  ASSERT_EQ(seenInUpdate.size(), 4u);
  EXPECT_EQ(seenInUpdate[0], 0.0f);  // tick 1's update runs before tick 1's tween step
  EXPECT_EQ(seenInUpdate[3], 1.0f);
}

// Loops ------------------------------------------------------------------------------------------

namespace {
struct LoopCase {
  int loops;
  LoopType type;
  float endValue;  // the value once complete, start 0, end 1
};
// Zero loops still play one cycle. A yoyo ends at the start after an even number of legs and at
// the end value after an odd number.
const LoopCase kLoopCases[] = {
    {1, LoopType::Restart, 1}, {0, LoopType::Restart, 1}, {3, LoopType::Restart, 1},
    {2, LoopType::Yoyo, 0},    {3, LoopType::Yoyo, 1},    {4, LoopType::Yoyo, 0},
};
}  // namespace

TEST_F(TweenBasics, FiniteLoopsTakeDurationTimesCyclesAndEndWhereTheirTypeSays) {
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    // A scene for each case, so position and tick count start from zero again.
    Scene s;
    Transform& x = s.CreateObject("x").transform();
    int steps = 0, completes = 0;
    Tween tw = Tween::LocalMoveX(x, 1, 0.25f)
                   .SetEase(Ease::Linear)
                   .SetLoops(c.loops, c.type)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completes; });
    const int cycles = c.loops < 1 ? 1 : c.loops;
    // One cycle is 15 ticks. With 3 loops this stops after 44, when two cycles have ended, and the
    // next tick must finish the third. That last cycle reports both its step and the completion.
    s.RunTicks(15 * cycles - 1);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(steps, cycles - 1);
    EXPECT_EQ(completes, 0);
    s.Tick();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(x.LocalPosition().x, c.endValue);
    EXPECT_EQ(steps, cycles);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenBasics, YoyoRunsTimeBackwardsSoTheEaseIsMirrored) {
  // Tick 45 is half way through the second leg. Running time backwards evaluates OutQuad at 0.5
  // again and gives 0.75; easing the way back afresh would give 1 - 0.75 = 0.25.
  Tween::LocalMoveX(t, 1, 0.5f).SetLoops(2, LoopType::Yoyo);  // OutQuad
  scene.RunTicks(15);
  EXPECT_NEAR(t.LocalPosition().x, 0.75f, kEps);  // forward, half way in time
  scene.RunTicks(30);
  EXPECT_NEAR(t.LocalPosition().x, 0.75f, kEps);  // backward, half way: the same point
  scene.RunTicks(15);
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
}

TEST_F(TweenBasics, RestartCyclesBeginAtTheStartAgain) {
  Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3);
  // 45 ticks are one and a half cycles of 30.
  scene.RunTicks(45);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, kEps);  // half way through the second cycle
}

TEST_F(TweenBasics, EndlessLoopsNeverComplete) {
  int steps = 0, completes = 0;
  Tween tw = Tween::Scale(t, 2.0f, 0.4f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetEase(Ease::Linear)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
  // 60 seconds are 3600 ticks and a leg of 0.4 s takes 24, which makes 150 legs.
  scene.RunFor(60);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_EQ(steps, 150);
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(t.LocalScale().x, 1.0f, kEps);  // an even number of legs: back at the start
  tw.Complete();                              // means nothing to an endless tween
  EXPECT_TRUE(tw.IsActive());
  tw.Kill(true);  // stops it, still without OnComplete
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(completes, 0);
}

// Control -------------------------------------------------------------------------------------

TEST_F(TweenBasics, KillStopsInPlaceKillTrueAndCompleteJumpToTheEnd) {
  // The lambdas in the table capture nothing, so they convert to the plain function pointer.
  struct Case {
    const char* name;
    void (*act)(Tween&);
    float value;  // after the call, the tween having run a quarter of the way
    int completes;
  };
  const Case cases[] = {
      {"Kill()", [](Tween& tw) { tw.Kill(); }, 0.25f, 0},
      {"Kill(true)", [](Tween& tw) { tw.Kill(true); }, 1, 1},
      {"Complete()", [](Tween& tw) { tw.Complete(); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    Transform& x = s.CreateObject("x").transform();
    int completes = 0;
    Tween tw = Tween::LocalMoveX(x, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    s.RunTicks(15);
    c.act(tw);
    EXPECT_NEAR(x.LocalPosition().x, c.value, kEps);
    EXPECT_EQ(completes, c.completes);
    EXPECT_FALSE(tw.IsActive());
    // The remaining three quarters would take 45 ticks. Running 60 would expose a tween that still
    // moves or completes a second time.
    s.RunTicks(60);
    EXPECT_NEAR(x.LocalPosition().x, c.value, kEps);
    EXPECT_EQ(completes, c.completes);
  }
}

TEST_F(TweenBasics, PauseFreezesAndPlayGoesOnWhereItStopped) {
  Tween tw = Tween::LocalMoveX(t, 1, 1).SetEase(Ease::Linear);
  scene.RunTicks(30);
  tw.Pause();
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(tw.IsPlaying());
  scene.RunTicks(100);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, kEps);
  tw.Play();
  // The 100 paused ticks do not count: 30 before and 30 after the pause make up the full second,
  // with the end in the last one.
  scene.RunTicks(29);
  EXPECT_TRUE(tw.IsActive());
  scene.Tick();
  EXPECT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenBasics, StaleHandleIsHarmlessAfterItsSlotIsReused) {
  int oldCompletes = 0;
  Tween old = Tween::LocalMoveX(t, 1, 0.1f).OnComplete([&] { ++oldCompletes; });
  scene.RunTicks(6);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = Tween::LocalMoveY(t, 1, 1).SetEase(Ease::Linear);  // reuses the freed slot
  old.Kill(true);
  old.Pause();
  // Had this reached the tween now in the slot, that one would loop for ever and still be active
  // after its 60 ticks.
  old.SetLoops(-1);
  scene.RunTicks(60);
  EXPECT_EQ(t.LocalPosition().y, 1.0f);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_EQ(oldCompletes, 1);  // nothing of the old tween's carried over into the reused slot
  // A default handle belongs to no tween. Control calls on it do nothing, and a setter still
  // returns a handle, so a chain goes on without harm.
  Tween empty;
  empty.Kill();
  EXPECT_FALSE(empty.SetEase(Ease::Linear).IsActive());
}

TEST_F(TweenBasics, CallbacksMayKillTheirOwnTween) {
  int updates = 0, completes = 0;
  // Declared before it is assigned because the callback captures it by reference and must find the
  // finished handle when it runs.
  Tween tw;
  tw = Tween::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnUpdate([&] {
    if (++updates == 10) tw.Kill();
  });
  scene.RunTicks(60);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completes, 0);
  // The tenth step wrote its value before the callback stopped the tween, so 10 of 60 ticks remain
  // visible.
  EXPECT_NEAR(t.LocalPosition().x, 10.0f / 60, kEps);

  // Kill(true) from its own step callback: jumps to the end, OnComplete once.
  tw = Tween::LocalMoveY(t, 1, 0.1f).SetLoops(5).OnComplete([&] { ++completes; }).OnStepComplete([&] {
    tw.Kill(true);
  });
  scene.RunTicks(60);
  // The first tween added nothing to the counter, so this 1 is the second tween's alone. Without
  // the kill its five loops of 6 ticks would also have ended within the 60.
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(t.LocalPosition().y, 1.0f);
}

TEST_F(TweenBasics, KillAllByTargetAndById) {
  GameObject& other = scene.CreateObject("other");
  Tween a = Tween::LocalMoveX(t, 1, 1);
  Tween b = Tween::Scale(t, 2.0f, 1);
  Tween c = Tween::LocalMoveX(other.transform(), 1, 1).SetId(42);
  float alpha = 0;
  // A tween over a getter and a setter has no Transform to be found by, so it gets an address as
  // its target; the later KillAll(&alpha) matches on that.
  Tween d = Tween::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 1, 1).SetTarget(&alpha);
  scene.RunTicks(3);
  auto& tweens = scene.System<TweenManager>();
  EXPECT_EQ(tweens.KillAll(t), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  // The second argument finishes the tween before removing it, which is why x stands at 1 after
  // only three ticks.
  EXPECT_EQ(tweens.KillById(42, true), 1);
  EXPECT_EQ(other.transform().LocalPosition().x, 1.0f);
  EXPECT_EQ(tweens.KillAll(&alpha), 1);
  EXPECT_FALSE(d.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(Tween::KillAll(t), 0);
}

TEST_F(TweenBasics, KeepsRunningOnAnInactiveObject) {
  Tween tw = Tween::LocalMoveX(t, 1, 0.5f);
  // Switched off before the first tick, so the tween must both capture its start and run to the
  // end on an inactive object.
  obj.SetActive(false);
  scene.RunTicks(30);
  EXPECT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST(TweenTeardown, SceneWithLiveTweensGoesQuietlyAndOldHandlesStayHarmless) {
  int calls = 0;
  Tween kept;
  {
    Scene s;
    Transform& x = s.CreateObject("x").transform();
    kept = Tween::LocalMoveX(x, 1, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    s.RunTicks(2);
    // The two ticks already called OnUpdate. Counting from zero here, before the scene is
    // destroyed, would catch a callback made during the teardown as well as one made through the
    // old handle.
    calls = 0;
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Kill(true);
  kept.Complete();
  EXPECT_EQ(calls, 0);
  // A new scene's manager may take the old one's registry place; the old handle must not match.
  Scene again;
  Transform& y = again.CreateObject("y").transform();
  Tween fresh = Tween::LocalMoveX(y, 1, 1);
  // The kill goes through the old handle while a new tween is running; only a handle that is told
  // apart from the new one leaves it active.
  kept.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

// Shaped moves ----------------------------------------------------------------------------------

using TweenShapes = TweenFixture;

TEST_F(TweenShapes, PathMovesAtEvenSpeedOverUnequalSegments) {
  const Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};  // lengths 1 and 3
  Tween::Path(t, pts, 1, 0).SetEase(Ease::Linear);
  scene.RunTicks(15);
  ExpectNear(t.Position(), {1, 0, 0});  // a quarter of the time: the end of the short segment
  scene.RunTicks(15);
  // The path is 4 long, so half the time is a distance of 2: all of the first segment and 1 of the
  // second. Equal time for each segment would put the object at the corner here.
  ExpectNear(t.Position(), {1, 1, 0});
  scene.RunTicks(30);
  EXPECT_EQ(t.Position(), (Vector3{1, 3, 0}));
}

TEST_F(TweenShapes, PathPrependsTheCurrentPositionAndLooksAhead) {
  t.SetPosition({-2, 0, 0});
  const Vector3 pts[] = {{0, 0, 0}, {0, 0, 2}};
  // The current position becomes the first point, which gives two legs of length 2. After 15 ticks
  // the distance is 1 and x is -1; after 45 it is 3, one unit along z.
  Tween::Path(t, pts, 1, 0.1f).SetEase(Ease::Linear);
  scene.RunTicks(15);
  ExpectNear(t.Position(), {-1, 0, 0});
  ExpectNear(t.Forward(), {1, 0, 0});  // facing along the first leg
  scene.RunTicks(30);
  ExpectNear(t.Position(), {0, 0, 1});
  ExpectNear(t.Forward(), {0, 0, 1});
  scene.RunTicks(15);
  ExpectNear(t.Position(), {0, 0, 2});
  ExpectNear(t.Forward(), {0, 0, 1});  // nothing ahead at the end: the last heading stays
}

TEST_F(TweenShapes, PathYoyoGoesBackFacingTheWayItTravels) {
  const Vector3 pts[] = {{0, 0, 0}, {0, 0, 4}};
  Tween::Path(t, pts, 0.5f, 0.1f).SetEase(Ease::InSine).SetLoops(3, LoopType::Yoyo);
  // Leg one ends at tick 30, so this is the middle of the way back and the heading has to be
  // turned round. The third leg runs forward again and ends at z = 4.
  scene.RunTicks(45);
  EXPECT_LT(t.Position().z, 4.0f);
  ExpectNear(t.Forward(), {0, 0, -1});
  scene.RunTicks(45);
  ExpectNear(t.Position(), {0, 0, 4});
}

TEST_F(TweenShapes, JumpPeaksAtPowerAboveTheLineAndLands) {
  t.SetPosition({0, 1, 0});
  Tween::Jump(t, {10, 3, 0}, 2, 1, 1);  // Linear by default
  scene.RunTicks(15);
  // At a quarter of the time the straight line is at y 1.5. The hop is half way up, where OutQuad
  // gives 0.75 of the power 2, so y is 3.
  ExpectNear(t.Position(), {2.5f, 1.5f + 2 * 0.75f, 0});  // rising with OutQuad
  scene.RunTicks(15);
  ExpectNear(t.Position(), {5, 2 + 2, 0});  // apex
  scene.RunTicks(30);
  EXPECT_EQ(t.Position(), (Vector3{10, 3, 0}));

  // Two hops: the apexes at a quarter and three quarters, touch-down in the middle.
  t.SetPosition({0, 0, 0});
  // Start and end are the same point, so y shows the height of the hops alone.
  Tween::Jump(t, {0, 0, 0}, 1, 2, 1);
  scene.RunTicks(15);
  EXPECT_NEAR(t.Position().y, 1, kEps);
  scene.RunTicks(15);
  EXPECT_NEAR(t.Position().y, 0, kEps);
  scene.RunTicks(15);
  EXPECT_NEAR(t.Position().y, 1, kEps);
}

TEST_F(TweenShapes, RotateTakesTheShortestTurnAndEndsExactly) {
  t.SetEulerAngles({0, 350, 0});
  Tween::Rotate(t, {0, 30, 0}, 1).SetEase(Ease::Linear);
  scene.RunTicks(30);
  // From 350 to 30 is a turn of 40 degrees, and half of it ends at 370, which reads as 10.
  EXPECT_NEAR(t.EulerAngles().y, 10, 1e-2f);  // through 0, not back through 180
  scene.RunTicks(30);
  EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Euler(0, 30, 0)), 0, 1e-2f);

  // To another object's rotation, given as it is.
  const Quaternion placeholder = Quaternion::Euler(20, 180, 5);
  Tween::Rotate(t, placeholder, 0.25f).SetEase(Ease::OutCirc);
  scene.RunTicks(15);
  EXPECT_NEAR(Quaternion::Angle(t.Rotation(), placeholder), 0, 1e-2f);

  GameObject& child = scene.CreateObject("child", &t);
  // The child hangs below an object that is already turned. The checks read its local rotation,
  // which the parent does not affect.
  Tween::LocalRotate(child.transform(), {0, 0, -90}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  scene.RunTicks(30);
  EXPECT_NEAR(Quaternion::Angle(child.transform().LocalRotation(), Quaternion::Euler(0, 0, -45)), 0, 1e-2f);
  // Two legs of 60 ticks are 120 in all, and 30 have run already.
  scene.RunTicks(90);
  EXPECT_NEAR(Quaternion::Angle(child.transform().LocalRotation(), Quaternion::Identity()), 0, 1e-2f);
}

namespace {
// Builds its own scene for each call, so the random numbers start from the seed and two calls with
// the same seed can be compared entry by entry.
std::vector<Vector3> ShakeTrace(std::uint64_t seed) {
  Scene s(seed);
  Transform& x = s.CreateObject("x").transform();
  x.SetLocalPosition({1, 2, 3});
  Tween::ShakePosition(x, 1, 0.5f).SetEase(Ease::Linear);
  std::vector<Vector3> trace;
  for (int i = 0; i < 60; ++i) {
    s.Tick();
    trace.push_back(x.LocalPosition());
  }
  return trace;
}
}  // namespace

TEST(TweenShake, StaysWithinStrengthFadesReturnsToStartAndRepeatsFromTheSeed) {
  std::vector<Vector3> a = ShakeTrace(11);
  const Vector3 start{1, 2, 3};
  float early = 0, late = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    float off = (a[i] - start).Magnitude();
    // The strength of 0.5 bounds each axis separately, so the longest possible offset is the
    // diagonal, about 0.866.
    EXPECT_LE(off, 0.5f * std::sqrt(3.0f) + kEps);
    if (i < 12) early = std::max(early, off);
    // Entry 59 is the final tick, which is exactly the start position; the window for the late
    // offsets leaves it out.
    if (i >= 48 && i < 59) late = std::max(late, off);
  }
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(late, early);  // fading out
  EXPECT_EQ(a.back(), start);
  EXPECT_EQ(ShakeTrace(11), a);
  EXPECT_NE(ShakeTrace(12), a);
}

TEST_F(TweenShapes, ShakeWithoutFadeKeepsItsStrengthAndUsesOnlyTheAxesGiven) {
  t.SetLocalScale({2, 2, 2});
  Tween::ShakeScale(t, 1, 0.5f, 10, 90, false).SetEase(Ease::Linear);
  // Stops before tick 60 because the last segment leads back to the start. That leaves nine
  // waypoints to check, at ticks 6 to 54.
  for (int i = 1; i < 60; ++i) {
    scene.Tick();
    // 10 segments of 6 ticks: every waypoint sits at full strength.
    if (i % 6 == 0) {
      EXPECT_NEAR((t.LocalScale() - Vector3{2, 2, 2}).Magnitude(), 0.5f, kEps) << i;
    }
  }
  scene.Tick();
  EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));

  t.SetLocalPosition({0, 1, 0});
  // A strength for each axis: with 0 for y and z those two must stay exactly as they were. The
  // reach collected in the loop shows that x did move.
  Tween::ShakePosition(t, 0.5f, Vector3{0.5f, 0, 0});
  float reach = 0;
  for (int i = 0; i < 30; ++i) {
    scene.Tick();
    EXPECT_EQ(t.LocalPosition().y, 1.0f);
    EXPECT_EQ(t.LocalPosition().z, 0.0f);
    reach = std::max(reach, std::fabs(t.LocalPosition().x));
  }
  EXPECT_GT(reach, 0.0f);
}

// Value tweens ----------------------------------------------------------------------------------

TEST_F(TweenShapes, ValueTweensFadeFloatsAndColours) {
  float alpha = 0.0f;
  int fadeDone = 0;
  Tween::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 1, 0.3f)
      .SetEase(Ease::InSine)
      .OnComplete([&] { ++fadeDone; });
  Color tint = Color::Black();
  Tween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 0.5f, 0, 0), 0.5f)
      .SetEase(Ease::Linear);
  // The end is given relative to this start, so {0, 10} leads to {-350, 10}.
  Vector2 anchored{-350, 0};
  Tween::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{0, 10}, 0.5f).SetRelative();
  // The fade lasts 18 ticks and is still running after 15; the other two need 30 and are half way.
  scene.RunTicks(15);
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
  // Linear from black, green is half way to 0.5 and alpha half way down from 1 to 0.
  EXPECT_NEAR(tint.g, 0.25f, kEps);
  EXPECT_NEAR(tint.a, 0.5f, kEps);
  scene.RunTicks(15);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(fadeDone, 1);
  EXPECT_EQ(tint, Color(1, 0.5f, 0, 0));
  EXPECT_EQ(anchored, (Vector2{-350, 10}));
}
