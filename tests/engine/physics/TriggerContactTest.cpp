// Trigger enter / stay / exit as the game's stations see them: which tick each hook arrives in,
// the order within a step, and what deactivation, disabling and hooks that change the world do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Geometry.h"

namespace {
using Log_ = std::vector<std::string>;

// Logs "tick object.hook other" for every trigger hook its object receives.
struct Recorder : Component {
  Log_* log;
  std::function<void(const char*, Collider&)> onHook;
  explicit Recorder(Log_& l) : log(&l) {}
  void Add(const char* what, Collider& other) {
    log->push_back(std::to_string(scene().tick()) + " " + gameObject().name() + "." + what + " " +
                   other.gameObject().name());
    if (onHook) onHook(what, other);
  }
  void OnTriggerEnter(Collider& o) override { Add("enter", o); }
  void OnTriggerStay(Collider& o) override { Add("stay", o); }
  void OnTriggerExit(Collider& o) override { Add("exit", o); }
};

struct TriggerFixture : ::testing::Test {
  Scene scene;
  Log_ log;
  GameObject& zone = scene.CreateObject("zone");
  BoxCollider* zoneBox = nullptr;
  Recorder* zoneRec = nullptr;

  void SetUp() override {
    zoneBox = &zone.AddComponent<BoxCollider>();
    zoneBox->SetSize({2, 2, 2});
    zoneBox->SetIsTrigger(true);
    zoneRec = &zone.AddComponent<Recorder>(log);
  }

  GameObject& Mover(const std::string& name, Vector3 at) {
    GameObject& m = scene.CreateObject(name);
    m.transform().SetPosition(at);
    m.AddComponent<SphereCollider>().SetRadius(0.5f);
    m.AddComponent<Rigidbody>();
    m.AddComponent<Recorder>(log);
    return m;
  }
  Log_ Take() {
    Log_ out;
    out.swap(log);
    return out;
  }
};
}  // namespace

TEST_F(TriggerFixture, MoverCrossingABoxGetsEnterThenStaysFromTheNextTickThenExit) {
  GameObject& mover = Mover("mover", {-3, 0, 0});
  // The zone spans x in [-1, 1]; with the radius the sphere overlaps while |x| <= 1.5.
  for (int k = 0; k < 15; ++k) {
    mover.transform().SetPosition({-3.0f + 0.4f * k, 0, 0});
    scene.Tick();
  }
  Log_ expected;
  for (int t = 5; t <= 12; ++t) {
    const char* hook = t == 5 ? "enter" : "stay";
    expected.push_back(std::to_string(t) + " zone." + hook + " mover");
    expected.push_back(std::to_string(t) + " mover." + hook + " zone");
  }
  expected.push_back("13 zone.exit mover");
  expected.push_back("13 mover.exit zone");
  EXPECT_EQ(Take(), expected);
}

TEST_F(TriggerFixture, HooksReachDisabledComponentsButColliderDisabledDropsContactSilently) {
  GameObject& mover = Mover("mover", {0, 0, 0});
  zoneRec->SetEnabled(false);  // a disabled component still hears its triggers
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(Take(),
            (Log_{"1 zone.enter mover", "1 mover.enter zone", "2 zone.stay mover", "2 mover.stay zone"}));

  auto* sphere = mover.GetComponent<SphereCollider>();
  sphere->SetEnabled(false);
  scene.RunTicks(3);
  EXPECT_EQ(Take(), Log_{}) << "no exit for a collider switched off while overlapping";

  sphere->SetEnabled(true);
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(Take(),
            (Log_{"6 zone.enter mover", "6 mover.enter zone", "7 zone.stay mover", "7 mover.stay zone"}));
}

TEST_F(TriggerFixture, DeactivationWhileOverlappingSendsNoExitAndReturnSendsFreshEnter) {
  GameObject& mover = Mover("mover", {0.5f, 0, 0});
  scene.RunTicks(2);
  Take();
  mover.SetActive(false);
  scene.RunTicks(2);
  EXPECT_EQ(Take(), Log_{}) << "no exit for an object deactivated while overlapping";
  mover.SetActive(true);
  scene.RunTicks(2);
  EXPECT_EQ(Take(),
            (Log_{"5 zone.enter mover", "5 mover.enter zone", "6 zone.stay mover", "6 mover.stay zone"}));

  // The zone goes away instead, and the mover leaves meanwhile: no hook at all on return.
  zone.SetActive(false);
  scene.Tick();
  mover.transform().SetPosition({5, 0, 0});
  zone.SetActive(true);
  scene.Tick();
  EXPECT_EQ(Take(), Log_{});
  mover.transform().SetPosition({0, 0, 0});
  scene.Tick();
  EXPECT_EQ(Take(), (Log_{"9 zone.enter mover", "9 mover.enter zone"}));
}

TEST_F(TriggerFixture, StepOrderIsExitsThenEntersThenStaysInTheOrderPairsBegan) {
  GameObject& late = Mover("late", {9, 0, 0});  // registered first, enters second
  GameObject& leaver = Mover("leaver", {0, 0, 0});
  Mover("early", {0, 0, 0});
  GameObject& newcomer = Mover("newcomer", {9, 0, 0});
  scene.Tick();  // leaver and early enter
  late.transform().SetPosition({0, 0, 0});
  scene.Tick();  // late enters
  Take();
  leaver.transform().SetPosition({9, 0, 0});
  newcomer.transform().SetPosition({0, 0, 0});
  scene.Tick();
  Log_ got = Take();
  Log_ zoneOnly;
  for (auto& line : got)
    if (line.rfind("3 zone.", 0) == 0) zoneOnly.push_back(line);
  EXPECT_EQ(zoneOnly,
            (Log_{"3 zone.exit leaver", "3 zone.enter newcomer", "3 zone.stay early", "3 zone.stay late"}));
}

TEST_F(TriggerFixture, HookDeactivatingTheOtherObjectStopsItsDeliveries) {
  GameObject& first = Mover("first", {0, 0, 0});
  GameObject& second = Mover("second", {0.2f, 0, 0});
  // The zone swallows whatever enters: deactivates it at once (a pooled object going back).
  zoneRec->onHook = [&](const char* what, Collider& other) {
    if (std::string(what) == "enter") {
      other.gameObject().SetActive(false);
      second.SetActive(false);  // and, mid-dispatch, the second mover whose enter is still queued
    }
  };
  scene.Tick();
  EXPECT_EQ(Take(), Log_{"1 zone.enter first"});
  EXPECT_FALSE(first.activeInHierarchy());
  EXPECT_EQ(scene.System<PhysicsWorld>().contactCount(), 0u);

  zoneRec->onHook = nullptr;
  first.SetActive(true);
  second.SetActive(true);
  scene.Tick();
  EXPECT_EQ(Take(),
            (Log_{"2 zone.enter first", "2 first.enter zone", "2 zone.enter second", "2 second.enter zone"}));
}

TEST_F(TriggerFixture, HookDisablingAColliderDropsItsQueuedEvents) {
  GameObject& a = Mover("a", {0, 0, 0});
  Mover("b", {0, 0, 0});
  a.GetComponent<Recorder>()->onHook = [&](const char*, Collider&) { zoneBox->SetEnabled(false); };
  scene.Tick();
  // The zone heard a's enter, then a's own hook turned the zone off: b's pair is gone.
  EXPECT_EQ(Take(), (Log_{"1 zone.enter a", "1 a.enter zone"}));
  scene.Tick();
  EXPECT_EQ(Take(), Log_{});
}

TEST(TriggerRule, PairsNeedATriggerAndABodyOnTwoObjects) {
  struct Case {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody, sameObject, contact;
  } cases[] = {
      {"static trigger on static solid", true, false, false, false, false, false},
      {"two static triggers", true, false, true, false, false, false},
      {"static trigger, body solid", true, false, false, true, false, true},
      {"body trigger on static solid", true, true, false, false, false, true},
      {"body trigger, static trigger", true, true, true, false, false, true},
      {"two body triggers", true, true, true, true, false, true},
      {"two solids, both bodies", false, true, false, true, false, false},
      {"trigger and solid on one body", true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    Scene s;
    GameObject& a = s.CreateObject("a");
    GameObject& b = c.sameObject ? a : s.CreateObject("b");
    auto& ca = a.AddComponent<BoxCollider>();
    ca.SetIsTrigger(c.aTrigger);
    if (c.aBody) a.AddComponent<Rigidbody>();
    auto& cb = b.AddComponent<SphereCollider>();
    cb.SetIsTrigger(c.bTrigger);
    if (c.bBody && !c.sameObject) b.AddComponent<Rigidbody>();
    s.Tick();
    EXPECT_EQ(s.System<PhysicsWorld>().contactCount(), c.contact ? 1u : 0u) << c.name;
  }
}

TEST(TriggerRule, TurningATriggerSolidEndsItsContactsWithAnExit) {
  Scene s;
  Log_ log;
  GameObject& zone = s.CreateObject("zone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  zone.AddComponent<Recorder>(log);
  GameObject& m = s.CreateObject("m");
  m.AddComponent<SphereCollider>();
  m.AddComponent<Rigidbody>();
  s.Tick();
  box.SetIsTrigger(false);
  s.Tick();
  EXPECT_EQ(log, (Log_{"1 zone.enter m", "2 zone.exit m"}));
}

TEST(TriggerRule, ControllerIsABodyAndWalksThroughTriggers) {
  Scene s;
  Log_ log;
  GameObject& station = s.CreateObject("station");
  station.transform().SetPosition({5, 1, 0});
  auto& box = station.AddComponent<BoxCollider>();
  box.SetSize({2, 2, 2});
  box.SetIsTrigger(true);
  GameObject& player = s.CreateObject("player");
  player.transform().SetPosition({0, 1, 0});
  auto& cc = player.AddComponent<CharacterController>();
  player.AddComponent<Recorder>(log);
  s.Tick();
  cc.Move({5, 0, 0});
  EXPECT_NEAR(player.transform().Position().x, 5.0f, 1e-4f) << "a trigger never blocks the controller";
  s.Tick();
  EXPECT_EQ(log, Log_{"2 player.enter station"});
}

namespace {
using PairSet = std::set<std::pair<std::uint32_t, std::uint32_t>>;

// What the contact passes must find: every live pair of a trigger and a body that overlaps.
PairSet PairsByTestingEvery(const std::vector<Collider*>& all) {
  PairSet expected;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      Collider& a = *all[i];
      Collider& b = *all[j];
      if (!a.isLive() || !b.isLive()) continue;
      if (!(a.isTrigger() || b.isTrigger()) || !(a.isBody() || b.isBody())) continue;
      if (physics::Overlap(a.ComputeShape(), b.ComputeShape()))
        expected.insert({std::min(a.id(), b.id()), std::max(a.id(), b.id())});
    }
  return expected;
}

// Contacts of colliders switched off this tick vanish without an exit: the hooks' set drops them too.
void DropPairsOfDeadColliders(PairSet& pairs, const std::vector<Collider*>& all) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    bool live = true;
    for (Collider* c : all)
      if ((c->id() == it->first || c->id() == it->second) && !c->isLive()) live = false;
    it = live ? std::next(it) : pairs.erase(it);
  }
}

// Keeps the set of pairs in contact from the hooks alone; each pair is written by its lower side.
struct PairTracker : Component {
  std::set<std::pair<std::uint32_t, std::uint32_t>>* pairs;
  Collider* own = nullptr;
  explicit PairTracker(std::set<std::pair<std::uint32_t, std::uint32_t>>& p) : pairs(&p) {}
  std::pair<std::uint32_t, std::uint32_t> Key(Collider& o) const {
    return {std::min(own->id(), o.id()), std::max(own->id(), o.id())};
  }
  void OnTriggerEnter(Collider& o) override {
    if (own->id() > o.id()) return;
    EXPECT_TRUE(pairs->insert(Key(o)).second) << "double enter";
  }
  void OnTriggerExit(Collider& o) override {
    if (own->id() > o.id()) return;
    EXPECT_EQ(pairs->erase(Key(o)), 1u) << "exit without enter";
  }
  void OnTriggerStay(Collider& o) override { EXPECT_EQ(pairs->count(Key(o)), 1u) << "stay without enter"; }
};
}  // namespace

TEST(TriggerGrid, ContactsMatchABruteForceCheckWhileThingsMoveAndSwitch) {
  // The grid's answer, read back through the hooks, against every pair tested directly.
  Scene s(42);
  Random& rnd = s.random();
  std::set<std::pair<std::uint32_t, std::uint32_t>> fromHooks;
  std::vector<Collider*> all;
  std::vector<GameObject*> movers;
  for (int i = 0; i < 240; ++i) {
    GameObject& o = s.CreateObject(std::to_string(i));
    o.transform().SetPosition({rnd.Range(0.0f, 120.0f), rnd.Range(0.0f, 4.0f), rnd.Range(0.0f, 120.0f)});
    o.transform().SetEulerAngles({0, rnd.Range(0.0f, 90.0f), 0});
    Collider* c = nullptr;
    if (i % 3 == 0) {
      auto& b = o.AddComponent<BoxCollider>();
      b.SetSize({rnd.Range(1.0f, 30.0f), 3, rnd.Range(1.0f, 12.0f)});
      c = &b;
    } else {
      auto& sp = o.AddComponent<SphereCollider>();
      sp.SetRadius(rnd.Range(0.3f, 4.0f));
      c = &sp;
    }
    c->SetIsTrigger(rnd.Range(0, 2) == 0);
    if (i % 4 == 0) {
      o.AddComponent<Rigidbody>();
      movers.push_back(&o);
    }
    auto& t = o.AddComponent<PairTracker>(fromHooks);
    t.own = c;
    all.push_back(c);
  }
  for (int tick = 0; tick < 200; ++tick) {
    for (GameObject* m : movers)
      m->transform().Translate({rnd.Range(-3.0f, 3.0f), 0, rnd.Range(-3.0f, 3.0f)});
    GameObject& flip = all[static_cast<size_t>(rnd.Range(0, static_cast<int>(all.size())))]->gameObject();
    if (tick % 3 == 0) flip.SetActive(!flip.activeSelf());
    s.Tick();

    const auto expected = PairsByTestingEvery(all);
    DropPairsOfDeadColliders(fromHooks, all);
    ASSERT_EQ(fromHooks, expected) << "tick " << tick;
    ASSERT_EQ(s.System<PhysicsWorld>().contactCount(), expected.size());
  }
}

// A pair resting in contact is not tested again while neither shape changes; every way a shape
// can change in between must still end the contact with an exit in the next step.
TEST_F(TriggerFixture, RestingContactEndsWhicheverWayEitherShapeChanges) {
  struct Case {
    const char* what;
    std::function<void(GameObject& mover, GameObject& holder)> change;
  };
  const Case cases[] = {
      {"mover moved",
       [](GameObject& m, GameObject&) {
         m.transform().SetPosition({5, 0, 0});
       }},
      {"zone moved",
       [this](GameObject&, GameObject&) {
         zone.transform().SetPosition({0, 0, 5});
       }},
      {"zone's parent moved",
       [](GameObject&, GameObject& h) {
         h.transform().SetPosition({-6, 0, 0});
       }},
      {"zone shrunk",
       [this](GameObject&, GameObject&) {
         zoneBox->SetSize({0.2f, 0.2f, 0.2f});
       }},
      {"zone's centre shifted",
       [this](GameObject&, GameObject&) {
         zoneBox->SetCenter({0, 4, 0});
       }},
      {"mover's sphere shrunk",
       [](GameObject& m, GameObject&) { m.GetComponent<SphereCollider>()->SetRadius(0.01f); }},
  };
  for (const Case& k : cases) {
    zone.transform().SetParent(nullptr, false);
    zone.transform().SetPosition({0, 0, 0});
    zoneBox->SetSize({2, 2, 2});
    zoneBox->SetCenter({0, 0, 0});
    GameObject& holder = scene.CreateObject("holder");
    zone.transform().SetParent(&holder.transform(), false);
    GameObject& mover = Mover("mover", {1.2f, 0, 0.9f});
    scene.RunTicks(5);  // enter, then stays with nothing moving
    Take();
    k.change(mover, holder);
    scene.Tick();
    const std::string t = std::to_string(scene.tick());
    EXPECT_EQ(Take(), (Log_{t + " zone.exit mover", t + " mover.exit zone"})) << k.what;
    mover.SetActive(false);
  }
}

// Pairs at rest are not tested again; one that starts to qualify (or moves) without either shape
// changing must still be noticed in the next step.
TEST(TriggerRule, ARestingPairMeetsInTheStepAfterItComesToQualify) {
  struct Case {
    const char* what;
    bool zoneTrigger, moverBody;
    Vector3 moverAt;
    std::function<void(BoxCollider& zone, GameObject& mover)> change;
  };
  const Case cases[] = {
      {"the zone turned into a trigger",
       false,
       true,
       {0.5f, 0, 0},
       [](BoxCollider& z, GameObject&) { z.SetIsTrigger(true); }},
      {"the mover given a body",
       true,
       false,
       {0.5f, 0, 0},
       [](BoxCollider&, GameObject& m) { m.AddComponent<Rigidbody>(); }},
      {"the mover moved in",
       true,
       true,
       {6, 0, 0},
       [](BoxCollider&, GameObject& m) {
         m.transform().SetPosition({0.5f, 0, 0});
       }},
      {"the zone grown over the mover",
       true,
       true,
       {2.5f, 0, 0},
       [](BoxCollider& z, GameObject&) {
         z.SetSize({6, 2, 2});
       }},
  };
  for (const Case& k : cases) {
    Scene s;
    Log_ log;
    GameObject& zone = s.CreateObject("zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(k.zoneTrigger);
    zone.AddComponent<Recorder>(log);
    GameObject& mover = s.CreateObject("mover");
    mover.transform().SetPosition(k.moverAt);
    mover.AddComponent<SphereCollider>().SetRadius(0.5f);
    if (k.moverBody) mover.AddComponent<Rigidbody>();
    s.RunTicks(5);  // at rest, apart or not qualifying
    EXPECT_TRUE(log.empty()) << k.what;
    k.change(box, mover);
    s.Tick();
    EXPECT_EQ(log, (Log_{"6 zone.enter mover"})) << k.what;
  }
}

namespace {
// A shop-like scene for the table below: zones and walls on a few floors too big for the grid,
// bodies that walk, rest for stretches and switch, and bodies as big as a floor.
struct EveryPairCase {
  const char* name;
  float cellSize;
  float restChance;  // per body and tick: stays where it is (a pet on its bed)
  int floors;        // 150 x 150 boxes, solid or trigger: outside the grid at cells of 16 or less
  bool hugeBodies;   // bodies spanning more cells than a collider may (one more than a query may)
  bool zonesMove;    // colliders without a body are carried about too (piles picked up, doors)
};

void ExpectContactsOfEveryPair(const EveryPairCase& c) {
  SCOPED_TRACE(c.name);
  Scene s(7);
  s.System<PhysicsWorld>().SetCellSize(c.cellSize);
  Random& rnd = s.random();
  std::set<std::pair<std::uint32_t, std::uint32_t>> fromHooks;
  std::vector<Collider*> all;
  std::vector<GameObject*> movers;
  std::vector<GameObject*> carried;
  auto track = [&](GameObject& o, Collider& col) {
    o.AddComponent<PairTracker>(fromHooks).own = &col;
    all.push_back(&col);
  };
  const Vector3 floorAt[] = {{0, -1, 0}, {120, -1, 120}, {60, -1, -60}};
  for (int i = 0; i < c.floors; ++i) {
    GameObject& f = s.CreateObject("floor" + std::to_string(i));
    f.transform().SetPosition(floorAt[i % 3]);
    auto& box = f.AddComponent<BoxCollider>();
    box.SetSize({150, 2, 150});
    box.SetIsTrigger(i == 1);
    track(f, box);
  }
  if (c.hugeBodies) {
    for (float size : {200.0f, 400.0f}) {
      GameObject& h = s.CreateObject("huge");
      h.transform().SetPosition({60, 20, 60});
      auto& box = h.AddComponent<BoxCollider>();
      box.SetSize({size, 2, size});
      box.SetIsTrigger(true);
      h.AddComponent<Rigidbody>();
      movers.push_back(&h);
      track(h, box);
    }
  }
  for (int i = 0; i < 160; ++i) {
    GameObject& o = s.CreateObject(std::to_string(i));
    o.transform().SetPosition({rnd.Range(0.0f, 120.0f), rnd.Range(0.0f, 4.0f), rnd.Range(0.0f, 120.0f)});
    o.transform().SetEulerAngles({0, rnd.Range(0.0f, 90.0f), 0});
    Collider* col = nullptr;
    if (i % 3 == 0) {
      auto& b = o.AddComponent<BoxCollider>();
      b.SetSize({rnd.Range(1.0f, 30.0f), 3, rnd.Range(1.0f, 12.0f)});
      col = &b;
    } else {
      auto& sp = o.AddComponent<SphereCollider>();
      sp.SetRadius(rnd.Range(0.3f, 4.0f));
      col = &sp;
    }
    col->SetIsTrigger(rnd.Range(0, 2) == 0);
    if (i % 2 == 0) {
      o.AddComponent<Rigidbody>();
      movers.push_back(&o);
    } else if (c.zonesMove && i % 3 == 1) {
      carried.push_back(&o);
    }
    track(o, *col);
  }
  for (int tick = 0; tick < 150; ++tick) {
    for (GameObject* m : movers)
      if (rnd.Range(0.0f, 1.0f) >= c.restChance)
        m->transform().Translate({rnd.Range(-3.0f, 3.0f), rnd.Range(-0.5f, 0.5f), rnd.Range(-3.0f, 3.0f)});
    for (GameObject* z : carried)
      if (rnd.Range(0, 4) == 0) z->transform().Translate({rnd.Range(-4.0f, 4.0f), 0, rnd.Range(-4.0f, 4.0f)});
    Collider& pick = *all[static_cast<size_t>(rnd.Range(0, static_cast<int>(all.size())))];
    if (tick % 3 == 0) pick.gameObject().SetActive(!pick.gameObject().activeSelf());
    if (tick % 5 == 0) pick.SetIsTrigger(!pick.isTrigger());
    s.Tick();

    const auto expected = PairsByTestingEvery(all);
    DropPairsOfDeadColliders(fromHooks, all);
    ASSERT_EQ(fromHooks, expected) << "tick " << tick;
    ASSERT_EQ(s.System<PhysicsWorld>().contactCount(), expected.size()) << "tick " << tick;
  }
}
}  // namespace

TEST(TriggerGrid, ContactsMatchEveryPairWithFloorsRestingAndHugeBodies) {
  // What a step may skip (pairs resting since the last pass, searches from bodies at rest, large
  // colliders away from a body) must never change which pairs are in contact.
  const EveryPairCase cases[] = {
      {"bodies resting among zones", 16, 0.8f, 0, false, false},
      {"zones carried among resting bodies", 16, 0.9f, 0, false, true},
      {"bodies walking over floors", 16, 0.3f, 3, false, false},
      {"bodies resting on floors", 16, 0.9f, 3, false, true},
      {"bodies as big as a floor", 16, 0.5f, 3, true, true},
      {"fine cells: more colliders outside the grid", 4, 0.5f, 3, true, true},
  };
  for (const EveryPairCase& c : cases) ExpectContactsOfEveryPair(c);
}
