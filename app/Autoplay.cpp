#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/DemoGame.h"
#include "game/meta/TargetData.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Object_Disable.h"
#include "game/player/PlayerData.h"
#include "game/expansion/Door_Open.h"
#include "scene/Shop.h"

namespace {

float Flat(Vector3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}
float FlatDistance(Vector3 a, Vector3 b) {
  return Flat(a - b);
}

bool Carries(const AutoplayLook& look, int item) {
  return std::find(look.items.begin(), look.items.end(), item) != look.items.end();
}

bool IsSale(AutoplayStation k) {
  return k == AutoplayStation::Bed || k == AutoplayStation::Counter || k == AutoplayStation::Zone ||
         k == AutoplayStation::Tub || k == AutoplayStation::Upgrade || k == AutoplayStation::Panel;
}

/// Upgrade stations and the upgrade-and-hire table: they make the work faster, not the shop bigger.
bool IsExtra(AutoplayStation k) {
  return k == AutoplayStation::Upgrade || k == AutoplayStation::Panel;
}

/// A bought bed that can take a pet of `map` now.
bool FreeBed(const AutoplaySpot& s, int map) {
  return s.kind == AutoplayStation::Bed && s.open && s.price <= 0 && !s.occupied && s.map == map;
}

bool Asking(const AutoplaySpot& s) {
  return s.kind == AutoplayStation::Bed && s.open && s.price <= 0 && s.occupied && s.need >= 0;
}

int CountCarried(const AutoplayLook& look, int item) {
  return static_cast<int>(std::count(look.items.begin(), look.items.end(), item));
}

/// Pets of `map` asking for `item` now.
int CountAsking(const AutoplayLook& look, int item, int map) {
  int n = 0;
  for (const AutoplaySpot& s : look.spots) n += Asking(s) && s.need == item && s.map == map ? 1 : 0;
  return n;
}

/// More bought beds free than pets carried (or no beds seen at all).
bool RoomForMorePets(const AutoplayLook& look) {
  int freeBeds = 0, knownBeds = 0;
  for (const AutoplaySpot& s : look.spots)
    if (s.kind == AutoplayStation::Bed) {
      ++knownBeds;
      if (FreeBed(s, s.map)) ++freeBeds;
    }
  return knownBeds == 0 || freeBeds > static_cast<int>(look.petMaps.size());
}

int Rank(AutoplayAct a) {
  switch (a) {
    // Money lying about comes first, even in the tutorial (where only piles count, not the gift);
    // so does the till, where owners wait to pay.
    case AutoplayAct::Collect:
      return 0;
    case AutoplayAct::Serve:
      return 1;
    case AutoplayAct::Tutorial:
      return 2;
    case AutoplayAct::Feed:
      return 3;
    // Money in hand goes on the next station before more work is fetched: a human buys the bed
    // the moment it is affordable, since every bed brings more customers.
    case AutoplayAct::Buy:
      return 4;
    case AutoplayAct::TakeItem:
      return 5;
    case AutoplayAct::LayPet:
      return 6;
    case AutoplayAct::FetchPet:
      return 7;
    case AutoplayAct::Dump:
      return 8;
    case AutoplayAct::Idle:
      return 9;
  }
  return 9;
}

/// Owners wait at the till with nobody else serving, or its pile waits to be taken.
bool TillWants(const AutoplaySpot& s) {
  return s.kind == AutoplayStation::Checkout && s.open && ((s.occupied && s.stage == 0) || s.ready > 0);
}

AutoplayGoal GoalAt(AutoplayAct act, const AutoplaySpot& s, bool standStill, int item = -1) {
  AutoplayGoal g;
  g.act = act;
  g.object = s.object;
  g.stand = s.stand;
  g.reach = s.reach;
  g.standStill = standStill;
  g.item = item;
  return g;
}

}  // namespace

const char* AutoplayActName(AutoplayAct act) {
  switch (act) {
    case AutoplayAct::Idle:
      return "idle";
    case AutoplayAct::Tutorial:
      return "tutorial";
    case AutoplayAct::Collect:
      return "collect";
    case AutoplayAct::Feed:
      return "feed";
    case AutoplayAct::TakeItem:
      return "take-item";
    case AutoplayAct::LayPet:
      return "lay-pet";
    case AutoplayAct::FetchPet:
      return "fetch-pet";
    case AutoplayAct::Buy:
      return "buy";
    case AutoplayAct::Dump:
      return "dump";
    case AutoplayAct::Serve:
      return "serve";
  }
  return "?";
}

const AutoplaySpot* AutoplayLook::Find(const GameObject* object) const {
  if (!object) return nullptr;
  // A step or a trigger may point at a child of the station (a counter's pick-up trigger).
  for (const Transform* t = &object->transform(); t; t = t->Parent())
    for (const AutoplaySpot& s : spots)
      if (s.object == &t->gameObject()) return &s;
  return nullptr;
}

// Pilot ---------------------------------------------------------------------------------------------

void AutoplayPilot::SetTarget(Vector3 target, Vector3 from) {
  if (m_hasTarget && FlatDistance(target, m_target) < 1.0f) return;
  m_target = target;
  m_hasTarget = true;
  m_sidestepTicks = 0;
  Plan(from);
}

void AutoplayPilot::Plan(Vector3 position) {
  m_path.clear();
  m_next = 1;
  m_sinceplan = 0;
  if (!m_nav || !m_nav->FindPath(position, m_target, m_path) || m_path.size() < 2)
    m_path = {position, m_target};
  // The mesh keeps a margin from obstacles, so its nearest point can fall short of a stand point
  // close to a table; the last leg then goes straight on.
  if (FlatDistance(m_path.back(), m_target) > 0.5f) m_path.push_back(m_target);
}

Vector2 AutoplayPilot::Steer(Vector3 position, float reach) {
  if (!m_hasTarget || FlatDistance(position, m_target) <= reach) return {};
  if (m_path.empty() || ++m_sinceplan >= static_cast<int>(kReplanSeconds * kTicksPerSecond)) Plan(position);
  if (m_sidestepTicks > 0) {
    --m_sidestepTicks;
    return m_sidestep;
  }
  while (m_next + 1 < m_path.size() && FlatDistance(position, m_path[m_next]) < kWaypointReach) ++m_next;
  Vector3 d = m_path[m_next] - position;
  float len = Flat(d);
  if (len < 1e-4f) return {};
  return {d.x / len, d.z / len};
}

float AutoplayPilot::Remaining(Vector3 position) const {
  if (!m_hasTarget) return 0;
  if (m_path.empty() || m_next >= m_path.size()) return FlatDistance(position, m_target);
  float sum = FlatDistance(position, m_path[m_next]);
  for (size_t i = m_next + 1; i < m_path.size(); ++i) sum += FlatDistance(m_path[i - 1], m_path[i]);
  return sum;
}

void AutoplayPilot::Unstick(Vector3 position) {
  Plan(position);
  Vector3 d = (m_next < m_path.size() ? m_path[m_next] : m_target) - position;
  float len = Flat(d);
  Vector2 ahead = len > 1e-4f ? Vector2{d.x / len, d.z / len} : Vector2{1, 0};
  // Sideways, alternating, and now and then backwards: a corner holds from one side only.
  ++m_unsticks;
  Vector2 side = (m_unsticks % 2) ? Vector2{-ahead.y, ahead.x} : Vector2{ahead.y, -ahead.x};
  if (m_unsticks % 3 == 0) side = {-ahead.x, -ahead.y};
  m_sidestep = side;
  m_sidestepTicks = kTicksPerSecond / 2;
}

// Brain ---------------------------------------------------------------------------------------------

AutoplayGoal AutoplayBrain::Choose(const AutoplayLook& look) const {
  return Rank(look, -1);
}

bool AutoplayBrain::SetAside(const GameObject* object, AutoplayAct act, float now) const {
  auto it = m_setAsideUntil.find(Key{object, act});
  return it != m_setAsideUntil.end() && now < it->second;
}

AutoplayGoal AutoplayBrain::Rank(const AutoplayLook& look, float now) const {
  AutoplayGoal idle;
  if (!look.hasPlayer) return idle;
  auto allowed = [&](const AutoplaySpot& s, AutoplayAct act) {
    // New work (pets to fetch, items to take, piles and the till) only on the focus map; what is
    // in hand is finished wherever it belongs, and purchases are made on either side.
    if (look.focusMap != 0 && s.map != look.focusMap &&
        (act == AutoplayAct::FetchPet || act == AutoplayAct::TakeItem || act == AutoplayAct::Collect ||
         act == AutoplayAct::Serve))
      return false;
    return now < 0 || !SetAside(s.object, act, now);
  };
  auto nearest = [&](auto&& pick, AutoplayAct act) -> const AutoplaySpot* {
    const AutoplaySpot* best = nullptr;
    float bestD = 1e30f;
    for (const AutoplaySpot& s : look.spots) {
      if (!pick(s) || !allowed(s, act)) continue;
      float d = FlatDistance(s.stand, look.player);
      if (d < bestD) bestD = d, best = &s;
    }
    return best;
  };
  int freeBeds = 0, knownBeds = 0;
  for (const AutoplaySpot& s : look.spots)
    if (s.kind == AutoplayStation::Bed) {
      ++knownBeds;
      if (FreeBed(s, s.map)) ++freeBeds;
    }

  // The tutorial leads: its step names the station and what to do there.
  if (look.tutorial) {
    if (look.tutorialStep < 0 || !look.stepTarget) return idle;
    // Piles first: the next step usually costs money. Never the gift out of its own step, which
    // could then never end.
    if (const AutoplaySpot* s =
            nearest([](const AutoplaySpot& c) { return c.kind == AutoplayStation::Pile && c.open; },
                    AutoplayAct::Collect))
      return GoalAt(AutoplayAct::Collect, *s, false);
    if (const AutoplaySpot* s = nearest(TillWants, AutoplayAct::Serve))
      return GoalAt(AutoplayAct::Serve, *s, true);
    const AutoplaySpot* spot = look.stepObject ? look.Find(look.stepObject) : nullptr;
    AutoplayGoal step;
    step.act = AutoplayAct::Tutorial;
    step.object = look.stepObject;
    step.stand = spot ? spot->stand : *look.stepTarget;
    step.reach = spot ? spot->reach : 4;
    step.item = look.tutorialStep;
    const std::string& ev = look.stepEvent;
    step.standStill = ev != "GiftCashCollected";
    bool setAside = now >= 0 && SetAside(step.object, AutoplayAct::Tutorial, now);
    if (ev == "PetOnBed" && look.petMaps.empty()) {
      if (const AutoplaySpot* r =
              nearest([](const AutoplaySpot& c) { return c.kind == AutoplayStation::Reception; },
                      AutoplayAct::FetchPet))
        return GoalAt(AutoplayAct::FetchPet, *r, true);
    }
    // While the owner is on the way the player serves and collects; carrying the item, the step's
    // station is the pet's bed.
    bool waitStep = ev == "OwnerPaid";
    if (!setAside && (!waitStep || !look.items.empty())) return step;
    if (const AutoplaySpot* s = nearest(
            [&](const AutoplaySpot& c) { return Asking(c) && Carries(look, c.need); }, AutoplayAct::Feed))
      return GoalAt(AutoplayAct::Feed, *s, true, s->need);
    return idle;
  }

  // Money first: piles and gifts only wait for a touch.
  if (const AutoplaySpot* s = nearest(
          [](const AutoplaySpot& c) {
            return (c.kind == AutoplayStation::Pile || c.kind == AutoplayStation::Gift) && c.open;
          },
          AutoplayAct::Collect))
    return GoalAt(AutoplayAct::Collect, *s, false);

  // Owners at the till pay only while someone serves there.
  if (const AutoplaySpot* s = nearest(TillWants, AutoplayAct::Serve))
    return GoalAt(AutoplayAct::Serve, *s, true);

  // At a counter with items in hand and more pets asking for them: take more before going.
  if (look.itemRoom > 0)
    for (const AutoplaySpot& c : look.spots) {
      if (c.kind != AutoplayStation::Counter || !c.open || c.price > 0 || c.ready <= 0 ||
          FlatDistance(c.stand, look.player) > c.reach * 2 || !allowed(c, AutoplayAct::TakeItem))
        continue;
      int carried = CountCarried(look, c.need);
      if (carried > 0 && carried < CountAsking(look, c.need, c.map))
        return GoalAt(AutoplayAct::TakeItem, c, true, c.need);
    }

  // Serve what is carried.
  if (const AutoplaySpot* s = nearest(
          [&](const AutoplaySpot& c) { return Asking(c) && Carries(look, c.need); }, AutoplayAct::Feed))
    return GoalAt(AutoplayAct::Feed, *s, true, s->need);

  // Spend: a table of a kind the map does not serve yet first, saving up for it (it lets pets ask
  // for more and pays more per pet); otherwise the cheapest station the money covers.
  {
    const AutoplaySpot* table = nullptr;
    for (const AutoplaySpot& s : look.spots) {
      if (s.kind != AutoplayStation::Counter || !s.open || s.price <= 0 || !allowed(s, AutoplayAct::Buy))
        continue;
      bool served = false;
      for (const AutoplaySpot& o : look.spots)
        served = served ||
                 (o.kind == AutoplayStation::Counter && o.map == s.map && o.need == s.need && o.price <= 0);
      if (!served && (!table || s.price < table->price)) table = &s;
    }
    if (table && table->price <= look.money) return GoalAt(AutoplayAct::Buy, *table, true, table->stage);
    // Upgrades and hires only while half of the next bed, table, zone or tub stays covered:
    // those bring customers, and the shop's later unlocks count beds. A zone is saved for whole:
    // it opens a new map, and the upgrades on sale meanwhile would keep its price out of reach.
    int nextCore = 0;
    bool nextIsZone = false;
    for (const AutoplaySpot& s : look.spots)
      if (IsSale(s.kind) && !IsExtra(s.kind) && s.open && s.price > 0 &&
          (nextCore == 0 || s.price < nextCore)) {
        nextCore = s.price;
        nextIsZone = s.kind == AutoplayStation::Zone;
      }
    const int reserve = nextIsZone ? nextCore : nextCore / 2;
    const AutoplaySpot* best = nullptr;
    for (const AutoplaySpot& s : look.spots) {
      if (table) break;
      if (!IsSale(s.kind) || !s.open || s.price <= 0 || s.price > look.money || !allowed(s, AutoplayAct::Buy))
        continue;
      if (IsExtra(s.kind) && s.price > look.money - reserve) continue;
      if (!best || s.price < best->price ||
          (s.price == best->price &&
           FlatDistance(s.stand, look.player) < FlatDistance(best->stand, look.player)))
        best = &s;
    }
    if (best) return GoalAt(AutoplayAct::Buy, *best, true, best->stage);
  }

  // Fetch what an asking pet wants from an open counter of its map, making room if needed.
  for (const AutoplaySpot& bed : look.spots) {
    if (!Asking(bed) || CountCarried(look, bed.need) >= CountAsking(look, bed.need, bed.map)) continue;
    const AutoplaySpot* counter = nearest(
        [&](const AutoplaySpot& c) {
          return c.kind == AutoplayStation::Counter && c.open && c.price <= 0 && c.need == bed.need &&
                 c.map == bed.map;
        },
        AutoplayAct::TakeItem);
    if (!counter) continue;
    if (look.itemRoom > 0) return GoalAt(AutoplayAct::TakeItem, *counter, true, bed.need);
    if (const AutoplaySpot* bin = nearest(
            [](const AutoplaySpot& c) { return c.kind == AutoplayStation::Dustbin; }, AutoplayAct::Dump))
      return GoalAt(AutoplayAct::Dump, *bin, false);
  }

  // Carried pets to free beds of their map.
  if (!look.petMaps.empty()) {
    int map = look.petMaps.front();  // the bottom pet is laid first
    if (const AutoplaySpot* s =
            nearest([&](const AutoplaySpot& c) { return FreeBed(c, map); }, AutoplayAct::LayPet))
      return GoalAt(AutoplayAct::LayPet, *s, false);
  }

  // Waiting pets while beds are free (or while the bot cannot see the beds at all).
  if (look.petRoom > 0 && RoomForMorePets(look)) {
    if (const AutoplaySpot* s = nearest(
            [](const AutoplaySpot& c) {
              return c.kind == AutoplayStation::Reception && c.open && c.ready > 0;
            },
            AutoplayAct::FetchPet))
      return GoalAt(AutoplayAct::FetchPet, *s, true);
  }

  // Items nobody has wanted for a while go in the bin.
  if (!look.items.empty() && m_dumpUseless) {
    if (const AutoplaySpot* bin = nearest(
            [](const AutoplaySpot& c) { return c.kind == AutoplayStation::Dustbin; }, AutoplayAct::Dump))
      return GoalAt(AutoplayAct::Dump, *bin, false);
  }
  return idle;
}

bool AutoplayBrain::StillWanted(const AutoplayGoal& g, const AutoplayLook& look) const {
  const AutoplaySpot* s = look.Find(g.object);
  switch (g.act) {
    case AutoplayAct::Idle:
      return true;
    case AutoplayAct::Tutorial:
      return look.tutorial && look.tutorialStep == g.item;
    case AutoplayAct::Collect:
      return s && s->open;
    case AutoplayAct::Feed:
      return s && Asking(*s) && s->need == g.item && Carries(look, g.item);
    case AutoplayAct::TakeItem: {
      // As many as pets ask for, unless the counter runs dry with some already in hand.
      if (!s || look.itemRoom <= 0) return false;
      int carried = CountCarried(look, g.item);
      if (carried >= CountAsking(look, g.item, s->map)) return false;
      return carried == 0 || s->ready > 0;
    }
    case AutoplayAct::LayPet:
      return s && !look.petMaps.empty() && FreeBed(*s, look.petMaps.front());
    case AutoplayAct::FetchPet:
      return s && look.petRoom > 0 && (look.tutorial || (s->ready > 0 && RoomForMorePets(look)));
    case AutoplayAct::Buy:
      return s && s->open && s->price > 0 && s->stage == g.item && look.money > 0;
    case AutoplayAct::Dump:
      return !look.items.empty();
    case AutoplayAct::Serve:
      return s && TillWants(*s);
  }
  return false;
}

std::uint64_t AutoplayBrain::Fingerprint(const AutoplayLook& look) const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
  mix(look.money);
  mix(static_cast<std::int64_t>(look.items.size()));
  mix(static_cast<std::int64_t>(look.petMaps.size()));
  mix(look.tutorialStep);
  if (const AutoplaySpot* s = look.Find(m_goal.object)) {
    mix(s->price);
    mix(s->ready);
    mix(s->need);
    mix(s->occupied);
    mix(s->open);
  }
  return h;
}

void AutoplayBrain::Adopt(const AutoplayGoal& goal, const AutoplayLook& look, float now) {
  m_goal = goal;
  m_cameFrom = look.player;
  m_goalSince = now;
  m_best = 1e30f;
  m_bestAt = now;
  m_unsticksThisGoal = 0;
  m_arrived = false;
  m_print = Fingerprint(look);
  m_printAt = now;
  m_reentries = 0;
  m_steppingOff = false;
}

void AutoplayBrain::Drop(float now) {
  ++m_drops;
  m_setAsideUntil[Key{m_goal.object, m_goal.act}] = now + kSetAsideSeconds;
  m_goal = AutoplayGoal{};
  m_steppingOff = false;
  m_arrived = false;
}

bool AutoplayBrain::TakeUnstickRequest() {
  bool r = m_unstickPending;
  m_unstickPending = false;
  return r;
}

AutoplayBrain::Order AutoplayBrain::Think(const AutoplayLook& look, float now, float remaining, bool fresh) {
  m_now = now;
  Order order;
  if (!look.hasPlayer) return order;
  if (fresh) Decide(look, now);
  return Follow(look, now, remaining);
}

void AutoplayBrain::Decide(const AutoplayLook& look, float now) {
  // Items carried that no asking pet wants start a clock; the bin waits at the end of it.
  bool useless = !look.items.empty();
  for (int item : look.items)
    for (const AutoplaySpot& s : look.spots)
      if (Asking(s) && s.need == item) useless = false;
  if (!useless)
    m_uselessSince = -1;
  else if (m_uselessSince < 0)
    m_uselessSince = now;
  m_dumpUseless = useless && now - m_uselessSince >= kUselessItemSeconds;

  if (m_goal.valid() && !StillWanted(m_goal, look)) m_goal = AutoplayGoal{};
  AutoplayGoal best = Rank(look, now);
  if (!m_goal.valid() || m_goal.act == AutoplayAct::Idle) {
    if (!best.Same(m_goal)) Adopt(best, look, now);
  } else if (!best.Same(m_goal) && ::Rank(best.act) < ::Rank(m_goal.act)) {
    // A goal that keeps interrupting the same unfinished one flickers (a pile busy, a pet
    // arriving and leaving): after a few times it is set aside and the interrupted goal goes on.
    auto& times = m_takenUpAt[Key{best.object, best.act}];
    times.push_back(now);
    times.erase(std::remove_if(times.begin(), times.end(), [&](float t) { return now - t > kFlipWindow; }),
                times.end());
    if (static_cast<int>(times.size()) >= kMaxFlips) {
      m_setAsideUntil[Key{best.object, best.act}] = now + kSetAsideSeconds;
      times.clear();
    } else {
      Adopt(best, look, now);
    }
  }
}

AutoplayBrain::Order AutoplayBrain::Follow(const AutoplayLook& look, float now, float remaining) {
  Order order;
  if (m_goal.act == AutoplayAct::Idle && !m_goal.object) return order;

  // While a pop-up holds the game nothing moves; no clock runs.
  if (!look.gateOpen) {
    m_bestAt = now;
    m_printAt = now;
    return order;
  }

  if (m_steppingOff) {
    if (FlatDistance(look.player, m_stepOffPoint) <= 3.0f || now - m_printAt > kStuckSeconds * 2) {
      m_steppingOff = false;
      m_printAt = now;
      m_best = 1e30f;
      m_bestAt = now;
    } else {
      order.walk = true;
      order.target = m_stepOffPoint;
      order.reach = 3.0f;
      order.steppingOff = true;
      return order;
    }
  }

  float d = FlatDistance(look.player, m_goal.stand);
  if (d > m_goal.reach) {
    m_arrived = false;
    order.walk = true;
    order.target = m_goal.stand;
    order.reach = m_goal.standStill ? m_goal.reach * 0.5f : m_goal.reach * 0.25f;
    // On the way: getting closer along the path is progress. A new target starts a new measure
    // (the distance given this tick still belongs to the old one).
    if (FlatDistance(order.target, m_measuredTarget) > 1.0f) {
      m_measuredTarget = order.target;
      m_best = 1e30f;
      m_bestAt = now;
    } else if (remaining < m_best - 1.0f) {
      m_best = remaining;
      m_bestAt = now;
    } else if (now - m_bestAt > kStuckSeconds) {
      m_bestAt = now;
      m_best = remaining;
      if (++m_unsticksThisGoal > kUnsticksBeforeDrop) {
        Drop(now);
        return Order{};
      }
      m_unstickPending = true;
      ++m_unstickRequests;
    }
    return order;
  }

  // On the station: piles and gifts go on being walked into, the rest wait standing still.
  if (!m_arrived) {
    m_arrived = true;
    m_print = Fingerprint(look);
    m_printAt = now;
  }
  if (!m_goal.standStill) {
    order.walk = true;
    order.target = m_goal.stand;
    order.reach = m_goal.reach * 0.25f;
  }
  std::uint64_t print = Fingerprint(look);
  const AutoplaySpot* s = look.Find(m_goal.object);
  // Nothing to hand over yet is no failure: a counter restocks, a pet walks in.
  bool waiting = s && (s->kind == AutoplayStation::Counter || s->kind == AutoplayStation::Reception) &&
                 s->price <= 0 && s->ready == 0;
  // Owners walking up the queue are no failure either.
  if (s && s->kind == AutoplayStation::Checkout && s->occupied) waiting = true;
  if (m_goal.act == AutoplayAct::Tutorial && (look.stepEvent == "OwnerPaid" || look.stepEvent == "PetOnBed"))
    waiting = true;
  if (print != m_print) {
    m_print = print;
    m_printAt = now;
  } else if (now - m_printAt > (waiting ? kWaitOnStationSeconds : kIdleOnStationSeconds)) {
    // Most stations start a pass on entry: step off and come back.
    if (++m_reentries > kReentriesBeforeDrop) {
      Drop(now);
      return Order{};
    }
    // Back the way it came (walkable, and outside the station's zone), far enough to leave any
    // trigger; a second try goes the other way round.
    Vector3 away = m_cameFrom - m_goal.stand;
    float len = Flat(away);
    Vector3 dir = len > 5.0f ? away / len : Vector3{1, 0, 0};
    if (m_reentries % 2 == 0) dir = Vector3{-dir.z, 0, dir.x};
    m_stepOffPoint = m_goal.stand + dir * kStepOffDistance;
    m_steppingOff = true;
    m_printAt = now;
    order.walk = true;
    order.target = m_stepOffPoint;
    order.reach = 3.0f;
    order.steppingOff = true;
  }
  return order;
}

// The bot on a shop --------------------------------------------------------------------------------

namespace {

int ItemCode(const std::string& kind) {
  if (kind == "Water") return 1;
  if (kind == "Milk") return 2;
  return 0;
}

bool Tap(Scene& scene, const char* name) {
  GameObject* o = scene.Find(name);
  if (!o || !o->activeInHierarchy()) return false;
  // A tap where the button is drawn, as a finger would; without the UI module, the button itself.
  if (UiSystem* ui = scene.FindSystem<UiSystem>())
    if (ui->ClickObject(*o)) return true;
  Button* b = o->GetComponent<Button>();
  return b && b->Press();
}

}  // namespace

Autoplay::Autoplay(GameApp& app, std::function<void(const std::string&)> report)
    : m_app(app), m_scene(app.scene()), m_report(std::move(report)) {}

Autoplay::~Autoplay() = default;

void Autoplay::Look() {
  AutoplayLook look;
  Shop* shop = Shop::Of(m_scene);
  GameManager* gm = shop && shop->manager ? shop->manager : GameManager::Instance;
  GameData* data = shop ? &shop->record : (gm ? gm->Data : nullptr);
  const bool tutorialDone = data && data->IS_Demo;
  if (gm) look.gateOpen = gm->IS_Game_Start;
  if (data) look.money = data->Money;
  GameObject* player = shop && shop->player ? shop->player : (gm ? gm->Player : nullptr);
  if (player) {
    look.hasPlayer = player->activeInHierarchy();
    look.player = player->transform().Position();
    if (const PlayerData* stack = player->GetComponent<PlayerData>()) {
      for (const GameObject* item : stack->Item_list)
        if (const Object_Disable* f = item ? item->GetComponent<Object_Disable>() : nullptr)
          look.items.push_back(AutoplayItem(f->Food_Id, f->Map_No));
      for (const GameObject* pet : stack->Dog_List) {
        if (!pet) continue;
        const Dog_Handle* dog = pet->GetComponent<Dog_Handle>();
        look.petMaps.push_back(dog ? dog->Map_No : 1);
      }
      look.itemRoom = stack->Capacity;
      look.petRoom = stack->DogCapacity;
    }
  }

  if (gm && gm->Demo && data && !tutorialDone) {
    const DemoGame& demo = *gm->Demo;
    look.tutorial = true;
    int step = demo.CurrentStep();
    if (step >= 0 && step < static_cast<int>(demo.DemoObject.size()) && demo.DemoObject[step]) {
      look.tutorialStep = step;
      look.stepTarget = demo.DemoObject[step]->transform().Position();
      look.stepEvent = step < static_cast<int>(demo.Step_Event.size())
                           ? std::string(DemoEventName(demo.Step_Event[step]))
                           : std::string("Any");
      if (step < static_cast<int>(demo.Collider_Object.size()) && demo.Collider_Object[step])
        look.stepObject = &demo.Collider_Object[step]->gameObject();
    }
  }

  if (shop) {
    for (const ShopCounter& c : shop->counters) {
      const Counter_Object* counter = c.counter;
      if (!counter || !c.root) continue;
      AutoplaySpot s;
      s.kind = AutoplayStation::Counter;
      s.map = c.map;
      s.id = c.id;
      s.object = c.root;
      s.stand = c.standPoint;
      s.price = std::max(0, counter->Prize);
      s.open = c.root->activeInHierarchy() && (tutorialDone || counter->Is_Demo_Buy);
      s.need = AutoplayItem(ItemCode(c.kind), c.map);
      s.ready = counter->IsBought() ? counter->ReadyCount() : 0;
      look.spots.push_back(s);
      if (const Workerupdate* station =
              c.upgradeStation ? c.upgradeStation->GetComponent<Workerupdate>() : nullptr) {
        AutoplaySpot u;
        u.kind = AutoplayStation::Upgrade;
        u.map = c.map;
        u.id = c.id;
        u.object = c.upgradeStation;
        u.stand = c.upgradeStandPoint;
        bool forSale = station->HasSlot() && station->Level_no <= Workerupdate::kLevels;
        u.price = forSale ? std::max(0, station->Level_Prize) : 0;
        u.stage = station->Level_no;
        u.open = tutorialDone && c.upgradeStation->activeInHierarchy();
        look.spots.push_back(u);
      }
    }
    if (shop->dustbin && shop->dustbin->activeInHierarchy()) {
      AutoplaySpot s;
      s.kind = AutoplayStation::Dustbin;
      s.object = shop->dustbin;
      s.stand = shop->dustbinStandPoint;
      look.spots.push_back(s);
    }
    for (GameObject* gift : shop->gifts) {
      if (!gift || !gift->activeInHierarchy()) continue;
      AutoplaySpot s;
      s.kind = AutoplayStation::Gift;
      s.object = gift;
      s.stand = gift->transform().Position();
      s.stand.y = 0;
      s.reach = 2;
      look.spots.push_back(s);
    }
  }
  // Beds, receptions and purchase zones are not in the shop's links: the bot knows them by sight.
  // The scene makes its stations and customers up front and only shows and hides them; a slow
  // rescan is enough.
  if (m_ticks - m_indexedAt >= 30 * kTicksPerSecond || m_ticks <= 1) Index();
  for (const DogBad_Data* bed : m_beds) {
    const GameObject& o = bed->gameObject();
    if (!o.activeInHierarchy()) continue;
    AutoplaySpot s;
    s.kind = AutoplayStation::Bed;
    s.map = bed->Map_No;
    s.id = bed->Bad_Id;
    s.object = &o;
    s.stand = StandPoint(o);
    s.price = bed->Is_Buy ? 0 : std::max(0, bed->Bad_Prize);
    s.open = bed->Is_Buy || tutorialDone || bed->Is_Demo_Buy;
    s.occupied = bed->current_state != CurrentState::Empty;
    s.need = bed->current_state == CurrentState::Food ? AutoplayItem(bed->Dog_ReqItemNo, bed->Map_No) : -1;
    look.spots.push_back(s);
  }
  for (const Dog_Manager* desk : m_receptions) {
    const GameObject& o = desk->gameObject();
    if (!o.activeInHierarchy()) continue;
    AutoplaySpot s;
    s.kind = AutoplayStation::Reception;
    s.map = desk->Map_No;
    s.object = &o;
    s.stand = StandPoint(o);
    for (const Transform* point : desk->Dog_Point)
      if (const Bad_Area_Call* call = point ? point->gameObject().GetComponent<Bad_Area_Call>() : nullptr)
        if (call->currentstats == Current_Stats::Full) ++s.ready;
    look.spots.push_back(s);
  }
  for (const Room_Buy* zone : m_zones) {
    const GameObject& o = zone->gameObject();
    if (!o.activeInHierarchy() || zone->Bought()) continue;
    AutoplaySpot s;
    s.kind = AutoplayStation::Zone;
    s.map = zone->MapNo;
    s.id = zone->Room_ID;
    s.object = &o;
    s.stand = StandPoint(o);
    s.price = std::max(0, zone->Prize);
    s.open = tutorialDone;
    look.spots.push_back(s);
  }
  for (const Bath_Tube* tub : m_tubs) {
    const GameObject& o = tub->gameObject();
    // A tub is offered once its price sign is shown (the shop reveals it as it grows).
    if (!o.activeInHierarchy() || tub->IS_Buy ||
        (tub->Prize_Object && !tub->Prize_Object->activeInHierarchy()))
      continue;
    AutoplaySpot s;
    s.kind = AutoplayStation::Tub;
    s.id = tub->Id;
    s.object = &o;
    s.stand = StandPoint(o);
    s.price = std::max(0, tub->Prize);
    s.open = tutorialDone;
    look.spots.push_back(s);
  }
  // The upgrade-and-hire tables of both maps, priced at the cheapest offer the panel showed (a
  // first look when it has never been opened). The panel shows the offers of the map it is opened
  // on, so a price seen on one map is a guess on the other; a refused offer is left out a while.
  for (int map = 1; map <= 2 && shop && UiManager::Instance && tutorialDone; ++map) {
    GameObject* panelTable = map == 1 ? shop->upgradeTable : shop->upgradeTableMap2;
    if (!panelTable || !panelTable->activeInHierarchy()) continue;
    constexpr int kFirstLook = 150;
    AutoplaySpot s;
    s.kind = AutoplayStation::Panel;
    s.map = map;
    s.object = panelTable;
    s.stand = map == 1 ? shop->upgradeTableStandPoint : shop->upgradeTableMap2StandPoint;
    s.stage = m_panelBuys;
    bool anyPrice = false;
    int cheapest = 0;
    const float now = m_scene.time();
    for (const Offer& o : PanelOffers()) {
      anyPrice = true;
      auto refused = m_refusedUntil.find(o.button);
      if (refused != m_refusedUntil.end() && now < refused->second) continue;
      if (cheapest == 0 || o.price < cheapest) cheapest = o.price;
    }
    s.price = anyPrice ? cheapest : kFirstLook;
    if (s.price > 0) look.spots.push_back(s);
  }
  if (const Cash_Counter* till = Cash_Counter::Instance; till && till->gameObject().activeInHierarchy()) {
    AutoplaySpot s;
    s.kind = AutoplayStation::Checkout;
    s.object = &till->gameObject();
    s.stand = StandPoint(till->gameObject());
    // A queue whose head went back to its pool never moves again (the notes being laid wait on
    // it): nothing to serve or take there.
    const Transform* head = till->LineCharecter.empty() ? nullptr : till->LineCharecter.front();
    const bool blocked = head && !head->gameObject().activeInHierarchy();
    s.ready = blocked ? 0 : till->CashCount;
    s.occupied = head && !blocked;
    s.stage = till->IsCasher && till->Chasher_Object && &till->Chasher_Object->gameObject() != player ? 1 : 0;
    look.spots.push_back(s);
  }
  if (gm) {
    for (Transform* pile : gm->Ch_money_List) {
      if (!pile || !pile->gameObject().activeInHierarchy()) continue;
      const Charecter_Money* cash = pile->gameObject().GetComponent<Charecter_Money>();
      AutoplaySpot s;
      s.kind = AutoplayStation::Pile;
      s.object = &pile->gameObject();
      s.stand = pile->Position();
      s.stand.y = 0;
      // A pile lies on the map on its side of the door (owners leave them where they stand).
      if (shop && shop->door && s.stand.z > shop->door->transform().Position().z) s.map = 2;
      s.reach = 2;
      s.open = !cash || !cash->IS_Call;
      look.spots.push_back(s);
    }
  }
  // A station that reads paid (or an upgrade a level up) since the last look is a purchase.
  for (const AutoplaySpot& now : look.spots) {
    if (!IsSale(now.kind)) continue;
    if (const AutoplaySpot* before = m_look.Find(now.object))
      if (before->kind == now.kind && ((before->price > 0 && now.price <= 0) || before->stage != now.stage))
        ++m_purchases;
  }
  // Once the second map takes pets, the bot works the two maps by turns.
  const bool secondMapWorks = std::any_of(look.spots.begin(), look.spots.end(), [](const AutoplaySpot& s) {
    return s.kind == AutoplayStation::Reception && s.map == 2;
  });
  if (secondMapWorks && !look.tutorial)
    look.focusMap = 1 + static_cast<int>(m_scene.time() / kFocusSeconds) % 2;
  m_look = std::move(look);
}

void Autoplay::Index() {
  m_indexedAt = m_ticks;
  m_beds.clear();
  m_receptions.clear();
  m_zones.clear();
  m_pets.clear();
  m_owners.clear();
  m_points.clear();
  m_tubs.clear();
  for (Component* c : m_scene.components()) {
    if (auto* bed = dynamic_cast<DogBad_Data*>(c))
      m_beds.push_back(bed);
    else if (auto* desk = dynamic_cast<Dog_Manager*>(c))
      m_receptions.push_back(desk);
    else if (auto* zone = dynamic_cast<Room_Buy*>(c))
      m_zones.push_back(zone);
    else if (auto* pet = dynamic_cast<Dog_Handle*>(c))
      m_pets.push_back(pet);
    else if (auto* owner = dynamic_cast<Charecter_Handle*>(c))
      m_owners.push_back(owner);
    else if (auto* point = dynamic_cast<Bad_Area_Call*>(c))
      m_points.push_back(point);
    else if (auto* tub = dynamic_cast<Bath_Tube*>(c))
      m_tubs.push_back(tub);
  }
  // Tables bought since change the mesh; stand points are worked out again.
  m_stands.clear();
}

Vector3 Autoplay::StandPoint(const GameObject& station) {
  auto it = m_stands.find(&station);
  if (it != m_stands.end()) return it->second;
  // The shop knows where a player stands at most of its stations.
  if (Shop* shop = Shop::Of(m_scene)) {
    for (const ShopBed& b : shop->beds)
      if (b.root == &station) return m_stands[&station] = b.standPoint;
    for (const Shop::Tub& t : shop->tubs)
      if (t.tub && &t.tub->gameObject() == &station) return m_stands[&station] = t.standPoint;
    if (shop->reception && &shop->reception->gameObject() == &station)
      return m_stands[&station] = shop->receptionStandPoint;
    if (shop->checkout && &shop->checkout->gameObject() == &station)
      return m_stands[&station] = shop->checkoutStandPoint;
  }
  // Where its trigger is, on the nearest floor a player can walk.
  Vector3 at = station.transform().Position();
  // (on the station itself, else on a child: a tub's trigger sits below it).
  std::vector<Collider*> colliders;
  station.GetComponentsInChildren<Collider>(colliders);
  for (const Collider* c : colliders)
    if (c->isTrigger() && c->bounds().extents.x > 0) {
      at = c->bounds().center;
      break;
    }
  at.y = 0;
  if (NavWorld* nav = m_scene.FindSystem<NavWorld>())
    if (std::optional<Vector3> p = nav->SampleNearest(at)) at = *p;
  m_stands[&station] = at;
  return at;
}

void Autoplay::WatchCustomers() {
  // A customer out of its pool that neither moves nor changes step for this long, and is not
  // somewhere it may wait (on a bed, at a reception point, carried, queued), is stuck.
  constexpr float kStuckAfter = 120.0f;
  const float now = m_scene.time();
  Shop* shop = Shop::Of(m_scene);
  const PlayerData* stack = shop && shop->player ? shop->player->GetComponent<PlayerData>() : nullptr;
  auto watch = [&](const GameObject& o, int state, bool mayWait) {
    Watched& w = m_watched[&o];
    Vector3 p = o.transform().Position();
    if (!o.activeInHierarchy() || mayWait || w.since < 0 || state != w.state ||
        FlatDistance(p, w.position) > 0.5f) {
      w.since = now;
      w.state = state;
      w.position = p;
      return;
    }
    if (now - w.since > kStuckAfter && !w.reported) {
      w.reported = true;
      ++m_stuck;
      Log::Warning("autoplay: ", o.name(), " has not moved on for ", static_cast<int>(now - w.since),
                   " s (step ", state, ")");
    }
  };
  for (const Dog_Handle* pet : m_pets) {
    const GameObject& o = pet->gameObject();
    bool mayWait = false;
    for (const DogBad_Data* bed : m_beds) mayWait = mayWait || bed->My_Dog == &o;
    for (const Bad_Area_Call* point : m_points)
      mayWait = mayWait || (point->Dog == &o && point->currentstats == Current_Stats::Full);
    if (stack)
      mayWait =
          mayWait || std::find(stack->Dog_List.begin(), stack->Dog_List.end(), &o) != stack->Dog_List.end();
    watch(o, static_cast<int>(pet->Dogstats), mayWait);
  }
  for (const Charecter_Handle* owner : m_owners)
    watch(owner->gameObject(), static_cast<int>(owner->charecterState),
          owner->charecterState == Charecter_Stat::Cash_counter);
  // An owner still in the till's queue after going back to its pool blocks the till for good.
  if (const Cash_Counter* till = Cash_Counter::Instance)
    for (const Transform* queued : till->LineCharecter) {
      if (!queued || queued->gameObject().activeInHierarchy()) continue;
      Watched& w = m_watched[&queued->gameObject()];
      if (w.reported) continue;
      w.reported = true;
      ++m_tillBlocked;
      Log::Warning("autoplay: ", queued->gameObject().name(), " is queued at the till but back in its pool");
    }
}

std::vector<Autoplay::Offer> Autoplay::PanelOffers() const {
  std::vector<Offer> offers;
  const UiManager* ui = UiManager::Instance;
  if (!ui) return offers;
  // Assistants first in the list: between two offers of one price, help beats speed.
  const std::pair<Button*, int> buttons[] = {{ui->HireAssiStance, TargetKind::AssistantHired},
                                             {ui->HireAssiStance2, TargetKind::AssistantHired},
                                             {ui->HireAssiStance3, TargetKind::AssistantHired},
                                             {ui->HireAssiStance4, TargetKind::AssistantHired},
                                             {ui->HireCasher, 0},
                                             {ui->Player_Stack_button, TargetKind::PlayerCapacity},
                                             {ui->Puppy_button, TargetKind::PlayerSpeed},
                                             {ui->Assistan_Speed_button, TargetKind::AssistantSpeed},
                                             {ui->Assistan_Stack_button, TargetKind::AssistantCapacity},
                                             {ui->ExtraMoney_button, 0}};
  for (auto [b, kind] : buttons) {
    const Text* label = b ? b->gameObject().GetComponentInChildren<Text>(true) : nullptr;
    if (!label) continue;
    // What the player reads on the button: "$120" for sale; "最大" or "hired" otherwise.
    const std::string& t = label->text();
    size_t at = t.find('$');
    if (at == std::string::npos) continue;
    int price = 0;
    for (size_t i = at + 1; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
      price = price * 10 + (t[i] - '0');
    if (price > 0) offers.push_back({b, price, kind});
  }
  return offers;
}

int Autoplay::MissionOfferKind() const {
  const Target_UI* missions = Target_UI::Instance;
  const TargetData* mission = missions ? missions->Current() : nullptr;
  if (!mission) return 0;
  for (const Offer& o : PanelOffers())
    if (o.kind == mission->Item_ID) return o.kind;
  return 0;
}

void Autoplay::UsePanel() {
  const AutoplayGoal& goal = m_brain.goal();
  const UiManager* ui = UiManager::Instance;
  const AutoplaySpot* table = m_look.Find(goal.object);
  if (!ui || goal.act != AutoplayAct::Buy || !table || table->kind != AutoplayStation::Panel) {
    m_panelOtherTabSeen = false;
    return;
  }
  if (!ui->Is_open || m_ticks - m_panelTappedAt < kTicksPerSecond / 2) return;
  // The cheapest offer on the tab in view that the money covers; else the other tab, once.
  const Offer* best = nullptr;
  std::vector<Offer> offers = PanelOffers();
  // The current mission's offer first when the money covers it (its reward pays part of it),
  // else the cheapest.
  const int missionKind = MissionOfferKind();
  for (const Offer& o : offers)
    if (o.button->gameObject().activeInHierarchy() && o.price <= m_look.money &&
        (!best || o.price < best->price))
      best = &o;
  for (const Offer& o : offers)
    if (missionKind && o.kind == missionKind && o.button->gameObject().activeInHierarchy() &&
        o.price <= m_look.money)
      best = &o;
  m_panelTappedAt = m_ticks;
  auto tap = [&](GameObject& o) {
    UiSystem* sys = m_scene.FindSystem<UiSystem>();
    Button* b = o.GetComponent<Button>();
    return (sys && sys->ClickObject(o)) || (b && b->Press());
  };
  if (best && best->button->IsInteractable() && tap(best->button->gameObject())) {
    Log::Info("autoplay ", static_cast<int>(m_scene.time()), " s: bought ", best->button->gameObject().name(),
              " for ", best->price);
    ++m_panelBuys;
    ++m_purchases;
    m_panelOtherTabSeen = false;
    return;
  }
  if (best) m_refusedUntil[best->button] = m_scene.time() + kRefusedOfferSeconds;
  if (!m_panelOtherTabSeen) {
    m_panelOtherTabSeen = true;
    bool hireShown = ui->Hire_Panel && ui->Hire_Panel->activeInHierarchy();
    if (GameObject* tab = m_scene.Find(hireShown ? "Upgrade_Tab" : "Hire_Tab")) tap(*tab);
    return;
  }
  // Nothing here the money covers: every offer seen is left out until it could be.
  for (const Offer& o : offers)
    if (o.price <= m_look.money) m_refusedUntil[o.button] = m_scene.time() + kRefusedOfferSeconds;
  m_panelBuys += 1000;  // the goal is over; the next visit starts afresh
}

bool Autoplay::TapPopups() {
  Target_UI* missions = Target_UI::Instance;
  if (missions && missions->AchivementOpen()) return Tap(m_scene, "OK_Achivment");
  if (missions && missions->TargetPopupOpen()) return Tap(m_scene, "CloseTarget");
  // The tutorial's talk: a player taps skip rather than wait for the typing.
  if (Tap(m_scene, "Skip_Button2") || Tap(m_scene, "Skip_Button1")) return true;
  // Any other pop-up that has held the game for a while: its way out, as a player would find it.
  if (m_scene.time() - m_gateClosedSince < kPopupPatience) return false;
  for (Component* c : m_scene.components()) {
    auto* button = dynamic_cast<Button*>(c);
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
    std::string name = button->gameObject().name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    bool wayOut = name.find("close") != std::string::npos || name.find("skip") != std::string::npos ||
                  name.find("collect") != std::string::npos || name.find("later") != std::string::npos ||
                  name.rfind("ok", 0) == 0;
    if (!wayOut) continue;
    UiSystem* ui = m_scene.FindSystem<UiSystem>();
    if ((ui && ui->ClickObject(button->gameObject())) || button->Press()) {
      Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: tapped ", button->gameObject().name());
      m_gateClosedSince = m_scene.time();
      return true;
    }
  }
  return false;
}

void Autoplay::BeforeTick() {
  ++m_ticks;
  Shop* shop = Shop::Of(m_scene);
  if (!m_pilot) m_pilot = std::make_unique<AutoplayPilot>(m_scene.FindSystem<NavWorld>());
  // Decisions a few times a second are plenty; the stick follows the path every tick.
  const bool fresh = m_ticks % 6 == 1;
  if (fresh) Look();
  if (m_look.gateOpen) m_gateClosedSince = m_scene.time();
  if (m_ticks % 30 == 0 && !m_look.gateOpen) TapPopups();
  // The free assistant offer does not hold the game, but no player leaves a free helper lying:
  // watch the advert for it.
  if (m_ticks % 30 == 15 && Tap(m_scene, "Free_Button"))
    Log::Info("autoplay ", static_cast<int>(m_scene.time()), " s: took the free assistant offer");
  if (m_ticks % (5 * kTicksPerSecond) == 0) WatchCustomers();
  UsePanel();

  Joystick* stick = shop ? shop->joystick : nullptr;
  if (!stick)
    if (UiSystem* ui = m_scene.FindSystem<UiSystem>()) stick = ui->ActiveJoystick();
  GameObject* player = shop ? shop->player : nullptr;
  if (player) m_look.player = player->transform().Position();
  if (shop) {
    const int money = shop->record.Money;
    if (m_lastMoney >= 0 && money > m_lastMoney && shop->currentMap == 2) m_earnedMap2 += money - m_lastMoney;
    m_lastMoney = money;
  }

  AutoplayBrain::Order order =
      m_brain.Think(m_look, m_scene.time(), m_pilot->Remaining(m_look.player), fresh);
  if (m_brain.TakeUnstickRequest()) {
    Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: no headway at ", m_look.player.x, " ",
               m_look.player.z, " towards ", AutoplayActName(m_brain.goal().act), " ",
               m_brain.goal().object ? m_brain.goal().object->name() : std::string("-"));
    m_pilot->Unstick(m_look.player);
  }

  // Each new goal and each one given up goes to the debug log: the way to see why a run stalls.
  const AutoplayGoal& goal = m_brain.goal();
  if (!goal.Same(m_logged) || m_brain.drops() != m_loggedDrops) {
    if (m_brain.drops() != m_loggedDrops)
      Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: gave up ", AutoplayActName(m_logged.act),
                 " ", m_logged.object ? m_logged.object->name() : std::string("-"));
    Log::Debug("autoplay ", static_cast<int>(m_scene.time()), " s: ", AutoplayActName(goal.act), " ",
               goal.object ? goal.object->name() : std::string("-"), " at ", goal.stand.x, " ", goal.stand.z,
               " (money ", m_look.money, ", step ", m_look.tutorialStep, " ", m_look.stepEvent, ")");
    m_logged = goal;
    m_loggedDrops = m_brain.drops();
  }

  Vector2 axes;
  if (order.walk) {
    m_pilot->SetTarget(order.target, m_look.player);
    axes = m_pilot->Steer(m_look.player, order.reach);
  } else {
    m_pilot->ClearTarget();
  }
  if (stick) stick->SetAxes(axes.x, axes.y);
}

void Autoplay::Run(std::int64_t ticks) {
  auto t0 = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; i < ticks; ++i) {
    auto b0 = std::chrono::steady_clock::now();
    BeforeTick();
    m_botSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
    m_app.Tick();
    if (m_app.ticks() % (60 * kTicksPerSecond) == 0) {
      if (m_report) m_report(Progress());
      // What is for sale and why the bot does or does not buy it.
      std::string sale;
      for (const AutoplaySpot& s : m_look.spots)
        if (IsSale(s.kind) && s.price > 0)
          sale += " " + (s.object ? s.object->name() : std::string("?")) + " $" + std::to_string(s.price) +
                  (s.open ? "" : " (closed)");
      Log::Debug("autoplay for sale:", sale.empty() ? std::string(" nothing") : sale);
    }
  }
  m_wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (m_report) m_report(Summary());
}

std::string Autoplay::Progress() const {
  Shop* shop = Shop::Of(m_scene);
  GameManager* gm = shop && shop->manager ? shop->manager : GameManager::Instance;
  const GameData* data = shop ? &shop->record : (gm ? gm->Data : nullptr);
  std::string tutorial = "-";
  if (data && data->IS_Demo) {
    tutorial = "done";
  } else if (gm && gm->Demo) {
    int step = gm->Demo->CurrentStep();
    tutorial = step < 0 ? "intro" : "step " + std::to_string(step + 1);
  }
  std::string mission = Target_UI::Instance ? std::to_string(Target_UI::Instance->CurrentTargetNo) : "-";
  const int seconds = static_cast<int>(m_scene.time());
  auto num = [&](int v) { return data ? std::to_string(v) : std::string("-"); };
  char line[256];
  std::snprintf(line, sizeof line,
                "autoplay %02d:%02d money %s beds %s/%s tables %s/%s tutorial %s mission %s (%s)",
                seconds / 60, seconds % 60, num(data ? data->Money : 0).c_str(),
                num(data ? data->DogBadopen : 0).c_str(), num(data ? data->DogBadopen2 : 0).c_str(),
                num(data ? data->OpneTable : 0).c_str(), num(data ? data->OpneTable2 : 0).c_str(),
                tutorial.c_str(), mission.c_str(), AutoplayActName(m_brain.goal().act));
  return line;
}

std::string Autoplay::Summary() const {
  Shop* shop = Shop::Of(m_scene);
  GameManager* gm = shop && shop->manager ? shop->manager : GameManager::Instance;
  const GameData* data = shop ? &shop->record : (gm ? gm->Data : nullptr);
  char line[400];
  std::snprintf(
      line, sizeof line,
      "autoplay summary: seconds %d | tutorial_done %d | beds_map1 %d | beds_map2 %d | tables_map1 %d | "
      "tables_map2 %d | money %d | gifts_left %d | purchases %d | drops %d | unsticks %d | stuck %d | "
      "till_blocked %d | earned_map2 %d | wall "
      "%.2f s (bot %.2f s)",
      static_cast<int>(m_scene.time()), data && data->IS_Demo ? 1 : 0, data ? data->DogBadopen : -1,
      data ? data->DogBadopen2 : -1, data ? data->OpneTable : -1, data ? data->OpneTable2 : -1,
      data ? data->Money : -1,
      shop ? static_cast<int>(std::count_if(shop->gifts.begin(), shop->gifts.end(),
                                            [](GameObject* g) { return g && g->activeInHierarchy(); }))
           : -1,
      m_purchases, m_brain.drops(), m_brain.unsticks(), m_stuck, m_tillBlocked, m_earnedMap2, m_wallSeconds,
      m_botSeconds);
  return line;
}
