// The hook order the game's components rely on: creation, enable, start before the first
// update, late update after update, and what deactivation does and does not do.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace {
// Writes each hook it receives as "id.hook" into a log that belongs to the test. Several recorders
// can share one log, so it shows the order between components as well as within one.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string id;
  Recorder(std::vector<std::string>& l, std::string i) : log(&l), id(std::move(i)) {}
  void Add(const char* what) { log->push_back(id + "." + what); }
  void Awake() override { Add("awake"); }
  void OnEnable() override { Add("enable"); }
  void OnDisable() override { Add("disable"); }
  void Start() override { Add("start"); }
  void Update() override { Add("update"); }
  void LateUpdate() override { Add("late"); }
  void OnApplicationPause(bool p) override { Add(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { Add("quit"); }
};

using Log_ = std::vector<std::string>;
}  // namespace

// Awake and enable run inside AddComponent itself, while start waits for the first tick and runs
// just before that tick's update. The second tick shows that start isn't repeated.
TEST(Lifecycle, CreationEnableStartUpdateLateInOrder) {
  Scene s;
  Log_ log;
  GameObject& a = s.CreateObject("a");
  a.AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log, (Log_{"a.awake", "a.enable"}));
  log.clear();
  s.Tick();
  EXPECT_EQ(log, (Log_{"a.start", "a.update", "a.late"}));
  log.clear();
  s.Tick();
  EXPECT_EQ(log, (Log_{"a.update", "a.late"}));
}

TEST(Lifecycle, BatchAwakesAllBeforeAnyEnableSeesAMissingSibling) {
  Scene s;
  Log_ log;
  {
    // The guard holds the hooks back for as long as it lives, so the inner braces matter: closing
    // them is what lets the hooks run. Each component then gets its awake directly followed by its
    // enable, in attach order.
    auto batch = s.Batch();
    GameObject& a = s.CreateObject("a");
    a.AddComponent<Recorder>(log, "a1");
    a.AddComponent<Recorder>(log, "a2");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (Log_{"a1.awake", "a1.enable", "a2.awake", "a2.enable"}));
}

TEST(Lifecycle, UpdatesRunInAttachOrderAcrossObjects) {
  Scene s;
  Log_ log;
  GameObject& a = s.CreateObject("a");
  GameObject& b = s.CreateObject("b");
  // The object made second gets its component first, which tells attach order apart from creation
  // order. The late updates form a second pass that begins after the last update.
  b.AddComponent<Recorder>(log, "b");
  a.AddComponent<Recorder>(log, "a");
  s.Tick();
  log.clear();
  s.Tick();
  EXPECT_EQ(log, (Log_{"b.update", "a.update", "b.late", "a.late"}));
}

TEST(Lifecycle, DeactivatedObjectGetsDisableAndNoUpdate) {
  Scene s;
  Log_ log;
  GameObject& parent = s.CreateObject("p");
  GameObject& child = s.CreateObject("c", &parent.transform());
  parent.AddComponent<Recorder>(log, "p");
  child.AddComponent<Recorder>(log, "c");
  s.Tick();
  log.clear();

  // Switching off the parent reaches the child's component too, parent first. The child's own flag
  // stays true, which is why switching the parent on again is enough to bring it back.
  parent.SetActive(false);
  EXPECT_EQ(log, (Log_{"p.disable", "c.disable"}));
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  log.clear();
  s.Tick();
  EXPECT_TRUE(log.empty());

  parent.SetActive(true);
  EXPECT_EQ(log, (Log_{"p.enable", "c.enable"}));
  log.clear();
  s.Tick();
  EXPECT_EQ(log, (Log_{"p.update", "c.update", "p.late", "c.late"}));  // no second start
}

TEST(Lifecycle, InactiveObjectGetsNothingUntilFirstActive) {
  Scene s;
  Log_ log;
  GameObject& a = s.CreateObject("a");
  a.SetActive(false);
  // Attaching to an inactive object runs no hook at all, not even awake. The ticks that pass
  // meanwhile don't use up the start either: it comes on the first tick after activation.
  a.AddComponent<Recorder>(log, "a");
  s.RunTicks(3);
  EXPECT_TRUE(log.empty());
  a.SetActive(true);
  EXPECT_EQ(log, (Log_{"a.awake", "a.enable"}));
  log.clear();
  s.Tick();
  EXPECT_EQ(log, (Log_{"a.start", "a.update", "a.late"}));
}

TEST(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  Scene s;
  Log_ log;
  GameObject& a = s.CreateObject("a");
  auto& r = a.AddComponent<Recorder>(log, "a");
  // The object is active, so awake and enable have already run when this adds the disable. The
  // tick after it logs nothing, and start stays owed until the component is enabled again.
  r.SetEnabled(false);
  s.Tick();
  EXPECT_EQ(log, (Log_{"a.awake", "a.enable", "a.disable"}));
  log.clear();
  r.SetEnabled(true);
  s.Tick();
  EXPECT_EQ(log, (Log_{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST(Lifecycle, ReparentingUnderInactiveParentDeactivates) {
  Scene s;
  Log_ log;
  GameObject& hidden = s.CreateObject("hidden");
  hidden.SetActive(false);
  GameObject& a = s.CreateObject("a");
  a.AddComponent<Recorder>(log, "a");
  log.clear();
  // The object's own flag isn't touched here. Moving it below an inactive parent is enough to take
  // it out of the active hierarchy, and the disable hook runs within the call.
  a.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(a.activeInHierarchy());
  EXPECT_EQ(log, (Log_{"a.disable"}));
}

TEST(Lifecycle, PauseAndQuitReachComponents) {
  Scene s;
  Log_ log;
  s.CreateObject("a").AddComponent<Recorder>(log, "a");
  log.clear();
  // No tick is needed for these hooks: they reach the component during the calls, and the flag
  // decides between "pause" and "resume".
  s.Pause(true);
  s.Pause(false);
  s.Quit();
  EXPECT_EQ(log, (Log_{"a.pause", "a.resume", "a.quit"}));
}

TEST(Transform, WorldAndLocalPlacement) {
  Scene s;
  GameObject& p = s.CreateObject("p");
  p.transform().SetPosition({10, 0, 0});
  p.transform().SetEulerAngles({0, 90, 0});
  p.transform().SetLocalScale({2, 2, 2});
  GameObject& c = s.CreateObject("c", &p.transform());
  c.transform().SetLocalPosition({0, 0, 1});
  // The parent's scale makes (0, 0, 1) into (0, 0, 2), its quarter turn about y makes that (2, 0,
  // 0), and its position brings it to (12, 0, 0).
  Vector3 w = c.transform().Position();
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);

  // Keeping world placement through a re-parent.
  c.transform().SetParent(nullptr, true);
  EXPECT_NEAR(c.transform().Position().x, 12, 1e-4);
  // Without a parent the local scale has to carry the whole world scale, so the child's 1 has
  // become 2.
  EXPECT_NEAR(c.transform().LocalScale().x, 2, 1e-4);
  // Not keeping it: local values stay, world changes.
  c.transform().SetParent(&p.transform(), false);
  EXPECT_NEAR(c.transform().LocalPosition().x, 12, 1e-4);
  Vector3 moved = c.transform().Position();  // (12,0,0) scaled by 2 and turned 90 degrees about y
  // Scaling gives (24, 0, 0), the turn sends +x to -z and so gives (0, 0, -24), and adding the
  // parent's position ends at (10, 0, -24).
  EXPECT_NEAR(moved.x, 10, 1e-3);
  EXPECT_NEAR(moved.z, -24, 1e-3);
}

TEST(Transform, EulerRoundTripAndLookAt) {
  struct Case {
    Vector3 euler;
  };
  for (Case k : {Case{{0, 90, 0}}, Case{{30, 45, 0}}, Case{{10, 200, 20}}, Case{{0, 0, 0}}}) {
    Quaternion q = Quaternion::Euler(k.euler);
    Vector3 back = q.EulerAngles();
    // Different angle triples can describe one rotation, so the rotations are compared and not the
    // numbers that come back.
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f) << k.euler.x << "," << k.euler.y;
  }
  Scene s;
  GameObject& a = s.CreateObject("a");
  a.transform().LookAt({10, 0, 0});
  Vector3 f = a.transform().Forward();
  EXPECT_NEAR(f.x, 1, 1e-4);
  EXPECT_NEAR(a.transform().EulerAngles().y, 90, 1e-3);
}

// Agents turn through the short forms every tick; a last-bit difference from the full forms
// would change headings, and with them where pets and owners walk.
TEST(Transform, YawAndEulerYMatchTheFullFormsToTheBit) {
  // Comparing bytes also tells 0 from -0, which == on floats would take as equal.
  auto same = [](Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // The angles include both zeros, values just short of a half and a full turn, more than one turn
  // backwards, and very small and very large ones.
  for (float y : {0.0f, -0.0f, 0.5f, 89.99f, 90.0f, 179.9999f, 180.0f, -180.0f, 270.25f, 359.9996f, 360.0f,
                  -725.5f, 1e-7f, 3.3e4f}) {
    EXPECT_TRUE(same(Quaternion::Yaw(y), Quaternion::Euler(0, y, 0))) << y;
    const Quaternion turned = Quaternion::Euler(0, y, 0);
    EXPECT_EQ(turned.EulerY(), turned.EulerAngles().y) << y;
  }
  // Tilted and rolled ones, the near-gimbal branch and an unnormalised one read the same y too.
  for (Quaternion q :
       {Quaternion::Euler(30, 45, 10), Quaternion::Euler(89.9999f, 20, 5), Quaternion::Euler(-90, 130, 0),
        Quaternion{0.1f, 0.7f, -0.2f, 2.0f}, Quaternion{0, 0, 0, 0}})
    EXPECT_EQ(q.EulerY(), q.EulerAngles().y) << q.x << " " << q.y << " " << q.z << " " << q.w;
}

TEST(Random, RangesFollowTheirBounds) {
  // A fixed seed gives the same draws on each run, so whether 2 and 4 turn up among the 2000 isn't
  // left to chance.
  Random r(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    // The whole-number range leaves out its upper bound, so 4 is the largest result of Range(2,
    // 5), while the float range below may reach its bound.
    ASSERT_LT(v, 5);
    sawMin |= v == 2;
    sawMaxMinusOne |= v == 4;
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty range answers its lower bound.
  EXPECT_EQ(r.Range(3, 3), 3);
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// Where several objects share a name or tag, the one created first is the answer, whatever the
// order in which they were given it. Renaming and retagging must keep that true for later lookups.
TEST(Scene, FindAnswersTheFirstMadeOfANameOrTagThroughRenames) {
  Scene s;
  GameObject& a = s.CreateObject("pile");
  GameObject& b = s.CreateObject("pile", &a.transform());
  GameObject& c = s.CreateObject("note");
  EXPECT_EQ(s.Find("pile"), &a);
  a.SetName("gone");
  EXPECT_EQ(s.Find("pile"), &b);
  EXPECT_EQ(s.Find("gone"), &a);
  c.SetName("pile");  // made after b: b stays the answer
  EXPECT_EQ(s.Find("pile"), &b);
  a.SetName("pile");  // made first: the answer again
  EXPECT_EQ(s.Find("pile"), &a);
  EXPECT_EQ(s.Find("note"), nullptr);
  b.SetActive(false);  // inactive objects are found too
  b.SetName("hidden");
  EXPECT_EQ(s.Find("hidden"), &b);

  // All three objects still carry the default tag here, so the oldest one answers.
  EXPECT_EQ(s.FindWithTag("Untagged"), &a);
  c.SetTag("Money");
  a.SetTag("Money");
  // The tag was given to c first, but a was created earlier and takes over as the answer.
  EXPECT_EQ(s.FindWithTag("Money"), &a);
  a.SetTag("Player");
  EXPECT_EQ(s.FindWithTag("Money"), &c);
  // Both a and c have other tags by now, which leaves b, inactive as it is.
  EXPECT_EQ(s.FindWithTag("Untagged"), &b);
  EXPECT_EQ(s.FindWithTag("Nothing"), nullptr);
}

namespace {
// World values walked up the hierarchy on every read, as the uncached transform did: the cached
// ones must match them to the bit.
struct Walked {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
// Recurses to the root and combines on the way back: scale the local position by the parent's
// scale, turn it, then add the parent's position. Rotations are normalised at each level below the
// root, and scales multiply axis by axis without regard to rotation. Another order of operations
// could round differently and break the exact comparison.
Walked Walk(const Transform& t) {
  if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  const Walked p = Walk(*t.Parent());
  return {p.position + p.rotation * Vector3::Scale(p.scale, t.LocalPosition()),
          (p.rotation * t.LocalRotation()).Normalized(), Vector3::Scale(p.scale, t.LocalScale())};
}
}  // namespace

TEST(Transform, CachedWorldValuesFollowEveryChangeUpAndDownTheHierarchy) {
  Scene s;
  GameObject& root = s.CreateObject("root");
  GameObject& mid = s.CreateObject("mid", &root.transform());
  GameObject& leaf = s.CreateObject("leaf", &mid.transform());
  GameObject& other = s.CreateObject("other");
  Transform& r = root.transform();
  Transform& m = mid.transform();
  Transform& l = leaf.transform();
  Transform& o = other.transform();
  // The steps build on each other and can't be shuffled freely: "other moves" reaches the leaf
  // only while mid hangs below other, and "root looks" only after mid is back. The two steps that
  // keep world placement must still change the leaf's stamp.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"leaf local",
       [&] {
         l.SetLocalPosition({1, 2, 3});
       }},
      {"root moves",
       [&] {
         r.SetPosition({10, 0, -4});
       }},
      {"root turns",
       [&] {
         r.SetEulerAngles({0, 37, 0});
       }},
      {"mid scales",
       [&] {
         m.SetLocalScale({2, 1, 0.5f});
       }},
      {"mid turns",
       [&] {
         m.SetLocalEulerAngles({10, 0, 20});
       }},
      {"leaf world",
       [&] {
         l.SetPosition({-3, 4, 5});
       }},
      {"leaf rotates",
       [&] {
         l.Rotate({0, 15, 0});
       }},
      {"mid to other, kept", [&] { m.SetParent(&o, true); }},
      {"other moves",
       [&] {
         o.SetPosition({0, 7, 0});
       }},
      {"mid to root, local kept", [&] { m.SetParent(&r, false); }},
      {"root looks",
       [&] {
         r.LookAt({50, 0, 50});
       }},
      {"leaf to the scene root", [&] { l.SetParent(nullptr, true); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    const std::uint64_t before = l.worldStamp();
    (void)m.Position();  // fill the caches before the change
    (void)l.Position();
    step();
    // All four transforms are checked after each step, not just the one that was changed, so a
    // stale value in a parent, child or unrelated object shows up as well.
    for (const Transform* t : {&r, &m, &l, &o}) {
      const Walked w = Walk(*t);
      const Vector3 p = t->Position();
      const Quaternion q = t->Rotation();
      const Vector3 sc = t->LossyScale();
      EXPECT_TRUE(p.x == w.position.x && p.y == w.position.y && p.z == w.position.z)
          << t->gameObject().name();
      EXPECT_TRUE(q.x == w.rotation.x && q.y == w.rotation.y && q.z == w.rotation.z && q.w == w.rotation.w)
          << t->gameObject().name();
      EXPECT_TRUE(sc.x == w.scale.x && sc.y == w.scale.y && sc.z == w.scale.z) << t->gameObject().name();
    }
    // Every step here moves the leaf, itself or through an ancestor.
    EXPECT_NE(l.worldStamp(), before);
  }
  // Reading does not move anything.
  const std::uint64_t stamp = l.worldStamp();
  (void)l.Position();
  (void)l.Rotation();
  EXPECT_EQ(l.worldStamp(), stamp);
  // A sibling's change leaves an unrelated transform's stamp alone.
  const std::uint64_t others = o.worldStamp();
  // By now mid is back below root, so other has no link to the object that moves.
  r.SetLocalPosition({1, 1, 1});
  EXPECT_EQ(o.worldStamp(), others);
}

// A setter handed the placement a transform already holds keeps its stamp (nothing below it is
// worked out again), while any other bits, a signed zero included, stamp it and its children.
TEST(Transform, SettingTheSamePlacementKeepsTheStampAndAnythingElseStamps) {
  Scene s;
  GameObject& root = s.CreateObject("root");
  GameObject& child = s.CreateObject("child", &root.transform());
  Transform& r = root.transform();
  Transform& c = child.transform();
  // The turn and the uneven scale make the child's way from local to world and back a real
  // calculation, which may not return the same bits.
  r.SetPosition({10, 0, -4});
  r.SetEulerAngles({0, 37, 0});
  r.SetLocalScale({2, 1, 0.5f});
  c.SetLocalPosition({1, 2, 3});
  c.SetLocalEulerAngles({10, 20, 30});
  struct Step {
    const char* what;
    std::function<void(Transform&)> set;
  };
  const std::vector<Step> again = {
      {"local position", [](Transform& t) { t.SetLocalPosition(t.LocalPosition()); }},
      {"local rotation", [](Transform& t) { t.SetLocalRotation(t.LocalRotation()); }},
      {"local scale", [](Transform& t) { t.SetLocalScale(t.LocalScale()); }},
      {"world position", [](Transform& t) { t.SetPosition(t.Position()); }},
      {"world rotation", [](Transform& t) { t.SetRotation(t.Rotation()); }},
      {"both", [](Transform& t) { t.SetPositionAndRotation(t.Position(), t.Rotation()); }},
  };
  for (const Step& step : again) {
    for (Transform* t : {&r, &c}) {
      // Only where the round trip through the world values gives the local bits back is it the same.
      const Vector3 p = t->LocalPosition();
      const Quaternion q = t->LocalRotation();
      const std::uint64_t mine = t->worldStamp(), below = c.worldStamp();
      step.set(*t);
      const Vector3 p2 = t->LocalPosition();
      const Quaternion q2 = t->LocalRotation();
      // Scale is left out because the one step that sets it writes the local value straight back.
      const bool same = std::memcmp(&p, &p2, sizeof p) == 0 && std::memcmp(&q, &q2, sizeof q) == 0;
      // This checks both directions: unchanged bits must keep the stamp, and changed bits must
      // give a new one.
      EXPECT_EQ(t->worldStamp() == mine, same) << step.what << " on " << t->gameObject().name();
      if (same && t == &r) {
        EXPECT_EQ(c.worldStamp(), below) << step.what;
      }
    }
  }
  // The root's own values round-trip exactly: those setters must not stamp at all.
  const std::uint64_t stamp = r.worldStamp();
  // Root has no parent, so its world values are its local values and nothing is lost by reading
  // and writing them.
  r.SetPosition(r.Position());
  r.SetRotation(r.Rotation());
  r.SetPositionAndRotation(r.Position(), r.Rotation());
  EXPECT_EQ(r.worldStamp(), stamp);

  // Each step must differ from what the earlier ones left behind. The last hands back the current
  // position, so the new rotation alone has to cause the stamp.
  const std::vector<Step> changed = {
      {"zero's sign",
       [](Transform& t) {
         t.SetLocalPosition({-0.0f, 0, 0});
       }},
      {"position",
       [](Transform& t) {
         t.SetLocalPosition({0, 1e-6f, 0});
       }},
      {"rotation",
       [](Transform& t) {
         t.SetLocalEulerAngles({0, 1, 0});
       }},
      {"scale",
       [](Transform& t) {
         t.SetLocalScale({1, 1, 1.0001f});
       }},
      {"rotation alone of both",
       [](Transform& t) { t.SetPositionAndRotation(t.Position(), Quaternion::Yaw(5)); }},
  };
  // Starts from positive zeros, so the first step changes nothing but the sign bit of x.
  r.SetLocalPosition({0, 0, 0});
  for (const Step& step : changed) {
    const std::uint64_t mine = r.worldStamp(), below = c.worldStamp();
    step.set(r);
    EXPECT_NE(r.worldStamp(), mine) << step.what;
    EXPECT_NE(c.worldStamp(), below) << step.what;
  }
}

// Moving and turning at once must land where the two setters one after the other land, under a
// turned, scaled parent too.
TEST(Transform, PositionAndRotationTogetherEqualTheTwoSettersToTheBit) {
  Scene s;
  GameObject& parent = s.CreateObject("parent");
  parent.transform().SetPosition({5, 1, -7});
  parent.transform().SetEulerAngles({0, 33, 0});
  parent.transform().SetLocalScale({1.5f, 1, 0.75f});
  GameObject& one = s.CreateObject("one", &parent.transform());
  GameObject& two = s.CreateObject("two", &parent.transform());
  GameObject& top1 = s.CreateObject("top1");
  GameObject& top2 = s.CreateObject("top2");
  // The last rotation isn't of unit length, so both ways of setting it must also treat such input
  // alike.
  const std::pair<Vector3, Quaternion> moves[] = {
      {{1, 2, 3}, Quaternion::Yaw(10)},
      {{-40.25f, 0, 17}, Quaternion::Euler(20, 190, -5)},
      {{0, 0, 0}, Quaternion{0.1f, 0.7f, -0.2f, 2.0f}},
  };
  // Local values are what gets compared. Both objects of a pair have the same parent or none, so
  // equal local bits mean equal placement in the world.
  auto same = [](const Transform& a, const Transform& b) {
    const Vector3 pa = a.LocalPosition(), pb = b.LocalPosition();
    const Quaternion qa = a.LocalRotation(), qb = b.LocalRotation();
    return std::memcmp(&pa, &pb, sizeof pa) == 0 && std::memcmp(&qa, &qb, sizeof qa) == 0;
  };
  for (const auto& [p, q] : moves) {
    // The first pair has to convert world values into the parent's space, while the second has no
    // parent and covers the direct case. The objects are reused, so each later move starts from
    // where the one before left them.
    for (auto [a, b] : {std::pair{&one, &two}, std::pair{&top1, &top2}}) {
      a->transform().SetPosition(p);
      a->transform().SetRotation(q);
      b->transform().SetPositionAndRotation(p, q);
      EXPECT_TRUE(same(a->transform(), b->transform())) << a->name() << " to " << p.x << ", " << p.z;
    }
  }
}

// GetComponent keeps its answers per object: a component added later, of the type asked or
// derived from it, must be found from then on, and the first attached one wins.
TEST(GetComponent, AnswersFollowComponentsAddedLater) {
  struct Base : Component {};
  struct Derived : Base {};
  struct Other : Component {};
  Scene s;
  GameObject& go = s.CreateObject("go");
  // Asking before anything is attached puts a miss on record, which the later additions have to
  // overcome.
  EXPECT_EQ(go.GetComponent<Base>(), nullptr);
  EXPECT_EQ(go.GetComponent<Base>(), nullptr);  // the remembered miss
  // A component of an unrelated type must not become the answer for Base.
  Other& other = go.AddComponent<Other>();
  EXPECT_EQ(go.GetComponent<Base>(), nullptr);
  EXPECT_EQ(go.GetComponent<Other>(), &other);
  Derived& first = go.AddComponent<Derived>();
  EXPECT_EQ(go.GetComponent<Base>(), &first);
  EXPECT_EQ(go.GetComponent<Derived>(), &first);
  // Two components now fit Base. The derived one was attached earlier and stays the answer,
  // although the new one matches the type exactly.
  go.AddComponent<Base>();
  EXPECT_EQ(go.GetComponent<Base>(), &first);
  const GameObject& same = go;
  // Asking for a const type through a const object must lead to the same component.
  EXPECT_EQ(same.GetComponent<const Derived>(), &first);
  EXPECT_EQ(s.CreateObject("empty").GetComponent<Derived>(), nullptr);  // answers are per object
}
