// Overlap and ray queries: the player's ground test (a capsule against a layer mask), which
// colliders a query sees, and rotated boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {
// Builds one small scene of four colliders for each test and checks which of them capsule, sphere,
// box and ray queries report. Queries go through the scene's PhysicsWorld, mostly narrowed by a
// layer mask. Tests change the scene through its objects, then query straight away or after a tick
// or sync, because moved transforms reach the queries only then. Positions and sizes are picked so
// that expected hits and misses lie a little to either side of a surface.
constexpr int kDefault = 0, kGround = 8, kStation = 9, kWall = 3;

struct QueryFixture : ::testing::Test {
  Scene scene;
  // Must stay declared after scene: members initialise in declaration order, and this reference is
  // fetched from it.
  PhysicsWorld& world = scene.System<PhysicsWorld>();

  // Places the object before the caller adds a collider, so tests can query the starting layout
  // without a tick.
  GameObject& Make(const char* name, int layer, Vector3 at) {
    GameObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    return o;
  }
  void SetUp() override {
    // One unit thick and centred at y = -0.5, so the walkable top lies exactly at y = 0.
    Make("floor", kGround, {0, -0.5f, 0}).AddComponent<BoxCollider>().SetSize({400, 1, 400});
    auto& zone = Make("zone", kStation, {10, 1, 0}).AddComponent<BoxCollider>();
    zone.SetSize({2, 2, 2});
    zone.SetIsTrigger(true);
    Make("ball", kDefault, {0, 2, 10}).AddComponent<SphereCollider>().SetRadius(1);
    auto& pillar = Make("pillar", kWall, {-10, 2, 0}).AddComponent<CapsuleCollider>();
    pillar.SetRadius(1);
    pillar.SetHeight(4);
  }
  // Keeps order and duplicates, so comparing the result also checks that a collider is reported
  // once and that floor, created first, comes before zone.
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  }
};
}  // namespace

TEST_F(QueryFixture, CapsuleChecksHonourLayersAndTriggers) {
  using Names_ = std::vector<std::string>;
  // a and b are the centres of the capsule's end spheres, so its surface reaches radius beyond
  // them. Standing: 0.1 - 0.2 = -0.1, below the floor's top at 0; jumping: 0.3 - 0.2 = 0.1, clear
  // of it. Against the ball the radii add up to 2, so a centre 1.9 away touches and one 2.1 away
  // does not.
  struct Case {
    const char* name;
    Vector3 a, b;
    float radius;
    LayerMask mask;
    bool includeTriggers;
    Names_ expected;
  } cases[] = {
      // The player's ground test: feet point to body centre, radius 0.2, ground layers only.
      {"standing on the floor", {0, 0.1f, 0}, {0, 1, 0}, 0.2f, LayerMask::Layer(kGround), true, {"floor"}},
      {"jumping above it", {0, 0.3f, 0}, {0, 1, 0}, 0.2f, LayerMask::Layer(kGround), true, {}},
      {"floor not in the mask", {0, 0.1f, 0}, {0, 1, 0}, 0.2f, LayerMask::Layer(kWall), true, {}},
      {"empty mask", {0, 0.1f, 0}, {0, 1, 0}, 0.2f, LayerMask::Nothing(), true, {}},
      {"in a trigger zone", {10, 0.1f, 0}, {10, 1.5f, 0}, 0.2f, LayerMask::Layer(kStation), true, {"zone"}},
      {"triggers left out", {10, 0.1f, 0}, {10, 1.5f, 0}, 0.2f, LayerMask::Layer(kStation), false, {}},
      {"everything at the zone",
       {10, 0.1f, 0},
       {10, 1.5f, 0},
       0.2f,
       LayerMask::Everything(),
       true,
       {"floor", "zone"}},
      {"two layers",
       {10, 0.1f, 0},
       {10, 1.5f, 0},
       0.2f,
       LayerMask::Layer(kGround) | LayerMask::Layer(kStation),
       false,
       {"floor"}},
      {"touching the ball's side", {1.9f, 2, 10}, {3, 2, 10}, 1.0f, LayerMask::Everything(), true, {"ball"}},
      {"just clear of the ball", {2.1f, 2, 10}, {3, 2, 10}, 1.0f, LayerMask::Everything(), true, {}},
      {"lying across the pillar", {-14, 3, 0}, {-6, 3, 0}, 0.1f, LayerMask::Layer(kWall), true, {"pillar"}},
      {"above the pillar's cap", {-14, 5.2f, 0}, {-6, 5.2f, 0}, 0.1f, LayerMask::Layer(kWall), true, {}},
  };
  // Tiny cells push colliders into the oversize list and queries into the scan-everything path;
  // huge cells put everything in one cell. The answers must not change.
  for (float cell : {PhysicsWorld::kDefaultCellSize, 0.25f, 5000.0f}) {
    // The colliders already exist here, so a new cell size has to keep them findable.
    world.SetCellSize(cell);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", cell " << cell);
      EXPECT_EQ(Names(world.OverlapCapsule(c.a, c.b, c.radius, c.mask, c.includeTriggers)), c.expected);
      EXPECT_EQ(world.CheckCapsule(c.a, c.b, c.radius, c.mask, c.includeTriggers), !c.expected.empty());
      // The static call is given no world, so it agrees only if it reaches this fixture's scene.
      EXPECT_EQ(Physics::CheckCapsule(c.a, c.b, c.radius, c.mask, c.includeTriggers), !c.expected.empty());
    }
  }
}

// Switching a collider or its object off or on shows in the very next query, with no tick between,
// unlike a move. The trigger flag is left at its default, which must include triggers for the zone
// to be found at all.
TEST_F(QueryFixture, DisabledCollidersAndInactiveObjectsAreNotFound) {
  GameObject& zone = *scene.Find("zone");
  Vector3 a{10, 0.5f, 0}, b{10, 1.5f, 0};
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(world.CheckCapsule(a, b, 0.2f, LayerMask::Layer(kStation)));
  // Switched back on and found again, so the last miss can only come from the inactive object.
  zone.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(world.CheckCapsule(a, b, 0.2f, LayerMask::Layer(kStation)));
  zone.SetActive(false);
  EXPECT_FALSE(world.CheckCapsule(a, b, 0.2f, LayerMask::Layer(kStation)));
}

// The ball's transform moves at once, but queries keep finding it at the old place until a tick or
// SyncTransforms carries the move over.
TEST_F(QueryFixture, QueriesSeeTheLastStepUntilSynced) {
  GameObject& ball = *scene.Find("ball");
  ball.transform().SetPosition({50, 1, 50});
  EXPECT_EQ(Names(world.OverlapSphere({0, 2, 10}, 0.5f)), std::vector<std::string>{"ball"});
  scene.Tick();
  EXPECT_TRUE(world.OverlapSphere({0, 2, 10}, 0.5f).empty());
  ball.transform().SetPosition({0, 2, 10});
  world.SyncTransforms();
  EXPECT_EQ(Names(world.OverlapSphere({0, 2, 10}, 0.5f)), std::vector<std::string>{"ball"});
}

TEST_F(QueryFixture, RotatedBoxesAreOrientedNotAxisAligned) {
  GameObject& o = Make("diamond", kWall, {0, 20, 0});
  o.transform().SetEulerAngles({0, 45, 0});
  o.AddComponent<BoxCollider>().SetSize({2, 2, 2});  // corners now at x = +-1.414 on the z = 0 line
  // The turned faces lie 1 from the centre along the diagonals. (0.9, 0.9) is 1.27 out and misses,
  // though an unrotated box would contain it; (0.6, 0.6) is 0.85 out and hits. x = 1.3 hits only
  // because the corner reaches 1.414.
  struct Case {
    Vector3 at;
    bool hit;
  } cases[] = {
      {{1.3f, 20, 0}, true}, {{0.9f, 20, 0.9f}, false}, {{0.6f, 20, 0.6f}, true}, {{1.5f, 20, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(world.CheckSphere(c.at, 0.05f, LayerMask::Layer(kWall)), c.hit) << c.at.x << "," << c.at.z;
  // Box against box: an axis-aligned probe reaching into the corner of the turned one.
  EXPECT_EQ(Names(world.OverlapBox({2.3f, 20, 0}, {1, 1, 1}, Quaternion(), LayerMask::Layer(kWall))),
            std::vector<std::string>{"diamond"});
  // The size argument is half extents: the probe's near face is at 2.5 - 1 = 1.5, past the corner
  // at 1.414, while the probe at 2.3 reaches 1.3.
  EXPECT_TRUE(world.OverlapBox({2.5f, 20, 0}, {1, 1, 1}, Quaternion(), LayerMask::Layer(kWall)).empty());
}

TEST_F(QueryFixture, RaycastFindsTheNearestSurfaceInTheMask) {
  RaycastHit hit;
  // The ball's centre is 10 away and its radius 1, so the near surface is at 9 and its normal
  // faces back along the ray.
  ASSERT_TRUE(world.Raycast({0, 2, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->gameObject().name(), "ball");
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(world.Raycast({0, 2, 0}, {0, 0, 1}, hit, 8.5f)) << "beyond maxDistance";
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "floor");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit, 100, LayerMask::Layer(kWall)));
  // With triggers the zone's face at x = 11 would be hit first, at 9. Without them the ray runs on
  // to the pillar's near side at x = -9, which is 29 from x = 20.
  ASSERT_TRUE(world.Raycast({20, 1, 0}, {-1, 0, 0}, hit, 100, LayerMask::Everything(), false));
  EXPECT_EQ(hit.collider->gameObject().name(), "pillar") << "the trigger zone on the way is skipped";
  EXPECT_NEAR(hit.distance, 29.0f, 1e-3f);
  EXPECT_FALSE(world.Raycast({0, -0.5f, 0}, {1, 0, 0}, hit, 5, LayerMask::Layer(kGround)))
      << "a ray starting inside a collider does not hit it";
}

TEST_F(QueryFixture, StepFollowsParentsReparentingAndScaleAtAnyDepth) {
  // Shallow chains are checked link by link; deep ones are re-read every step. Both must follow.
  for (int depth : {1, 7}) {
    SCOPED_TRACE(depth);
    // Objects from the first pass stay in the scene, so each depth gets its own height (70 and
    // 190) to keep their spheres out of each other's probes.
    float y = 50.0f + 20.0f * depth;
    GameObject* parent = &Make("root", kWall, {0, y, 0});
    // Bound before the loop moves parent down the chain, so the top can still be moved later.
    GameObject& root = *parent;
    GameObject* mid = nullptr;
    for (int i = 0; i < depth; ++i) {
      parent = &scene.CreateObject("link", &parent->transform());
      // Keeps the first link under the root; at depth 7 its scale must pass through six more links
      // to reach the tip.
      if (!mid) mid = parent;
    }
    GameObject& tip = scene.CreateObject("tip", &parent->transform());
    tip.SetLayer(kWall);
    tip.AddComponent<SphereCollider>().SetRadius(1);
    auto seen = [&](float x) { return world.CheckSphere({x, y, 0}, 0.1f, LayerMask::Layer(kWall)); };
    EXPECT_TRUE(seen(0));

    root.transform().SetPosition({100, y, 0});
    scene.Tick();
    EXPECT_FALSE(seen(0));
    EXPECT_TRUE(seen(100));

    mid->transform().SetLocalScale({3, 3, 3});  // radius 3 now
    scene.Tick();
    // The probe reaches in to 102.4: inside the scaled sphere, which ends at 103, but outside the
    // unscaled one, which ends at 101.
    EXPECT_TRUE(seen(102.5f));

    GameObject& other = Make("other", kDefault, {-100, y, 0});
    // Passing false keeps the local pose, so the tip jumps to its new parent at x = -100 instead
    // of staying at 100.
    tip.transform().SetParent(&other.transform(), false);
    scene.Tick();
    EXPECT_FALSE(seen(100));
    EXPECT_TRUE(seen(-100));
  }
}
