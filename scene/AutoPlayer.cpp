/*
 * Runs a small state machine, advanced by one call of Step per tick: idle, walking to a station,
 * standing at it. Choose ranks what is worth visiting now and fills a Plan, Begin turns that into
 * a route, and the pilot steers until arrival. Standing ends when the plan's own test holds or
 * nothing has changed for its time limit. A failed walk puts the plan's name on a cooldown that
 * Choose consults, so the player turns to something else.
 */
#include "scene/AutoPlayer.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameManager.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Counter_Object.h"
#include "game/player/PlayerData.h"
#include "scene/Shop.h"

namespace {

// Ground distance: height is left out because tutorial markers float above their stations.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far a player steps back from a station before paying into it again (its zone must be left).
constexpr float kStepOff = 30.0f;
// A walk may take this many times the path at walking speed before it counts as failed.
constexpr float kWalkSlack = 2.5f;
// A tutorial marker floats above its station; a stand point this near it belongs to that station.
constexpr float kTutorialReach = 45.0f;

bool PressNamed(Scene& scene, const char* name) {
  GameObject* o = scene.Find(name);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  return b && b->Press();
}

}  // namespace

// The pilot exists only when shop, player and joystick are all there. Step tests just m_pilot, so
// what it calls may use m_shop and its player unchecked.
AutoPlayer::AutoPlayer(Scene& scene) : m_scene(scene), m_shop(Shop::Of(scene)) {
  if (m_shop && m_shop->player && m_shop->joystick)
    m_pilot = std::make_unique<Pilot>(scene, m_shop->player->transform(), *m_shop->joystick);
}

AutoPlayer::~AutoPlayer() = default;

float AutoPlayer::Now() const { return m_scene.time(); }

// Only the latest failure is remembered, so a failure elsewhere ends the earlier cooldown. The
// name is the key: a counter shares one cooldown between buying and collecting, and all money
// piles share "pile".
bool AutoPlayer::Cooling(const std::string& name) const {
  return name == m_failedName && Now() - m_failedAt < kCooldownSeconds;
}

bool AutoPlayer::PressPopups() {
  Target_UI* missions = Target_UI::Instance;
  if (!missions) return false;
  if (missions->AchivementOpen()) return PressNamed(m_scene, "OK_Achivment");
  if (missions->TargetPopupOpen()) return PressNamed(m_scene, "CloseTarget");
  return false;
}

void AutoPlayer::Step() {
  if (!m_pilot) return;
  GameManager* gm = m_shop->manager;
  if (gm && !gm->IS_Game_Start) {
    // A cut-scene, the tutorial's talk or a popup holds the game: tap on where a person would.
    if (m_task == Task::Walk) m_pilot->Stop();
    // The plan is dropped, not paused: once the game runs again, Choose starts from the state it
    // then finds.
    m_task = Task::Idle;
    m_doing = PressPopups() ? "tap popup" : "waiting";
    return;
  }
  const int money = m_shop->record.Money;
  if (m_task == Task::Walk) {
    if (m_pilot->Steer()) {
      m_task = Task::Stand;
      m_taskStarted = Now();
      m_lastProgress = Now();
      m_lastMoney = money;
      m_doing = "stand " + m_plan.name;
      return;
    }
    // A walk fails when the pilot is no longer walking or the limit set in Begin has run out. The
    // next choice waits for the next Step, with this name cooling.
    if (!m_pilot->walking() || Now() - m_taskStarted > m_walkLimit) {
      m_pilot->Stop();
      ++m_failedWalks;
      m_failedName = m_plan.name;
      m_failedAt = Now();
      m_task = Task::Idle;
    }
    return;
  }
  if (m_task == Task::Stand) {
    const bool done = m_plan.done && m_plan.done();
    // Any change of money restarts the wait, so a long payment isn't cut off midway. With a 3 s
    // limit and the last change at 10 s, the stand ends at 13 s unless done holds earlier.
    if (money != m_lastMoney) {
      m_lastMoney = money;
      m_lastProgress = Now();
    }
    if (!done && Now() - m_lastProgress < m_plan.standSeconds) return;
    // Remembered even if the purchase is incomplete, since Begin must step off before the next
    // pass; only a finished one counts as a purchase.
    if (m_plan.payStation) {
      m_lastPaid = m_plan.name;
      if (done) ++m_purchases;
    }
    m_task = Task::Idle;
  }
  // A finished stand falls through to here, so the next plan begins in the same tick.
  Plan next;
  if (Choose(next)) {
    Begin(std::move(next));
  } else {
    m_doing = "idle";
  }
}

void AutoPlayer::Begin(Plan plan) {
  const Vector3 at = m_shop->player->transform().Position();
  if (plan.payStation && plan.name == m_lastPaid && Flat(at, plan.point) < kStepOff) {
    // A finished pass waits for the player to leave the zone: step back toward the middle first.
    const Vector3 middle{m_shop->layout.map1.floorCenter.x, 0, m_shop->layout.map1.floorCenter.y};
    Vector3 away = middle - plan.point;
    away.y = 0;
    const float length = std::hypot(away.x, away.z);
    Plan off;
    off.name = "step off " + plan.name;
    // Scales the offset to kStepOff: with the middle 60 units away the factor is 0.5. A station
    // right on the middle gives no direction, so +x is used instead of dividing by zero.
    off.point = length > 1e-3f ? plan.point + away * (kStepOff / length) : plan.point + Vector3{kStepOff, 0, 0};
    off.done = [] { return true; };
    off.standSeconds = 0;
    // Cleared so that the next visit walks straight in instead of stepping off again.
    m_lastPaid.clear();
    plan = std::move(off);
  }
  m_plan = std::move(plan);
  if (!m_pilot->Go(m_plan.point)) {
    ++m_failedWalks;
    m_failedName = m_plan.name;
    m_failedAt = Now();
    m_task = Task::Idle;
    return;
  }
  // The floor of 10 keeps a zero speed out of the division below. A path of 120 units at speed 30
  // gives 2.5 * 120 / 30 + 3 = 13 s.
  const float speed = std::max(10, m_shop->record.PlayerSpeed);
  m_walkLimit = kWalkSlack * m_pilot->pathLength() / speed + 3.0f;
  m_taskStarted = Now();
  m_task = Task::Walk;
  m_doing = "walk " + m_plan.name;
}

bool AutoPlayer::Choose(Plan& plan) {
  Shop& shop = *m_shop;
  const GameData& record = shop.record;
  const bool tutorialDone = record.IS_Demo;
  const Vector3 at = shop.player->transform().Position();
  const PlayerData* stack = shop.player->GetComponent<PlayerData>();
  // During the tutorial only the station its current step points at does anything.
  const GameObject* marker = nullptr;
  if (!tutorialDone && shop.manager && shop.manager->Demo) {
    const DemoGame& demo = *shop.manager->Demo;
    const int step = demo.CurrentStep();
    if (step >= 0 && step < static_cast<int>(demo.DemoObject.size())) marker = demo.DemoObject[step];
  }
  // Refusing leaves `plan` untouched, so the search simply goes on to the next candidate. Without
  // a marker only the cooldown can refuse.
  auto take = [&](Plan p) {
    if (Cooling(p.name)) return false;
    if (marker && Flat(marker->transform().Position(), p.point) > kTutorialReach) return false;
    plan = std::move(p);
    return true;
  };

  // Money lying about comes first: the gift, then the nearest pile a customer left.
  for (size_t i = 0; i < shop.gifts.size(); ++i) {
    GameObject* gift = shop.gifts[i];
    if (!gift->activeInHierarchy()) continue;
    // The test keeps a raw pointer, so the gift object must outlive the plan.
    if (take({"gift " + std::to_string(i + 1), gift->transform().Position(), [gift] { return !gift->activeSelf(); }}))
      return true;
  }
  if (shop.manager) {
    Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Transform* pile : shop.manager->Ch_money_List) {
      if (!pile->gameObject().activeInHierarchy()) continue;
      auto* cash = pile->gameObject().GetComponent<Charecter_Money>();
      if (cash && cash->IS_Call) continue;
      const float d = Flat(at, pile->Position());
      if (d < best) {
        best = d;
        nearest = pile;
      }
    }
    if (nearest) {
      GameObject* obj = &nearest->gameObject();
      if (take({"pile", nearest->Position(), [obj] { return !obj->activeSelf(); }, 2.0f})) return true;
    }
  }

  // The cheapest station it can pay for outright (during the tutorial only the tutorial's own).
  {
    Plan cheapest;
    int best = std::numeric_limits<int>::max();
    for (ShopCounter& c : shop.counters) {
      Counter_Object* counter = c.counter;
      if (!counter || counter->IsBought() || !c.root->activeInHierarchy()) continue;
      if (!tutorialDone && !counter->Is_Demo_Buy) continue;
      // On equal prices the earlier entry stays, so counters, searched first, win over upgrade
      // stations.
      if (counter->Prize > record.Money || counter->Prize >= best) continue;
      const std::string name = "counter " + std::to_string(c.map) + " " + std::to_string(c.id);
      // Checked here as well as in `take`, so that a cooling station can't win as cheapest and
      // hide a dearer one.
      if (Cooling(name)) continue;
      best = counter->Prize;
      cheapest = {name, c.standPoint, [counter] { return counter->IsBought(); }, kDwellSeconds, true};
    }
    if (tutorialDone) {
      for (ShopCounter& c : shop.counters) {
        if (!c.upgradeStation || !c.upgradeStation->activeInHierarchy()) continue;
        auto* station = c.upgradeStation->GetComponent<Workerupdate>();
        if (!station || !station->HasSlot() || station->Level_no > Workerupdate::kLevels) continue;
        const int price = station->Level_Prize;
        if (price <= 0 || price > record.Money || price >= best) continue;
        const std::string name = "upgrade_station " + std::to_string(c.map) + " " + std::to_string(c.id);
        if (Cooling(name)) continue;
        best = price;
        // Copied now: the visit is fulfilled as soon as the station's level differs from this
        // value.
        const int level = station->Level_no;
        cheapest = {name, c.upgradeStandPoint, [station, level] { return station->Level_no != level; }, kDwellSeconds,
                    true};
      }
    }
    if (!cheapest.name.empty() && take(cheapest)) return true;
  }

  if (!stack) return false;
  // Items: take what the counters hold while there is room, throw away a full load nobody needs.
  if (stack->Capacity > 0) {
    for (ShopCounter& c : shop.counters) {
      Counter_Object* counter = c.counter;
      if (!counter || !counter->IsBought() || !c.root->activeInHierarchy() || counter->ReadyCount() == 0) continue;
      if (!tutorialDone && !counter->Is_Demo_Buy) continue;
      const std::string name = "counter " + std::to_string(c.map) + " " + std::to_string(c.id);
      // payStation stays false, so collecting never triggers the step-off in Begin.
      if (take({name, c.standPoint, [stack, counter] { return stack->Capacity <= 0 || counter->ReadyCount() == 0; },
                kDwellSeconds}))
        return true;
    }
  }
  // During the tutorial only a full stack is thrown away; afterwards a partial load goes too, if
  // no counter visit was accepted above.
  if (!stack->Item_list.empty() && (stack->Capacity <= 0 || tutorialDone) && shop.dustbin) {
    if (take({"dustbin", shop.dustbinStandPoint, [stack] { return stack->Item_list.empty(); }, 2.0f})) return true;
  }
  return false;
}

std::string AutoPlayer::Progress() const {
  if (!m_shop) return "autoplay: no shop";
  const GameData& r = m_shop->record;
  std::string tutorial = "done";
  if (!r.IS_Demo) {
    DemoGame* demo = m_shop->manager ? m_shop->manager->Demo : nullptr;
    tutorial = demo ? (demo->CurrentStep() < 0 ? "intro" : "step " + std::to_string(demo->CurrentStep() + 1)) : "-";
  }
  const int mission = Target_UI::Instance ? Target_UI::Instance->CurrentTargetNo : 0;
  const int seconds = static_cast<int>(Now());
  char line[200];
  // snprintf cuts the line at 199 characters if the texts run long. 125 seconds print as 02:05.
  std::snprintf(line, sizeof line, "autoplay %02d:%02d money %d beds %d/%d tables %d/%d tutorial %s mission %d (%s)",
                seconds / 60, seconds % 60, r.Money, r.DogBadopen, r.DogBadopen2, r.OpneTable, r.OpneTable2,
                tutorial.c_str(), mission, m_doing.c_str());
  return line;
}
