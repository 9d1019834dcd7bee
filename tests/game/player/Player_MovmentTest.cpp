// The player's mover: the input gate, walking at the record's speed along last frame's facing,
// the stand-still flag stations depend on, the sway side, the animation states and gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
// Starts a run without counters and gives the player half a second to come to rest, so the tests
// measure walking and not the settling.
struct MovementTest : ::testing::Test {
  TempDir dir;
  SupplyRun run{dir.path()};
  void SetUp() override {
    run.Start();
    run.scene().RunFor(0.5);  // settle on the floor
  }
  Vector3 Pos() const { return run.player->transform().Position(); }
};
}  // namespace

TEST_F(MovementTest, WalksAtTheRecordSpeedAndStopsAtOnceOnRelease) {
  EXPECT_FALSE(run.mover->Is_moving);
  EXPECT_EQ(run.animator->CurrentStateName(), "Idel");
  EXPECT_NEAR(Pos().y, 10, 0.2);

  // Facing +z at first: one tick turns toward +x, then the walk follows the new facing.
  run.joy->SetAxes(1, 0);
  run.scene().Tick();
  EXPECT_TRUE(run.mover->Is_moving);
  EXPECT_EQ(run.animator->CurrentStateName(), "WalkN");
  // Taken after the turning tick, which still moved along the old +z facing; measured from an
  // earlier point, z would not stay the same.
  const Vector3 turned = Pos();
  run.scene().RunFor(1.0);
  EXPECT_NEAR(Pos().x - turned.x, 90, 1.0) << "90 units per second at the first-run speed";
  EXPECT_NEAR(Pos().z, turned.z, 0.01);

  run.data().PlayerSpeed = 100;  // a speed upgrade shows on the next walking frame
  const Vector3 before = Pos();
  // One tick is a sixtieth of a second: 100 / 60 is about 1.67 units, against 1.5 at the old speed
  // of 90, so the 0.01 tolerance tells them apart.
  run.scene().Tick();
  EXPECT_NEAR(Pos().x - before.x, 100.0 / 60, 0.01);
  EXPECT_FLOAT_EQ(run.mover->Speed, 100);

  run.joy->SetAxes(0, 0);
  run.scene().Tick();
  const Vector3 stopped = Pos();
  run.scene().RunFor(0.5);
  EXPECT_FALSE(run.mover->Is_moving);
  EXPECT_NEAR(Pos().x, stopped.x, 1e-3) << "no deceleration";
  EXPECT_EQ(run.animator->CurrentStateName(), "Idel");
  EXPECT_NEAR(Pos().y, 10, 0.2) << "gravity keeps the player on the floor";
}

TEST_F(MovementTest, ClosedGateHoldsTheStickAndKeepsTheLastFlag) {
  run.joy->SetAxes(0, 1);
  run.scene().Tick();
  ASSERT_TRUE(run.mover->Is_moving);

  run.gm().IS_Game_Start = false;
  // Set after the gate is closed, so the zero Direction below shows that the closed gate clears
  // the stick and does not just ignore it.
  run.joy->SetAxes(0, 1);  // the finger keeps pushing
  const Vector3 held = Pos();
  run.scene().RunFor(0.5);
  EXPECT_EQ(run.joy->Direction(), Vector2());
  EXPECT_TRUE(run.mover->Is_moving) << "the flag keeps its value while the gate is closed";
  EXPECT_NEAR(Vector3::Distance(Pos(), held), 0, 1e-3);

  run.gm().IS_Game_Start = true;
  // The earlier push was cleared, so the first open tick sees a still stick and lowers the flag.
  run.scene().Tick();
  EXPECT_FALSE(run.mover->Is_moving);
}

TEST_F(MovementTest, HorizontalInputAloneSetsTheSwaySide) {
  struct Step {
    float h, v;
    bool left;
  };
  // Order matters, because a step without horizontal input keeps the side of the one before: {0,
  // 1} stays left after -1, and {0, -1} stays right after 0.5.
  const Step steps[] = {{-1, 0, true}, {0, 1, true}, {0.5f, 0.5f, false}, {0, -1, false}, {-0.2f, 0, true}};
  for (const Step& s : steps) {
    run.joy->SetAxes(s.h, s.v);
    run.scene().Tick();
    EXPECT_EQ(run.stack->Is_Left, s.left) << "input " << s.h << ", " << s.v;
  }
}

TEST_F(MovementTest, CarryingPetsAndTheHovercraftPickTheirStates) {
  struct Case {
    bool pets, hover, moving;
    const char* state;
  };
  // The hovercraft outranks walking, and pets pick the variant: moving with pets gives WalkO on
  // foot but Hover_O on the craft, the same state as standing with pets.
  const Case cases[] = {
      {false, false, false, "Idel"}, {true, false, false, "Hover_O"},     {false, false, true, "WalkN"},
      {true, false, true, "WalkO"},  {false, true, true, "Hover_normal"}, {true, true, true, "Hover_O"},
  };
  GameObject& pet = run.scene().CreateObject("pet");
  for (const Case& c : cases) {
    run.stack->Dog_List.clear();
    if (c.pets) run.stack->Dog_List.push_back(&pet);
    run.mover->Is_Speed_Increse = c.hover;
    run.joy->SetAxes(c.moving ? 1.0f : 0.0f, 0);
    run.scene().Tick();
    EXPECT_EQ(run.animator->CurrentStateName(), c.state) << c.pets << c.hover << c.moving;
  }
  run.stack->Dog_List.clear();
}

TEST_F(MovementTest, HovercraftRunsAtOneAndAHalfTimesTheLastWalkingSpeed) {
  run.joy->SetAxes(1, 0);
  // Walking first turns the player to +x and leaves 90 as the mover's last walking speed.
  run.scene().RunFor(0.2);
  run.mover->Is_Speed_Increse = true;
  run.data().PlayerSpeed = 200;  // not read while hovering
  const Vector3 before = Pos();
  run.scene().RunFor(1.0);
  // 1.5 * 90 = 135 in one second; had the new 200 been read, it would be 300.
  EXPECT_NEAR(Pos().x - before.x, 135, 1.0);
}
