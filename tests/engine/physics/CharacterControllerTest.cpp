// The player's controller against walls, corners and floors: it keeps the motion along a surface,
// never ends up inside or beyond a wall at the player's top speed, and reports the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr float kTopSpeedPerTick = 200.0f / 60.0f;

struct ControllerFixture : ::testing::Test {
  Scene scene;
  GameObject& player = scene.CreateObject("player");
  CharacterController* cc = nullptr;

  void SetUp() override {
    player.transform().SetPosition({0, 1, 0});
    cc = &player.AddComponent<CharacterController>();  // radius 0.5, height 2: feet at y = 0
  }
  BoxCollider& Box(Vector3 center, Vector3 size, float yawDeg = 0) {
    GameObject& o = scene.CreateObject("box");
    o.transform().SetPosition(center);
    o.transform().SetEulerAngles({0, yawDeg, 0});
    auto& b = o.AddComponent<BoxCollider>();
    b.SetSize(size);
    return b;
  }
  Vector3 Pos() const { return player.transform().Position(); }
};
}  // namespace

TEST_F(ControllerFixture, SlidesAlongAWallKeepingTheTangentialMotion) {
  Box({0, 1, 5}, {200, 4, 1});  // wall face at z = 4.5
  CollisionFlags f = cc->Move({2, 0, 8});
  EXPECT_TRUE(Any(f, CollisionFlags::Sides));
  EXPECT_NEAR(Pos().x, 2.0f, 1e-3f);
  EXPECT_NEAR(Pos().z, 4.0f, 0.01f);
  EXPECT_LE(Pos().z, 4.0f);
  // Pressing on along the wall: all the tangential part, none of the rest.
  for (int i = 0; i < 30; ++i) cc->Move({1, 0, 1});
  EXPECT_NEAR(Pos().x, 32.0f, 1e-2f);
  EXPECT_LE(Pos().z, 4.0f);
  EXPECT_NEAR(Pos().y, 1.0f, 1e-4f);
}

TEST_F(ControllerFixture, NeverPassesAThinWallAtTopSpeedOrInOneHugeMove) {
  struct Case {
    const char* name;
    float yaw;
    Vector3 step;
  } cases[] = {
      {"head on", 0, {kTopSpeedPerTick, 0, 0}},
      {"diagonal", 0, {kTopSpeedPerTick * 0.7f, 0, kTopSpeedPerTick * 0.7f}},
      {"turned wall", 30, {kTopSpeedPerTick, 0, 0.3f}},
      {"one huge move", 0, {5000, 0, 0}},
  };
  for (const Case& c : cases) {
    Scene s;
    GameObject& p = s.CreateObject("player");
    p.transform().SetPosition({0, 1, 0});
    auto& controller = p.AddComponent<CharacterController>();
    GameObject& wall = s.CreateObject("wall");
    wall.transform().SetPosition({10, 1, 0});
    wall.transform().SetEulerAngles({0, c.yaw, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 4, 5000});
    Vector3 n = wall.transform().Right();  // wall normal; its near face is 0.5 before the centre
    for (int tick = 0; tick < 240; ++tick) {
      controller.Move(c.step);
      s.Tick();
      float ahead = Vector3::Dot(p.transform().Position() - wall.transform().Position(), n);
      ASSERT_LE(ahead, -0.5f - 0.5f + 1e-3f) << c.name << " tick " << tick;
    }
  }
}

TEST_F(ControllerFixture, StopsInACornerWithoutSlippingThrough) {
  Box({0, 1, 5}, {40, 4, 1});  // face z = 4.5
  Box({5, 1, 0}, {1, 4, 40});  // face x = 4.5
  for (int i = 0; i < 60; ++i) cc->Move({kTopSpeedPerTick, 0, kTopSpeedPerTick * 0.6f});
  EXPECT_NEAR(Pos().x, 4.0f, 0.02f);
  EXPECT_NEAR(Pos().z, 4.0f, 0.02f);
  EXPECT_LE(Pos().x, 4.0f);
  EXPECT_LE(Pos().z, 4.0f);
}

TEST_F(ControllerFixture, LandsOnTheFloorAndReportsGroundedWithinTheSkin) {
  Box({0, -0.5f, 0}, {100, 1, 100});  // floor top at y = 0
  player.transform().SetPosition({0, 3, 0});
  cc->Move({0, 0.5f, 0});
  EXPECT_FALSE(cc->isGrounded()) << "nothing below within the skin";
  cc->Move({0, -50, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Pos().y, 1.0f, 0.01f);
  EXPECT_GE(Pos().y, 1.0f);
  // The game's gravity keeps growing while grounded: even a huge push stays on the floor.
  cc->Move({0, -100000, 0});
  EXPECT_GE(Pos().y, 1.0f);
  // Walking sideways on the floor still counts as grounded (floor within the skin).
  cc->Move({3, 0, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Pos().x, 3.0f, 1e-3f);
  // Off the edge nothing is below.
  player.transform().SetPosition({200, 1.02f, 0});
  cc->Move({1, 0, 0});
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerFixture, GravityIntoWhatItStandsOnKeepsItGroundedWhereItIs) {
  // Each tick's gravity pushes a standing player straight into its floor: it must stay put and
  // grounded, tick after tick, whatever it stands on, and walking off afterwards still works.
  struct Case {
    const char* what;
    Vector3 center, size;
    float yaw;
    bool wallBeside;
    bool groundedAfterWalk;  // after three units toward -x
  };
  const Case cases[] = {
      {"flat floor", {0, -0.5f, 0}, {100, 1, 100}, 0, false, true},
      {"floor turned about y", {0, -0.5f, 0}, {100, 1, 100}, 30, false, true},
      {"narrow beam under the feet", {0, -0.5f, 0}, {0.6f, 1, 100}, 0, false, false},
      {"floor with a wall touching the side", {0, -0.5f, 0}, {100, 1, 100}, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    GameObject& p = s.CreateObject("player");
    p.transform().SetPosition({0, 1.2f, 0});
    auto& ctl = p.AddComponent<CharacterController>();
    auto solid = [&s](Vector3 at, Vector3 size, float yaw) {
      GameObject& o = s.CreateObject("solid");
      o.transform().SetPosition(at);
      o.transform().SetEulerAngles({0, yaw, 0});
      o.AddComponent<BoxCollider>().SetSize(size);
    };
    solid(c.center, c.size, c.yaw);
    if (c.wallBeside) solid({1.0f, 1, 0}, {1, 4, 4}, 0);  // its face at x = 0.5, the capsule's side
    ctl.Move({0, -5, 0});
    ASSERT_TRUE(ctl.isGrounded());
    const Vector3 rest = p.transform().Position();
    for (int tick = 0; tick < 3; ++tick) {
      ctl.Move({0, -0.3f * static_cast<float>(tick + 1), 0});
      EXPECT_TRUE(ctl.isGrounded()) << "tick " << tick;
      EXPECT_EQ(p.transform().Position().x, rest.x);
      EXPECT_EQ(p.transform().Position().y, rest.y);
      EXPECT_EQ(p.transform().Position().z, rest.z);
    }
    ctl.Move({-3, 0, 0});
    EXPECT_NEAR(p.transform().Position().x, -3.0f, 1e-3f) << "walks on";
    EXPECT_EQ(ctl.isGrounded(), c.groundedAfterWalk);
  }
}

TEST_F(ControllerFixture, IgnoresTinyMovesTriggersAndItsOwnStack) {
  auto& trigger = Box({2, 1, 0}, {1, 4, 4});
  trigger.SetIsTrigger(true);
  GameObject& carried = scene.CreateObject("carried", &player.transform());
  carried.transform().SetLocalPosition({1, 0, 0});
  carried.AddComponent<BoxCollider>().SetSize({1, 1, 1});  // overlaps the capsule's path
  cc->Move({0.0005f, 0, 0});
  EXPECT_EQ(Pos().x, 0.0f);
  cc->Move({4, 0, 0});
  EXPECT_NEAR(Pos().x, 4.0f, 1e-4f);
}

TEST_F(ControllerFixture, ColliderSwitchedOnAroundThePlayerPushesItOut) {
  auto& box = Box({0.8f, 1, 0}, {1, 4, 4});  // face at x = 0.3, the capsule reaches 0.5
  (void)box;
  cc->Move({0, 0, 1});
  EXPECT_LE(Pos().x, 0.3f - 0.5f + 1e-3f);
  EXPECT_NEAR(Pos().z, 1.0f, 1e-3f);
}

TEST_F(ControllerFixture, MoveOnADisabledControllerDoesNothingAndSaysSo) {
  LogCapture capture(LogLevel::Warning);
  cc->SetEnabled(false);
  cc->Move({3, 0, 0});
  EXPECT_EQ(Pos().x, 0.0f);
  EXPECT_TRUE(capture.Contains("Move on 'player'"));
}

TEST(ControllerRoom, WalkingAClosedRoomWithTheGamesGravityNeverEntersAWall) {
  // The player's own gravity: grounded lowers the fall speed by 2 more every tick, so the push
  // into the floor grows without end while the player runs into walls and corners at top speed.
  // One wall is turned to make an acute and an obtuse corner.
  for (float turn : {0.0f, 15.0f, -35.0f}) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << "turn " << turn << " seed " << seed);
      Scene scene(seed);
      auto box = [&](Vector3 c, Vector3 size, float yaw) {
        GameObject& o = scene.CreateObject("wall");
        o.transform().SetPosition(c);
        o.transform().SetEulerAngles({0, yaw, 0});
        o.AddComponent<BoxCollider>().SetSize(size);
      };
      box({0, -0.5f, 0}, {60, 1, 60}, 0);
      box({0, 2, 10.5f}, {40, 6, 1}, 0);
      box({0, 2, -10.5f}, {40, 6, 1}, 0);
      box({10.5f, 2, 0}, {1, 6, 22}, 0);
      box({-10.5f, 2, 0}, {1, 6, 40}, turn);
      GameObject& player = scene.CreateObject("player");
      player.transform().SetPosition({0, 1, 0});
      auto& cc = player.AddComponent<CharacterController>();
      PhysicsWorld& world = scene.System<PhysicsWorld>();
      Random& rnd = scene.random();
      float fall = 0;
      Vector3 dir{};
      for (int tick = 0; tick < 900; ++tick) {
        if (tick % 15 == 0) {
          float a = rnd.Range(0.0f, 2 * kPi);
          dir = {std::cos(a), 0, std::sin(a)};
        }
        if (cc.isGrounded() && fall < 0) fall -= 2;
        fall += -9.5f * kTickSeconds;
        cc.Move({0, fall * kTickSeconds, 0});
        cc.Move(dir * kTopSpeedPerTick);
        scene.Tick();
        // A hair thinner than the controller must touch nothing: any overlap is a penetration.
        Vector3 p = player.transform().Position();
        auto inside = world.OverlapCapsule(p - Vector3{0, 0.5f, 0}, p + Vector3{0, 0.5f, 0}, 0.497f);
        inside.erase(std::remove(inside.begin(), inside.end(), &cc), inside.end());
        ASSERT_TRUE(inside.empty()) << "tick " << tick << " at " << p.x << "," << p.y << "," << p.z;
        ASSERT_LT(std::fabs(p.x) + std::fabs(p.z), 30.0f) << "escaped at tick " << tick;
      }
      EXPECT_LT(fall, -500.0f) << "the push really grew";
    }
  }
}
