// The tick's update passes visit only components that can act (started, enabled, active, with
// the hook overridden), and still in attach order with the same calls as a walk over every
// component: these tests pin that down, with hooks that switch other components mid-pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {
using Log_ = std::vector<std::string>;

struct Ticker : Component {
  Log_* log;
  std::string id;
  std::function<void()> onUpdate;  // runs inside this component's Update
  Ticker(Log_& l, std::string i) : log(&l), id(std::move(i)) {}
  void Update() override {
    log->push_back(id + ".update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { log->push_back(id + ".late"); }
};

// Overrides neither per-tick hook: it must never sit in a pass.
struct StartOnly : Component {
  int starts = 0;
  void Start() override { ++starts; }
};
// Overrides only LateUpdate.
struct LateOnly : Component {
  int lates = 0;
  void LateUpdate() override { ++lates; }
};
// Inherits its Update from a class in between: still called.
struct Inherited : Ticker {
  using Ticker::Ticker;
  void Start() override {}
};
struct Spinner : Component {
  int spins = 0;
  Spinner() { MarkCosmetic(); }
  void Update() override { ++spins; }
};

bool Contains(const std::vector<Component*>& list, const Component& c) {
  for (const Component* x : list)
    if (x == &c) return true;
  return false;
}
}  // namespace

TEST(TickLists, OnlyOverriddenHooksAreListed) {
  Scene s;
  Log_ log;
  GameObject& o = s.CreateObject("o");
  auto& none = o.AddComponent<StartOnly>();
  auto& late = o.AddComponent<LateOnly>();
  auto& inherited = o.AddComponent<Inherited>(log, "i");
  s.RunTicks(3);
  EXPECT_EQ(none.starts, 1);
  EXPECT_FALSE(Contains(s.updating(), none));
  EXPECT_FALSE(Contains(s.lateUpdating(), none));
  EXPECT_FALSE(Contains(s.updating(), late));
  EXPECT_TRUE(Contains(s.lateUpdating(), late));
  EXPECT_EQ(late.lates, 3);
  EXPECT_TRUE(Contains(s.updating(), inherited));
  EXPECT_EQ(log, (Log_{"i.update", "i.late", "i.update", "i.late", "i.update", "i.late"}));
}

TEST(TickLists, ParkedPoolCostsNoPlaceInThePasses) {
  Scene s;
  Log_ log;
  GameObject& pool = s.CreateObject("pool");
  for (int i = 0; i < 500; ++i) s.CreateObject("member", &pool.transform()).AddComponent<Ticker>(log, "m");
  GameObject& live = s.CreateObject("live");
  live.AddComponent<Ticker>(log, "live");
  s.Tick();
  pool.SetActive(false);
  EXPECT_EQ(s.updating().size(), 1u);
  EXPECT_EQ(s.lateUpdating().size(), 1u);
  log.clear();
  s.Tick();
  EXPECT_EQ(log, (Log_{"live.update", "live.late"}));
  // Taken out of the pool again: back in the passes, in attach order (before "live").
  pool.SetActive(true);
  EXPECT_EQ(s.updating().size(), 501u);
  EXPECT_EQ(s.updating().back(), live.components().front().get());
}

// A hook that switches others mid-pass: components further on see the change in the same pass,
// ones already passed wait for the next tick, exactly as a walk over every component does.
TEST(TickLists, ChangesMadeDuringAPassFollowAttachOrder) {
  struct Case {
    const char* name;
    std::function<void(GameObject& a, GameObject& b, GameObject& c, GameObject& d)> setup;
    std::function<void(GameObject& a, GameObject& b, GameObject& c, GameObject& d)> duringB;
    Log_ updates;
  };
  auto comp = [](GameObject& o) { return o.components().front().get(); };
  const std::vector<Case> cases = {
      {"nothing changes", {}, {}, {"a", "b", "c", "d"}},
      {"b disables c ahead",
       {},
       [&](auto&, auto&, auto& c, auto&) { comp(c)->SetEnabled(false); },
       {"a", "b", "d"}},
      {"b disables a behind",
       {},
       [&](auto& a, auto&, auto&, auto&) { comp(a)->SetEnabled(false); },
       {"a", "b", "c", "d"}},
      {"b re-enables c ahead",
       [&](auto&, auto&, auto& c, auto&) { comp(c)->SetEnabled(false); },
       [&](auto&, auto&, auto& c, auto&) { comp(c)->SetEnabled(true); },
       {"a", "b", "c", "d"}},
      {"b re-enables a behind",
       [&](auto& a, auto&, auto&, auto&) { comp(a)->SetEnabled(false); },
       [&](auto& a, auto&, auto&, auto&) { comp(a)->SetEnabled(true); },
       {"b", "c", "d"}},
      {"b disables itself",
       {},
       [&](auto&, auto& b, auto&, auto&) { comp(b)->SetEnabled(false); },
       {"a", "b", "c", "d"}},
      {"b deactivates c and d",
       {},
       [&](auto&, auto&, auto& c, auto& d) {
         c.SetActive(false);
         d.SetActive(false);
       },
       {"a", "b"}},
      {"b swaps: off a and c, back on d",
       [&](auto&, auto&, auto&, auto& d) { d.SetActive(false); },
       [&](auto& a, auto&, auto& c, auto& d) {
         a.SetActive(false);
         c.SetActive(false);
         d.SetActive(true);
       },
       {"a", "b", "d"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene s;
    Log_ log;
    GameObject* o[4];
    const char* ids[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
      o[i] = &s.CreateObject(ids[i]);
      o[i]->AddComponent<Ticker>(log, ids[i]);
    }
    s.Tick();  // all started
    if (k.setup) k.setup(*o[0], *o[1], *o[2], *o[3]);
    auto* b = static_cast<Ticker*>(comp(*o[1]));
    if (k.duringB) b->onUpdate = [&] { k.duringB(*o[0], *o[1], *o[2], *o[3]); };
    log.clear();
    s.Tick();
    Log_ updates;
    for (const std::string& line : log)
      if (line.size() > 7 && line.compare(line.size() - 7, 7, ".update") == 0)
        updates.push_back(line.substr(0, line.size() - 7));
    EXPECT_EQ(updates, k.updates);
  }
}

TEST(TickLists, CosmeticHooksRunOnlyWithCosmeticsOn) {
  Scene s;
  GameObject& o = s.CreateObject("note");
  auto& spin = o.AddComponent<Spinner>();
  s.RunTicks(2);
  EXPECT_EQ(spin.spins, 2);
  s.SetCosmetics(false);
  s.RunTicks(5);
  EXPECT_EQ(spin.spins, 2);
  EXPECT_FALSE(Contains(s.updating(), spin));
  // Parked and taken out again while cosmetics are off: still skipped.
  o.SetActive(false);
  o.SetActive(true);
  s.Tick();
  EXPECT_EQ(spin.spins, 2);
  s.SetCosmetics(true);
  s.Tick();
  EXPECT_EQ(spin.spins, 3);
}
