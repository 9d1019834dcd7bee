// Navigation agents as the game uses them: a destination gives a path and a distance at once, agents
// walk around obstacles, brake at the stopping distance, halt and resume, teleport, lose their path
// with their object, and always reach a point even when another agent stands on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWorld.h"

namespace {

float Flat(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

/// A 200 x 200 floor centred on the origin with a wall across the middle (x in [-5, 5], z in
/// [-60, 60]) and a separate 40 x 40 island far to the east, baked for a radius of 5.
class NavFixture : public ::testing::Test {
 protected:
  NavFixture() : world(scene.System<NavWorld>()) {
    NavBuildSettings settings;
    settings.agentRadius = 5;
    world.SetBuildSettings(settings);
    world.AddFloor({{0, 0, 0}, {200, 0, 200}});
    world.AddObstacle({{0, 5, 0}, {10, 10, 120}});
    world.AddFloor({{400, 0, 0}, {40, 0, 40}});
  }

  NavAgent& MakeAgent(const char* name, Vector3 at, float speed = 45) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    NavAgent& a = go.AddComponent<NavAgent>();
    a.speed = speed;
    return a;
  }

  /// Ticks until every agent has remaining <= stopping distance, at most `seconds`; returns ticks.
  int RunUntilArrived(const std::vector<NavAgent*>& agents, double seconds) {
    const int limit = static_cast<int>(seconds * 60);
    for (int t = 1; t <= limit; ++t) {
      scene.Tick();
      bool all = true;
      for (NavAgent* a : agents) all = all && a->hasPath() && a->remainingDistance() <= a->stoppingDistance;
      if (all) return t;
    }
    return -1;
  }

  Scene scene;
  NavWorld& world;
};

TEST_F(NavFixture, WalksAroundTheWallAndBrakesAtTheStoppingDistance) {
  NavAgent& a = MakeAgent("pet", {-50, 0, 0});
  a.stoppingDistance = 3;
  const Vector3 goal{50, 0, 0};
  ASSERT_TRUE(a.SetDestination(goal));

  // Valid before any tick: the route bends round the wall, so it is longer than the straight line.
  const float start = a.remainingDistance();
  EXPECT_TRUE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_GT(start, 100.0f + 20.0f);
  EXPECT_LT(start, 300.0f);

  float last = start;
  bool sawInsideWall = false;
  for (int t = 0; t < 600 && a.remainingDistance() > a.stoppingDistance; ++t) {
    scene.Tick();
    const Vector3 p = a.transform().Position();
    sawInsideWall = sawInsideWall || (std::fabs(p.x) < 5 && std::fabs(p.z) < 60);
    EXPECT_LE(a.remainingDistance(), last + 0.5f) << "tick " << t;
    last = a.remainingDistance();
  }
  EXPECT_FALSE(sawInsideWall);
  EXPECT_LE(a.remainingDistance(), a.stoppingDistance);
  EXPECT_NEAR(Flat(a.transform().Position(), goal), a.stoppingDistance, 0.5f);
  EXPECT_NEAR(a.transform().Position().y, 0.0f, 0.01f);

  // Arrived: it stands still, keeps its path, and stays out of everyone's way.
  const Vector3 there = a.transform().Position();
  scene.RunFor(0.5);
  EXPECT_EQ(a.velocity(), Vector3{});
  EXPECT_TRUE(a.hasPath());
  EXPECT_LT(Flat(a.transform().Position(), there), 1e-3f);
  EXPECT_EQ(world.crowdAgentCount(), 0);
}

TEST_F(NavFixture, TurnsTheObjectTowardItsTravelDirection) {
  NavAgent& a = MakeAgent("owner", {-20, 0, 20});
  a.angularSpeed = 360;
  ASSERT_TRUE(a.SetDestination({-90, 0, 20}));  // due -x: yaw 270
  scene.RunFor(0.4);
  EXPECT_NEAR(a.transform().EulerAngles().y, 270.0f, 2.0f);
  EXPECT_LT(a.velocity().x, -10.0f);
  const Vector3 p = a.transform().Position();
  ASSERT_TRUE(a.SetDestination({p.x, 0, 90}));  // due +z: yaw 0, a quarter turn to the right
  scene.Tick();
  // Limited by the angular speed: 6 degrees in one tick.
  EXPECT_NEAR(a.transform().EulerAngles().y, 276.0f, 0.5f);
  scene.RunFor(0.3);
  const float y = a.transform().EulerAngles().y;
  EXPECT_LT(std::min(y, 360.0f - y), 2.0f) << y;
}

TEST_F(NavFixture, DestinationOffTheMeshSnapsToTheNearestPoint) {
  NavAgent& a = MakeAgent("pet", {60, 0, 20});
  ASSERT_TRUE(a.SetDestination({160, 30, 20}));  // beyond the east edge of the big floor
  const Vector3 d = a.destination();
  // The mesh ends one bake radius (5) inside the floor edge at x = 100.
  EXPECT_NEAR(d.x, 95.0f, 1.0f);
  EXPECT_NEAR(d.z, 20.0f, 1.0f);
  EXPECT_NEAR(a.remainingDistance(), 35.0f, 1.0f);
  EXPECT_GT(RunUntilArrived({&a}, 3), 0);
  EXPECT_LT(Flat(a.transform().Position(), d), 0.05f);
}

TEST_F(NavFixture, UnreachableDestinationLeavesTheAgentWhereItIsAndLogsOnce) {
  NavAgent& a = MakeAgent("owner", {-50, 0, 50});
  const Vector3 start = a.transform().Position();
  LogCapture log(LogLevel::Warning);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(a.SetDestination({400, 0, 0}));  // the island
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    scene.RunFor(0.2);
  }
  EXPECT_EQ(log.Count("no way to"), 1) << log.Text();
  EXPECT_LT(Flat(a.transform().Position(), start), 1e-3f);
  EXPECT_EQ(a.velocity(), Vector3{});

  // A reachable destination afterwards works, and a later failure is reported again.
  EXPECT_TRUE(a.SetDestination({-50, 0, 80}));
  EXPECT_FALSE(a.SetDestination({410, 0, 10}));
  EXPECT_EQ(log.Count("no way to"), 2);
}

TEST_F(NavFixture, IsStoppedHaltsAtOnceKeepsThePathAndResumes) {
  NavAgent& a = MakeAgent("owner", {-90, 0, 80});
  ASSERT_TRUE(a.SetDestination({90, 0, 80}));
  scene.RunFor(0.5);
  ASSERT_GT(a.velocity().Magnitude(), 10.0f);

  a.isStopped = true;
  EXPECT_EQ(a.velocity(), Vector3{});  // at once, not after braking
  const Vector3 held = a.transform().Position();
  const float left = a.remainingDistance();
  scene.RunFor(1.0);
  EXPECT_LT(Flat(a.transform().Position(), held), 1e-3f);
  EXPECT_TRUE(a.hasPath());
  EXPECT_NEAR(a.remainingDistance(), left, 1e-3f);
  EXPECT_EQ(a.velocity(), Vector3{});

  a.isStopped = false;
  scene.Tick();
  EXPECT_GT(a.velocity().Magnitude(), 0.0f);
  EXPECT_GT(RunUntilArrived({&a}, 6), 0);
}

TEST_F(NavFixture, WarpTeleportsOntoTheMeshAndDropsThePath) {
  NavAgent& a = MakeAgent("pet", {-50, 0, -50});
  ASSERT_TRUE(a.SetDestination({50, 0, -80}));
  scene.RunFor(0.3);
  ASSERT_TRUE(a.Warp({30, 7, 30}));
  EXPECT_LT(Flat(a.transform().Position(), {30, 0, 30}), 1e-3f);
  EXPECT_NEAR(a.transform().Position().y, 0.0f, 0.01f);
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  scene.RunFor(0.3);
  EXPECT_LT(Flat(a.transform().Position(), {30, 0, 30}), 1e-3f);
  EXPECT_EQ(a.velocity(), Vector3{});

  // Into the wall: lands on its nearest edge instead.
  ASSERT_TRUE(a.Warp({1, 0, 0}));
  EXPECT_GE(std::fabs(a.transform().Position().x), 9.0f);
}

TEST_F(NavFixture, DeactivationClearsThePathAndReactivationSitsOnTheMesh) {
  NavAgent& a = MakeAgent("owner", {-90, 0, -90});
  ASSERT_TRUE(a.SetDestination({90, 0, -90}));
  scene.RunFor(0.5);
  ASSERT_EQ(world.crowdAgentCount(), 1);

  a.gameObject().SetActive(false);
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  EXPECT_EQ(world.crowdAgentCount(), 0);

  // Parked far away while inactive, as pooled objects are; back on the mesh when it returns.
  a.transform().SetPosition({-5555, 5555, 55555});
  scene.RunFor(0.2);
  a.gameObject().SetActive(true);
  scene.Tick();
  const Vector3 p = a.transform().Position();
  EXPECT_LT(std::fabs(p.x), 100.0f);
  EXPECT_LT(std::fabs(p.z), 100.0f);
  EXPECT_FALSE(a.hasPath());

  // Disabling just the component does the same.
  ASSERT_TRUE(a.SetDestination({0, 0, 90}));
  scene.Tick();
  a.SetEnabled(false);
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.velocity(), Vector3{});
  EXPECT_EQ(world.crowdAgentCount(), 0);
  a.SetEnabled(true);
  EXPECT_FALSE(a.hasPath());
  EXPECT_TRUE(a.SetDestination({0, 0, 90}));
}

TEST_F(NavFixture, SetDestinationOnAnInactiveAgentFails) {
  NavAgent& a = MakeAgent("pet", {20, 0, 20});
  a.SetEnabled(false);
  LogCapture log(LogLevel::Warning);
  EXPECT_FALSE(a.SetDestination({40, 0, 40}));
  EXPECT_FALSE(a.SetDestination({40, 0, 40}));
  EXPECT_EQ(log.Lines(), 1);
  EXPECT_FALSE(a.hasPath());
}

TEST_F(NavFixture, AgentsReachAPointAnotherAgentStandsOn) {
  const Vector3 bed{40, 0, 40};
  NavAgent& first = MakeAgent("pet", {40, 0, -40});
  ASSERT_TRUE(first.SetDestination(bed));
  ASSERT_GT(RunUntilArrived({&first}, 3), 0);
  EXPECT_LT(Flat(first.transform().Position(), bed), 0.05f);

  // A newcomer walks onto it, and the one already there is not pushed off.
  NavAgent& second = MakeAgent("owner", {90, 0, 90});
  ASSERT_TRUE(second.SetDestination(bed));
  ASSERT_GT(RunUntilArrived({&second}, 3), 0);
  EXPECT_LT(Flat(second.transform().Position(), bed), 0.05f);
  EXPECT_LT(Flat(first.transform().Position(), bed), 0.05f);
}

TEST_F(NavFixture, AgentsSentToOnePointTogetherAllArrive) {
  struct Case {
    int agents;
    float stopping;
  };
  for (Case c : {Case{2, 0.0f}, Case{2, 0.5f}, Case{8, 0.0f}}) {
    Scene s;
    NavWorld& w = s.System<NavWorld>();
    w.AddFloor({{0, 0, 0}, {200, 0, 200}});
    const Vector3 queuePoint{0, 0, 0};
    std::vector<NavAgent*> agents;
    for (int i = 0; i < c.agents; ++i) {
      const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(c.agents);
      GameObject& go = s.CreateObject("agent");
      go.transform().SetPosition({60 * std::cos(angle), 0, 60 * std::sin(angle)});
      NavAgent& a = go.AddComponent<NavAgent>();
      a.speed = 45;
      a.stoppingDistance = c.stopping;
      ASSERT_TRUE(a.SetDestination(queuePoint));
      agents.push_back(&a);
    }
    // Head-on, straight through each other's paths: 60 units at 45 units/s is 1.3 s alone.
    bool all = false;
    for (int t = 0; t < 240 && !all; ++t) {
      s.Tick();
      all = true;
      for (NavAgent* a : agents) all = all && a->remainingDistance() <= a->stoppingDistance;
    }
    EXPECT_TRUE(all) << c.agents << " agents, stopping " << c.stopping;
    for (NavAgent* a : agents)
      EXPECT_LE(Flat(a->transform().Position(), queuePoint), c.stopping + 0.05f) << c.agents << " agents";
  }
}

TEST_F(NavFixture, AgentsMeetingHeadOnGetPastEachOther) {
  // Exactly on one line, facing each other: separation alone pushes straight back, so a stand-off
  // has to be broken by the agents themselves.
  NavAgent& a = MakeAgent("a", {-90, 0, 80});
  NavAgent& b = MakeAgent("b", {90, 0, 80});
  ASSERT_TRUE(a.SetDestination({90, 0, 80}));
  ASSERT_TRUE(b.SetDestination({-90, 0, 80}));
  EXPECT_GT(RunUntilArrived({&a, &b}, 8), 0);  // 180 units at 45 units/s is 4 s unhindered
}

TEST_F(NavFixture, WalkingAgentsKeepApart) {
  // Two agents walk the same line in the same direction, one just behind the other: the crowd keeps
  // them from overlapping on the way (they only meet at the end, where both may stand).
  NavAgent& a = MakeAgent("a", {-90, 0, 80});
  NavAgent& b = MakeAgent("b", {-84, 0, 80});
  a.speed = 40;
  b.speed = 30;
  ASSERT_TRUE(a.SetDestination({90, 0, 80}));
  ASSERT_TRUE(b.SetDestination({90, 0, 80}));
  float closest = 1e9f;
  for (int t = 0; t < 120; ++t) {
    scene.Tick();
    if (a.remainingDistance() > 30 && b.remainingDistance() > 30)
      closest = std::min(closest, Flat(a.transform().Position(), b.transform().Position()));
  }
  EXPECT_GT(closest, 6.0f);
}

TEST_F(NavFixture, DestinationSetEveryFrameFollowsAMovingTarget) {
  // A pet following its owner: the destination is set again every frame as the owner walks on.
  NavAgent& pet = MakeAgent("pet", {-90, 0, 70});
  pet.stoppingDistance = 5;
  Vector3 owner{-60, 0, 70};
  for (int t = 0; t < 180; ++t) {
    owner.x = std::min(owner.x + 0.5f, 60.0f);  // 30 units/s, slower than the pet
    ASSERT_TRUE(pet.SetDestination(owner));
    EXPECT_NEAR(pet.destination().x, owner.x, 0.01f);
    scene.Tick();
  }
  // Trailing by its braking distance at the owner's pace.
  EXPECT_LE(pet.remainingDistance(), pet.stoppingDistance + 1.5f);
  EXPECT_GT(pet.velocity().x, 25.0f);

  // The owner stands still: the pet arrives and then stays still while the call repeats.
  for (int t = 0; t < 30; ++t) {
    ASSERT_TRUE(pet.SetDestination(owner));
    scene.Tick();
  }
  EXPECT_LE(pet.remainingDistance(), pet.stoppingDistance + 0.01f);
  EXPECT_NEAR(Flat(pet.transform().Position(), owner), 5.0f, 0.05f);
  for (int t = 0; t < 30; ++t) {
    ASSERT_TRUE(pet.SetDestination(owner));
    scene.Tick();
    EXPECT_EQ(pet.velocity(), Vector3{});
  }
  // Around the wall's end the slide cannot follow: a full search takes over.
  ASSERT_TRUE(pet.SetDestination({60, 0, 50}));
  EXPECT_GT(RunUntilArrived({&pet}, 3), 0);
}

TEST_F(NavFixture, ObstacleTurnedOnLaterMakesTheMeshBakeAgain) {
  NavAgent& a = MakeAgent("pet", {-80, 0, 80});
  ASSERT_TRUE(a.SetDestination({80, 0, 80}));
  const float open = a.remainingDistance();
  EXPECT_NEAR(open, 160.0f, 1.0f);

  GameObject& crate = scene.CreateObject("crate");
  crate.transform().SetPosition({0, 0, 80});
  crate.transform().SetEulerAngles({0, 45, 0});
  crate.AddComponent<NavObstacle>(Vector3{0, 5, 0}, Vector3{20, 10, 20});
  scene.Tick();  // bakes again; the agent keeps its destination and goes round the crate
  EXPECT_TRUE(a.hasPath());
  EXPECT_GT(a.remainingDistance() + 45.0f / 60.0f, open + 1.0f);
  std::vector<Vector3> route;
  ASSERT_TRUE(world.FindPath({-80, 0, 80}, {80, 0, 80}, route));
  EXPECT_GT(route.size(), 2u);

  // Taken away again (sold, hidden): the straight way opens at the next bake.
  crate.SetActive(false);
  scene.Tick();
  EXPECT_TRUE(a.hasPath());
  EXPECT_LT(a.remainingDistance(), open);
  ASSERT_TRUE(world.FindPath({-80, 0, 80}, {80, 0, 80}, route));
  EXPECT_EQ(route.size(), 2u);
}

// The distance left is read again from the first corner on while the path beyond it stays the
// same; it must agree to the bit with a corner search along the whole path, or arrivals shift.
// So must the bounded question (within a distance or not) that pets and assistants ask.
TEST_F(NavFixture, DistanceLeftReadInPartEqualsTheFullCornerSearch) {
  for (int i = 0; i < 6; ++i)
    world.AddObstacle({{-70.0f + 28 * i, 5, 75.0f - 30 * (i % 3)}, {12, 10, 8}, 30.0f * i});
  Random& r = scene.random();
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 14; ++i) {
    NavAgent& a =
        MakeAgent("walker", {r.Range(-90.0f, 90.0f), 0, r.Range(-90.0f, 90.0f)}, r.Range(25.0f, 50.0f));
    a.stoppingDistance = static_cast<float>(i % 3);
    agents.push_back(&a);
  }
  int checks = 0, mismatches = 0;
  for (int t = 0; t < 1500; ++t) {
    for (size_t i = 0; i < agents.size(); ++i) {
      NavAgent& a = *agents[i];
      if (a.remainingDistance() <= a.stoppingDistance + 1)
        a.SetDestination({r.Range(-95.0f, 95.0f), 0, r.Range(-95.0f, 95.0f)});
      else if (t % 45 == static_cast<int>(i))  // a target that slides (one walker following another)
        a.SetDestination(a.destination() + Vector3{r.Range(-4.0f, 4.0f), 0, r.Range(-4.0f, 4.0f)});
    }
    if (t == 300) agents[0]->isStopped = true;
    if (t == 360) agents[0]->isStopped = false;
    if (t == 700) world.AddObstacle({{60, 5, -40}, {20, 10, 20}, 0});  // bakes again under way
    scene.Tick();
    for (NavAgent* a : agents) {
      // Asked first in the tick, the bounded question takes the straight line where it can and
      // must give the full search's answer all the same, at the distance itself and either side.
      const float whole = world.RemainingInFull(*a);
      for (float d : {0.0f, a->stoppingDistance, 0.5f * whole, whole - 1.5f, whole - 0.01f, whole,
                      whole + 0.01f, whole + 2.0f})
        EXPECT_EQ(a->remainingDistanceAtMost(d), whole <= d)
            << "tick " << t << ", within " << d << " of " << whole;
      const float part = a->remainingDistance(), full = world.RemainingInFull(*a);
      ++checks;
      if (part != full) ++mismatches;
      EXPECT_EQ(part, full) << "tick " << t << " at " << a->transform().Position().x << ", "
                            << a->transform().Position().z;
      if (mismatches > 5) return;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << checks;
}

// A follower's target creeps across the mesh a little every tick, and its snap is kept for a target
// asked again; each new one must land where the full nearest-polygon search lands, to the bit:
// inside polygons, near and across their edges, in the wall, off the floor's height (a carrier's
// follow point is 12 up), and with floors at two heights.
TEST_F(NavFixture, ACreepingTargetSnapsWhereTheFullSearchSnaps) {
  for (bool raised : {false, true}) {
    SCOPED_TRACE(raised ? "floors at two heights" : "one floor height");
    if (raised) world.AddFloor({{-60, 10, 60}, {40, 0, 40}});
    NavAgent& a = MakeAgent(raised ? "follower2" : "follower", {-80, 0, -80});
    scene.Tick();
    LogCapture log(LogLevel::Warning);  // the island's "no way" lines
    Random& r = scene.random();
    Vector3 target{-70, 0, -70};
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
      target += Vector3{r.Range(-0.8f, 0.8f), 0, r.Range(-0.8f, 0.8f)};
      if (i % 97 == 0) target = {r.Range(-95.0f, 95.0f), 0, r.Range(-95.0f, 95.0f)};
      target.x = std::clamp(target.x, -99.0f, 99.0f);
      target.z = std::clamp(target.z, -99.0f, 99.0f);
      Vector3 asked = target;
      // Off the floor's height: within and past the climb of 2, a follow point 12 up, past the
      // first search box's reach of 20.
      if (i % 3 == 0) asked.y = i % 2 ? r.Range(-3.0f, 3.0f) : r.Range(-24.0f, 24.0f);
      a.ResetPath();  // the snapped destination then is exactly what the target snapped to
      if (!a.SetDestination(asked)) continue;  // the raised floor is an island of its own
      const std::optional<Vector3> full = world.SampleNearest(asked);
      ASSERT_TRUE(full.has_value());
      const Vector3 d = a.destination();
      EXPECT_EQ(std::memcmp(&d, &*full, sizeof d), 0)
          << i << ": (" << asked.x << ", " << asked.y << ", " << asked.z << ") snapped to (" << d.x << ", "
          << d.y << ", " << d.z << "), the full search to (" << full->x << ", " << full->y << ", " << full->z
          << ")";
      ++checked;
    }
    EXPECT_GT(checked, 2500);
  }
}

TEST(NavFloorComponent, TurnedAndScaledFloorIsWalkedAsPlaced) {
  Scene scene;
  GameObject& room = scene.CreateObject("room");
  room.transform().SetPosition({500, 10, 0});
  room.transform().SetEulerAngles({0, 45, 0});
  room.transform().SetLocalScale({2, 1, 2});
  room.AddComponent<NavFloor>(Vector3{0, -0.5f, 0}, Vector3{50, 1, 50});  // 100 x 100, top at y = 10
  NavWorld& world = scene.System<NavWorld>();

  // The square's corner along +x of the room points north-east once turned by 45 degrees.
  const float half = 50 * std::sqrt(2.0f);
  auto inside = world.SampleNearest({500 + half - 10, 10, 0});
  ASSERT_TRUE(inside.has_value());
  EXPECT_LT(Flat(*inside, {500 + half - 10, 0, 0}), 1e-3f);
  EXPECT_NEAR(inside->y, 10.0f, 0.01f);
  // Inside the square's bounding box but outside the turned square: snaps onto its edge.
  auto outside = world.SampleNearest({500 + 45, 10, 45});
  ASSERT_TRUE(outside.has_value());
  EXPECT_NEAR(Flat(*outside, {500, 0, 0}), 50.0f - world.buildSettings().agentRadius, 0.5f);

  GameObject& go = scene.CreateObject("pet");
  go.transform().SetPosition({500 - half + 10, 10, 0});
  NavAgent& a = go.AddComponent<NavAgent>();
  a.speed = 45;
  ASSERT_TRUE(a.SetDestination({500 + half - 10, 10, 0}));
  EXPECT_NEAR(a.remainingDistance(), 2 * half - 20, 0.1f);
  scene.RunFor(4);
  EXPECT_LT(Flat(a.transform().Position(), {500 + half - 10, 0, 0}), 0.05f);
  EXPECT_NEAR(a.transform().Position().y, 10.0f, 0.01f);
}

TEST_F(NavFixture, FindPathAndSampleNearestForTheBot) {
  std::vector<Vector3> route;
  ASSERT_TRUE(world.FindPath({-50, 0, 0}, {50, 0, 0}, route));
  ASSERT_GE(route.size(), 3u);  // start, at least one corner round the wall, end
  EXPECT_LT(Flat(route.front(), {-50, 0, 0}), 1e-3f);
  EXPECT_LT(Flat(route.back(), {50, 0, 0}), 1e-3f);
  EXPECT_FALSE(world.FindPath({-50, 0, 0}, {400, 0, 0}, route));
  EXPECT_TRUE(route.empty());

  auto p = world.SampleNearest({0, 0, 0});  // inside the wall
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(std::fabs(p->x), 10.0f, 1.0f);
  auto far = world.SampleNearest({-5555, 5555, 55555});
  ASSERT_TRUE(far.has_value());

  Scene empty;
  EXPECT_FALSE(empty.System<NavWorld>().SampleNearest({0, 0, 0}).has_value());
  EXPECT_FALSE(empty.System<NavWorld>().Build());
}

}  // namespace

// The window bakes on a few threads, headless runs on every core: both must walk the same mesh.
TEST(NavBake, TheMeshIsTheSameWhateverTheNumberOfThreads) {
  auto bake = [](int threads, std::vector<Vector3>& route) {
    Scene scene;
    NavWorld& world = scene.System<NavWorld>();
    NavBuildSettings settings;
    settings.agentRadius = 5;
    world.SetBuildSettings(settings);
    world.AddFloor({{0, 0, 0}, {600, 0, 600}});
    world.AddObstacle({{0, 5, 0}, {10, 10, 400}});
    world.AddObstacle({{150, 5, -100}, {200, 10, 10}});
    EXPECT_TRUE(world.Build(threads));
    EXPECT_TRUE(world.FindPath({-250, 0, 250}, {250, 0, -250}, route));
    return world.polygonCount();
  };
  std::vector<Vector3> all, one, four;
  const int polygons = bake(0, all);
  EXPECT_EQ(bake(1, one), polygons);
  EXPECT_EQ(bake(4, four), polygons);
  ASSERT_GT(all.size(), 2u);
  ASSERT_EQ(one.size(), all.size());
  ASSERT_EQ(four.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(one[i].x, all[i].x);
    EXPECT_EQ(one[i].z, all[i].z);
    EXPECT_EQ(four[i].x, all[i].x);
    EXPECT_EQ(four[i].z, all[i].z);
  }
}
