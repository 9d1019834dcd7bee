#include "app/AutoplayBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/meta/TargetData.h"

namespace {

float Flat(Vector3 v) {
  return AutoplayFlat(v);
}
float FlatDistance(Vector3 a, Vector3 b) {
  return AutoplayFlatDistance(a, b);
}

bool Carries(const AutoplayLook& look, int item) {
  return std::find(look.items.begin(), look.items.end(), item) != look.items.end();
}

bool IsSale(AutoplayStation k) {
  return AutoplayForSale(k);
}

/// Upgrade stations and the upgrade-and-hire table: they make the work faster, not the shop bigger.
bool IsExtra(AutoplayStation k) {
  return k == AutoplayStation::Upgrade || k == AutoplayStation::Panel;
}

/// A bought bed that can take a pet of `map` now.
bool FreeBed(const AutoplaySpot& s, int map) {
  return s.kind == AutoplayStation::Bed && s.open && s.price <= 0 && !s.occupied && s.reserved == 0 &&
         s.map == map;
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

/// Pets at a reception the bot may take: those its carriers are not waiting for.
int PetsToTake(const AutoplaySpot& s) {
  return s.ready - s.reserved;
}

/// Buying `s` counts for a mission of `kind`.
bool MissionBuys(const AutoplaySpot& s, int kind) {
  switch (s.kind) {
    case AutoplayStation::Bed:
      return kind == TargetKind::BedBought;
    case AutoplayStation::Counter:
      return kind == TargetKind::TableBought;
    case AutoplayStation::Zone:
      return kind == TargetKind::AreaOpened;
    case AutoplayStation::Tub:
      return kind == TargetKind::TubBought;
    case AutoplayStation::Panel:
      return s.need == kind;
    default:
      return false;
  }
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

AutoplayGoal AutoplayBrain::Choose(const AutoplayLook& look) const {
  return Rank(look, -1);
}

bool AutoplayBrain::SetAside(const GameObject* object, AutoplayAct act, float now) const {
  auto it = m_setAsideUntil.find(Key{object, act});
  return it != m_setAsideUntil.end() && now < it->second;
}

namespace {
/// One ranking of what to do next: the rules below, tried in order, each either a goal or nothing.
struct Ranking {
  const AutoplayBrain& brain;
  const AutoplayLook& look;
  float now;
  bool dumpUseless;

  bool Allowed(const AutoplaySpot& s, AutoplayAct act) const {
    // New work (pets to fetch, items to take, piles and the till) only on the focus map; what is
    // in hand is finished wherever it belongs, and purchases are made on either side.
    if (look.focusMap != 0 && s.map != look.focusMap &&
        (act == AutoplayAct::FetchPet || act == AutoplayAct::TakeItem || act == AutoplayAct::Collect ||
         act == AutoplayAct::Serve))
      return false;
    return now < 0 || !brain.SetAside(s.object, act, now);
  }

  template <class Pick>
  const AutoplaySpot* Nearest(Pick&& pick, AutoplayAct act) const {
    const AutoplaySpot* best = nullptr;
    float bestD = 1e30f;
    for (const AutoplaySpot& s : look.spots) {
      if (!pick(s) || !Allowed(s, act)) continue;
      float d = FlatDistance(s.stand, look.player);
      if (d < bestD) bestD = d, best = &s;
    }
    return best;
  }

  const AutoplaySpot* Bin() const {
    return Nearest([](const AutoplaySpot& c) { return c.kind == AutoplayStation::Dustbin; },
                   AutoplayAct::Dump);
  }

  /// The tutorial leads: its step names the station and what to do there.
  AutoplayGoal Tutorial() const {
    if (look.tutorialStep < 0 || !look.stepTarget) return {};
    // Piles first: the next step usually costs money. Never the gift out of its own step, which
    // could then never end.
    if (const AutoplaySpot* s =
            Nearest([](const AutoplaySpot& c) { return c.kind == AutoplayStation::Pile && c.open; },
                    AutoplayAct::Collect))
      return GoalAt(AutoplayAct::Collect, *s, false);
    if (const AutoplaySpot* s = Nearest(TillWants, AutoplayAct::Serve))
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
    bool setAside = now >= 0 && brain.SetAside(step.object, AutoplayAct::Tutorial, now);
    if (ev == "PetOnBed" && look.petMaps.empty()) {
      if (const AutoplaySpot* r =
              Nearest([](const AutoplaySpot& c) { return c.kind == AutoplayStation::Reception; },
                      AutoplayAct::FetchPet))
        return GoalAt(AutoplayAct::FetchPet, *r, true);
    }
    // While the owner is on the way the player serves and collects; carrying the item, the step's
    // station is the pet's bed.
    bool waitStep = ev == "OwnerPaid";
    if (!setAside && (!waitStep || !look.items.empty())) return step;
    return Feed();
  }

  /// Spending, where the ranking puts it (and before the rush when the money covers something).
  AutoplayGoal Spend() const {
    // What the current mission asks for is bought first when the money covers it: its reward pays
    // part of it back, and the next mission comes sooner.
    if (look.missionKind > 0) {
      const AutoplaySpot* wanted = nullptr;
      for (const AutoplaySpot& s : look.spots)
        if (MissionBuys(s, look.missionKind) && s.open && s.price > 0 && s.price <= look.money &&
            Allowed(s, AutoplayAct::Buy) && (!wanted || s.price < wanted->price))
          wanted = &s;
      if (wanted) return GoalAt(AutoplayAct::Buy, *wanted, true, wanted->stage);
    }
    // A table of a kind the map does not serve yet first, saving up for it (it lets pets ask for
    // more and pays more per pet); otherwise the cheapest station the money covers.
    const AutoplaySpot* table = nullptr;
    for (const AutoplaySpot& s : look.spots) {
      if (s.kind != AutoplayStation::Counter || !s.open || s.price <= 0 || !Allowed(s, AutoplayAct::Buy))
        continue;
      bool served = false;
      for (const AutoplaySpot& o : look.spots)
        served = served ||
                 (o.kind == AutoplayStation::Counter && o.map == s.map && o.need == s.need && o.price <= 0);
      if (!served && (!table || s.price < table->price)) table = &s;
    }
    if (table)
      return table->price <= look.money ? GoalAt(AutoplayAct::Buy, *table, true, table->stage)
                                        : AutoplayGoal{};
    // Upgrades and hires only while half of the next bed, table, zone or tub stays covered: those
    // bring customers, and the shop's later unlocks count beds. A zone is saved for whole: it opens
    // a new map, and the upgrades on sale meanwhile would keep its price out of reach.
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
      if (!IsSale(s.kind) || !s.open || s.price <= 0 || s.price > look.money || !Allowed(s, AutoplayAct::Buy))
        continue;
      if (IsExtra(s.kind) && s.price > look.money - reserve) continue;
      if (!best || s.price < best->price ||
          (s.price == best->price &&
           FlatDistance(s.stand, look.player) < FlatDistance(best->stand, look.player)))
        best = &s;
    }
    return best ? GoalAt(AutoplayAct::Buy, *best, true, best->stage) : AutoplayGoal{};
  }

  /// Pets to beds first while the shop stands empty: fill the pet slots at the reception, then
  /// lay them.
  AutoplayGoal Rush() const {
    const int map = look.focusMap != 0 ? look.focusMap : 1;
    int free = 0;
    for (const AutoplaySpot& s : look.spots) free += FreeBed(s, map) ? 1 : 0;
    if (free < AutoplayBrain::kRushFreeBeds) return {};
    const AutoplaySpot* reception = nullptr;
    if (look.petRoom > 0 && free > static_cast<int>(look.petMaps.size()))
      reception = Nearest(
          [&](const AutoplaySpot& c) {
            return c.kind == AutoplayStation::Reception && c.open && PetsToTake(c) > 0 && c.map == map;
          },
          AutoplayAct::FetchPet);
    // Buying comes first all the same: a bed or a table the money covers grows the shop, and with
    // pets always waiting the rush would otherwise never end.
    if (reception || !look.petMaps.empty())
      if (AutoplayGoal buy = Spend(); buy.valid()) return buy;
    if (reception) {
      AutoplayGoal g = GoalAt(AutoplayAct::FetchPet, *reception, true);
      g.urgent = true;
      return g;
    }
    if (!look.petMaps.empty()) {
      const int petMap = look.petMaps.front();
      if (const AutoplaySpot* bed =
              Nearest([&](const AutoplaySpot& c) { return FreeBed(c, petMap); }, AutoplayAct::LayPet)) {
        AutoplayGoal g = GoalAt(AutoplayAct::LayPet, *bed, false);
        g.urgent = true;
        return g;
      }
    }
    return {};
  }

  /// Money first: piles and gifts only wait for a touch.
  AutoplayGoal CollectMoney() const {
    const AutoplaySpot* s = Nearest(
        [](const AutoplaySpot& c) {
          return (c.kind == AutoplayStation::Pile || c.kind == AutoplayStation::Gift) && c.open;
        },
        AutoplayAct::Collect);
    return s ? GoalAt(AutoplayAct::Collect, *s, false) : AutoplayGoal{};
  }

  /// Owners at the till pay only while someone serves there.
  AutoplayGoal ServeTill() const {
    const AutoplaySpot* s = Nearest(TillWants, AutoplayAct::Serve);
    return s ? GoalAt(AutoplayAct::Serve, *s, true) : AutoplayGoal{};
  }

  /// At a counter with items in hand and more pets asking for them: take more before going.
  AutoplayGoal TopUp() const {
    if (look.itemRoom <= 0) return {};
    for (const AutoplaySpot& c : look.spots) {
      if (c.kind != AutoplayStation::Counter || !c.open || c.price > 0 || c.ready <= 0 ||
          FlatDistance(c.stand, look.player) > c.reach * 2 || !Allowed(c, AutoplayAct::TakeItem))
        continue;
      int carried = CountCarried(look, c.need);
      if (carried > 0 && carried < CountAsking(look, c.need, c.map))
        return GoalAt(AutoplayAct::TakeItem, c, true, c.need);
    }
    return {};
  }

  /// Serve what is carried.
  AutoplayGoal Feed() const {
    const AutoplaySpot* s =
        Nearest([&](const AutoplaySpot& c) { return Asking(c) && Carries(look, c.need); }, AutoplayAct::Feed);
    return s ? GoalAt(AutoplayAct::Feed, *s, true, s->need) : AutoplayGoal{};
  }

  /// Fetch what an asking pet wants from an open counter of its map, making room if needed.
  AutoplayGoal FetchItem() const {
    for (const AutoplaySpot& bed : look.spots) {
      if (!Asking(bed) || CountCarried(look, bed.need) >= CountAsking(look, bed.need, bed.map)) continue;
      const AutoplaySpot* counter = Nearest(
          [&](const AutoplaySpot& c) {
            return c.kind == AutoplayStation::Counter && c.open && c.price <= 0 && c.need == bed.need &&
                   c.map == bed.map;
          },
          AutoplayAct::TakeItem);
      if (!counter) continue;
      if (look.itemRoom > 0) return GoalAt(AutoplayAct::TakeItem, *counter, true, bed.need);
      if (const AutoplaySpot* bin = Bin()) return GoalAt(AutoplayAct::Dump, *bin, false);
    }
    return {};
  }

  /// Carried pets to free beds of their map (the bottom pet is laid first).
  AutoplayGoal LayPet() const {
    if (look.petMaps.empty()) return {};
    const int map = look.petMaps.front();
    const AutoplaySpot* s =
        Nearest([&](const AutoplaySpot& c) { return FreeBed(c, map); }, AutoplayAct::LayPet);
    return s ? GoalAt(AutoplayAct::LayPet, *s, false) : AutoplayGoal{};
  }

  /// Waiting pets while beds are free (or while the bot cannot see the beds at all).
  AutoplayGoal FetchPet() const {
    if (look.petRoom <= 0 || !RoomForMorePets(look)) return {};
    const AutoplaySpot* s = Nearest(
        [](const AutoplaySpot& c) {
          return c.kind == AutoplayStation::Reception && c.open && PetsToTake(c) > 0;
        },
        AutoplayAct::FetchPet);
    return s ? GoalAt(AutoplayAct::FetchPet, *s, true) : AutoplayGoal{};
  }

  /// Items nobody has wanted for a while go in the bin.
  AutoplayGoal DumpUseless() const {
    if (look.items.empty() || !dumpUseless) return {};
    const AutoplaySpot* bin = Bin();
    return bin ? GoalAt(AutoplayAct::Dump, *bin, false) : AutoplayGoal{};
  }
};

/// What the bot does once the tutorial is over, most pressing first.
constexpr AutoplayGoal (Ranking::*kRules[])() const = {
    &Ranking::Rush,  &Ranking::CollectMoney, &Ranking::ServeTill, &Ranking::TopUp,    &Ranking::Feed,
    &Ranking::Spend, &Ranking::FetchItem,    &Ranking::LayPet,    &Ranking::FetchPet, &Ranking::DumpUseless,
};
}  // namespace

AutoplayGoal AutoplayBrain::Rank(const AutoplayLook& look, float now) const {
  if (!look.hasPlayer) return {};
  const Ranking ranking{*this, look, now, m_dumpUseless};
  if (look.tutorial) return ranking.Tutorial();
  for (auto rule : kRules)
    if (AutoplayGoal goal = (ranking.*rule)(); goal.valid()) return goal;
  return {};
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
      return s && look.petRoom > 0 && (look.tutorial || (PetsToTake(*s) > 0 && RoomForMorePets(look)));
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
  } else if (!best.Same(m_goal) && !m_goal.urgent && ::Rank(best.act) < ::Rank(m_goal.act)) {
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
  // A reception hands its pets over one point after the other, half a second each, so a pet on a
  // far point takes a while to come.
  if (s && s->kind == AutoplayStation::Reception && s->ready > 0) waiting = true;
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
