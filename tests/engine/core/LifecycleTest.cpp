// The hook order the game's components rely on: creation, enable, start before the first
// update, late update after update, and what deactivation does and does not do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {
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
  a.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(a.activeInHierarchy());
  EXPECT_EQ(log, (Log_{"a.disable"}));
}

TEST(Lifecycle, PauseAndQuitReachComponents) {
  Scene s;
  Log_ log;
  s.CreateObject("a").AddComponent<Recorder>(log, "a");
  log.clear();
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
  Vector3 w = c.transform().Position();
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);

  // Keeping world placement through a re-parent.
  c.transform().SetParent(nullptr, true);
  EXPECT_NEAR(c.transform().Position().x, 12, 1e-4);
  EXPECT_NEAR(c.transform().LocalScale().x, 2, 1e-4);
  // Not keeping it: local values stay, world changes.
  c.transform().SetParent(&p.transform(), false);
  EXPECT_NEAR(c.transform().LocalPosition().x, 12, 1e-4);
  Vector3 moved = c.transform().Position();  // (12,0,0) scaled by 2 and turned 90 degrees about y
  EXPECT_NEAR(moved.x, 10, 1e-3);
  EXPECT_NEAR(moved.z, -24, 1e-3);
}

TEST(Transform, EulerRoundTripAndLookAt) {
  struct Case { Vector3 euler; };
  for (Case k : {Case{{0, 90, 0}}, Case{{30, 45, 0}}, Case{{10, 200, 20}}, Case{{0, 0, 0}}}) {
    Quaternion q = Quaternion::Euler(k.euler);
    Vector3 back = q.EulerAngles();
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f) << k.euler.x << "," << k.euler.y;
  }
  Scene s;
  GameObject& a = s.CreateObject("a");
  a.transform().LookAt({10, 0, 0});
  Vector3 f = a.transform().Forward();
  EXPECT_NEAR(f.x, 1, 1e-4);
  EXPECT_NEAR(a.transform().EulerAngles().y, 90, 1e-3);
}

TEST(Random, RangesFollowTheirBounds) {
  Random r(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    sawMin |= v == 2;
    sawMaxMinusOne |= v == 4;
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.Range(3, 3), 3);
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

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

  EXPECT_EQ(s.FindWithTag("Untagged"), &a);
  c.SetTag("Money");
  a.SetTag("Money");
  EXPECT_EQ(s.FindWithTag("Money"), &a);
  a.SetTag("Player");
  EXPECT_EQ(s.FindWithTag("Money"), &c);
  EXPECT_EQ(s.FindWithTag("Untagged"), &b);
  EXPECT_EQ(s.FindWithTag("Nothing"), nullptr);
}
