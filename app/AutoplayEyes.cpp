// The autoplay bot's eyes: reading the shop into a look (stations, prices, needs, what the player
// carries), finding the stations the shop does not link, and noting customers that got stuck.
#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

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
#include "game/assistants/AI_Player.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/expansion/Door_Open.h"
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
#include "scene/Shop.h"

namespace {

float FlatDistance(Vector3 a, Vector3 b) {
  return AutoplayFlatDistance(a, b);
}

int ItemCode(const std::string& kind) {
  if (kind == "Water") return 1;
  if (kind == "Milk") return 2;
  return 0;
}

}  // namespace

void Autoplay::Look() {
  AutoplayLook look;
  Sight sight;
  sight.shop = Shop::Of(m_scene);
  sight.manager = sight.shop && sight.shop->manager ? sight.shop->manager : GameManager::Instance;
  sight.record = sight.shop ? &sight.shop->record : (sight.manager ? sight.manager->Data : nullptr);
  sight.tutorialDone = sight.record && sight.record->IS_Demo;
  sight.player = sight.shop && sight.shop->player ? sight.shop->player
                                                  : (sight.manager ? sight.manager->Player : nullptr);
  if (sight.manager) look.gateOpen = sight.manager->IS_Game_Start;
  if (sight.record) look.money = sight.record->Money;
  LookAtPlayer(sight, look);
  LookAtTutorial(sight, look);
  LookAtCounters(sight, look);
  // Beds, receptions and purchase zones are not in the shop's links: the bot knows them by sight.
  // The scene makes its stations and customers up front and only shows and hides them; a slow
  // rescan is enough.
  if (m_ticks - m_indexedAt >= 30 * kTicksPerSecond || m_ticks <= 1) Index();
  LookAtBeds(sight, look);
  LookAtReceptions(look);
  LookAtZonesAndTubs(sight, look);
  if (const TargetData* mission = Target_UI::Instance ? Target_UI::Instance->Current() : nullptr;
      mission && sight.tutorialDone)
    look.missionKind = mission->Item_ID;
  LookAtPanels(sight, look);
  LookAtTillAndPiles(sight, look);
  CountPurchases(look);
  // Once the second map takes pets, the bot works the two maps by turns.
  const bool secondMapWorks = std::any_of(look.spots.begin(), look.spots.end(), [](const AutoplaySpot& s) {
    return s.kind == AutoplayStation::Reception && s.map == 2;
  });
  if (secondMapWorks && !look.tutorial)
    look.focusMap = 1 + static_cast<int>(m_scene.time() / kFocusSeconds) % 2;
  m_look = std::move(look);
}

void Autoplay::LookAtPlayer(const Sight& sight, AutoplayLook& look) const {
  if (!sight.player) return;
  look.hasPlayer = sight.player->activeInHierarchy();
  look.player = sight.player->transform().Position();
  const PlayerData* stack = sight.player->GetComponent<PlayerData>();
  if (!stack) return;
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

void Autoplay::LookAtTutorial(const Sight& sight, AutoplayLook& look) const {
  if (!sight.manager || !sight.manager->Demo || !sight.record || sight.tutorialDone) return;
  const DemoGame& demo = *sight.manager->Demo;
  look.tutorial = true;
  const int step = demo.CurrentStep();
  if (step < 0 || step >= static_cast<int>(demo.DemoObject.size()) || !demo.DemoObject[step]) return;
  look.tutorialStep = step;
  look.stepTarget = demo.DemoObject[step]->transform().Position();
  look.stepEvent = step < static_cast<int>(demo.Step_Event.size())
                       ? std::string(DemoEventName(demo.Step_Event[step]))
                       : std::string("Any");
  if (step < static_cast<int>(demo.Collider_Object.size()) && demo.Collider_Object[step])
    look.stepObject = &demo.Collider_Object[step]->gameObject();
}

void Autoplay::LookAtCounters(const Sight& sight, AutoplayLook& look) const {
  const Shop* shop = sight.shop;
  if (!shop) return;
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
    s.open = c.root->activeInHierarchy() && (sight.tutorialDone || counter->Is_Demo_Buy);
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
      u.open = sight.tutorialDone && c.upgradeStation->activeInHierarchy();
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

void Autoplay::LookAtBeds(const Sight& sight, AutoplayLook& look) {
  // A pet leaving its bed is a pet served: the owner takes it home once it has had its fill.
  for (const DogBad_Data* bed : m_beds) {
    const bool taken = bed->Is_Buy && bed->current_state != CurrentState::Empty;
    bool& before = m_bedTaken[bed];
    if (before && !taken && bed->Map_No >= 1 && bed->Map_No <= 2) ++m_servedSince[bed->Map_No - 1];
    before = taken;
  }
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
    s.open = bed->Is_Buy || sight.tutorialDone || bed->Is_Demo_Buy;
    s.occupied = bed->current_state != CurrentState::Empty;
    s.need = bed->current_state == CurrentState::Food ? AutoplayItem(bed->Dog_ReqItemNo, bed->Map_No) : -1;
    for (const AI_Player* a : m_assistants)
      if (a->getType == ItemGetType::Dog &&
          std::find(a->DogTargetList.begin(), a->DogTargetList.end(), &o) != a->DogTargetList.end())
        s.reserved = 1;
    look.spots.push_back(s);
  }
}

void Autoplay::LookAtReceptions(AutoplayLook& look) {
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
    for (const AI_Player* a : m_assistants)
      if (a->getType == ItemGetType::Dog && a->Is_DogDeliver && a->gameObject().activeInHierarchy() &&
          (a->AI_Type == AiType::Map2 ? 2 : 1) == desk->Map_No)
        s.reserved += std::max(0, a->DogCapacity);
    look.spots.push_back(s);
  }
}

void Autoplay::LookAtZonesAndTubs(const Sight& sight, AutoplayLook& look) {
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
    s.open = sight.tutorialDone;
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
    s.open = sight.tutorialDone;
    look.spots.push_back(s);
  }
}

void Autoplay::LookAtPanels(const Sight& sight, AutoplayLook& look) const {
  // The upgrade-and-hire tables of both maps, priced at the cheapest offer the panel showed (a
  // first look when it has never been opened). The panel shows the offers of the map it is opened
  // on, so a price seen on one map is a guess on the other; a refused offer is left out a while.
  const Shop* shop = sight.shop;
  for (int map = 1; map <= 2 && shop && UiManager::Instance && sight.tutorialDone; ++map) {
    GameObject* panelTable = map == 1 ? shop->upgradeTable : shop->upgradeTableMap2;
    if (!panelTable || !panelTable->activeInHierarchy() || m_scene.time() < m_panelSoldOutUntil[map - 1])
      continue;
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
    int missionPrice = 0;
    for (const Offer& o : PanelOffers()) {
      anyPrice = true;
      auto refused = m_refusedUntil.find(o.button);
      if (refused != m_refusedUntil.end() && now < refused->second) continue;
      if (cheapest == 0 || o.price < cheapest) cheapest = o.price;
      if (look.missionKind > 0 && o.kind == look.missionKind && (missionPrice == 0 || o.price < missionPrice))
        missionPrice = o.price;
    }
    s.price = anyPrice ? cheapest : kFirstLook;
    // What the mission asks for is what the bot goes there for.
    if (missionPrice > 0) {
      s.price = missionPrice;
      s.need = look.missionKind;
    }
    if (s.price > 0) look.spots.push_back(s);
  }
}

void Autoplay::LookAtTillAndPiles(const Sight& sight, AutoplayLook& look) {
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
    s.stage =
        till->IsCasher && till->Chasher_Object && &till->Chasher_Object->gameObject() != sight.player ? 1 : 0;
    look.spots.push_back(s);
  }
  if (!sight.manager) return;
  for (Transform* pile : sight.manager->Ch_money_List) {
    if (!pile || !pile->gameObject().activeInHierarchy()) continue;
    const Charecter_Money* cash = pile->gameObject().GetComponent<Charecter_Money>();
    AutoplaySpot s;
    s.kind = AutoplayStation::Pile;
    s.object = &pile->gameObject();
    s.stand = pile->Position();
    s.stand.y = 0;
    // A pile lies on the map on its side of the door (owners leave them where they stand).
    if (sight.shop && sight.shop->door && s.stand.z > sight.shop->door->transform().Position().z) s.map = 2;
    s.reach = 2;
    s.open = !cash || !cash->IS_Call;
    look.spots.push_back(s);
  }
}

void Autoplay::CountPurchases(const AutoplayLook& look) {
  for (const AutoplaySpot& now : look.spots) {
    // (The panel counts its own purchases as it taps them.)
    if (!AutoplayForSale(now.kind) || now.kind == AutoplayStation::Panel) continue;
    if (const AutoplaySpot* before = m_look.Find(now.object))
      if (before->kind == now.kind && ((before->price > 0 && now.price <= 0) || before->stage != now.stage))
        ++m_purchases;
  }
}

void Autoplay::Index() {
  m_indexedAt = m_ticks;
  // The scene's components are only ever appended: each index looks at the new ones alone, and
  // the lists stay in creation order as a full walk would give them.
  const std::vector<Component*>& all = m_scene.components();
  for (; m_indexedComponents < all.size(); ++m_indexedComponents) {
    Component* c = all[m_indexedComponents];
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
    else if (auto* assistant = dynamic_cast<AI_Player*>(c))
      m_assistants.push_back(assistant);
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
      // Who holds it says where to look: an assistant waiting with it, or nobody.
      std::string holder;
      for (const AI_Player* a : m_assistants)
        if (std::find(a->Dog_List.begin(), a->Dog_List.end(), &o) != a->Dog_List.end())
          holder = ", carried by " + a->gameObject().name() + " with room for " +
                   std::to_string(a->DogCapacity) + " more, going to " +
                   (a->Target ? a->Target->gameObject().name() : std::string("nothing"));
      Log::Warning("autoplay: ", o.name(), " has not moved on for ", static_cast<int>(now - w.since),
                   " s (step ", state, holder, ")");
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

AutoplayReading Autoplay::Read() {
  AutoplayReading r;
  r.minute = static_cast<int>(m_scene.time() / 60 + 0.5f);
  for (const DogBad_Data* bed : m_beds) {
    if (!bed->Is_Buy || bed->Map_No < 1 || bed->Map_No > 2) continue;
    AutoplayMapReading& m = r.maps[bed->Map_No - 1];
    ++m.beds;
    if (bed->current_state == CurrentState::Empty) ++m.emptyBeds;
  }
  for (const Dog_Manager* desk : m_receptions) {
    if (desk->Map_No < 1 || desk->Map_No > 2) continue;
    for (const Transform* point : desk->Dog_Point)
      if (const Bad_Area_Call* call = point ? point->gameObject().GetComponent<Bad_Area_Call>() : nullptr)
        if (call->currentstats == Current_Stats::Full) ++r.maps[desk->Map_No - 1].waiting;
  }
  for (int m = 0; m < 2; ++m) {
    r.maps[m].served = m_servedSince[m];
    m_servedSince[m] = 0;
  }
  r.ticks = std::exchange(m_ticksSince, 0);
  r.panelTicks = std::exchange(m_panelTicksSince, 0);
  r.idleTicks = std::exchange(m_idleTicksSince, 0);
  return r;
}
