// The shop built from the real assets/shop.json: the objects the game's components expect exist
// and are linked, and the player can walk from the start to every station on the navigation mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/meta/DemoGame.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Gift_Cash.h"
#include "game/objects/Object_Disable.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "scene/Pilot.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"

namespace {

struct ShopRun {
  explicit ShopRun(const ShopLayout& layout, const ShopBuilder::Options& options = {}) : scene(3) {
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    shop = &ShopBuilder::Build(scene, layout, options);
    scene.Tick();
  }
  ~ShopRun() { scene.Quit(); }
  TempDir dir;
  Scene scene;
  Shop* shop = nullptr;
};

float PathLength(const std::vector<Vector3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
  return length;
}

// A walk the player can make: the path ends at the goal, and no corner lies inside a solid.
void ExpectWalkable(Scene& scene, Vector3 from, Vector3 to, const std::string& what) {
  std::vector<Vector3> path;
  ASSERT_TRUE(scene.System<NavWorld>().FindPath(from, to, path)) << what;
  ASSERT_GE(path.size(), 2u) << what;
  EXPECT_LT(Vector3::Distance(Vector3{path.back().x, 0, path.back().z}, Vector3{to.x, 0, to.z}), 2.0f)
      << what;
  for (const Vector3& p : path) {
    auto hits = scene.System<PhysicsWorld>().OverlapSphere(p + Vector3{0, 12, 0}, 0.5f,
                                                           LayerMask::Layer(ShopBuilder::kWallLayer), false);
    EXPECT_TRUE(hits.empty()) << what << ": a path corner at (" << p.x << ", " << p.z << ") is inside "
                              << hits.front()->gameObject().name();
  }
  EXPECT_LT(PathLength(path), 800.0f) << what;
}

}  // namespace

TEST(ShopBuilder, RealShopHasEveryStationLinked) {
  ShopLayout layout = ShopLayout::Load();
  ShopRun run(layout);
  Shop& shop = *run.shop;
  ASSERT_EQ(Shop::Of(run.scene), &shop);

  ASSERT_NE(shop.player, nullptr);
  EXPECT_EQ(shop.player->tag(), "Player");
  for (const char* child : {"Player_Dish", "Temp_Dish", "MoneyPoint", "Out_money", "Ground"})
    EXPECT_NE(shop.player->transform().Find(child), nullptr) << child;
  ASSERT_NE(shop.joystick, nullptr);
  EXPECT_EQ(shop.joystick->gameObject().transform().Parent(), &shop.hud->gameObject().transform());
  ASSERT_NE(shop.coinText, nullptr);
  auto* mover = shop.player->GetComponent<Player_Movment>();
  auto* stack = shop.player->GetComponent<PlayerData>();
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(mover->Control_Joy, shop.joystick);
  EXPECT_EQ(mover->Player_Dish, &shop.player->transform().Find("Player_Dish")->gameObject());
  EXPECT_EQ(mover->Temp_Dish, &shop.player->transform().Find("Temp_Dish")->gameObject());
  EXPECT_EQ(stack->MoneyPoint, shop.player->transform().Find("MoneyPoint"));
  ASSERT_EQ(stack->Out_money.size(), 1u);
  EXPECT_EQ(stack->gameData, &shop.record);

  // The manager got its two pools and its scene links.
  GameManager& gm = *shop.manager;
  EXPECT_EQ(GameManager::Instance, &gm);
  EXPECT_EQ(gm.Data, &shop.record);
  EXPECT_EQ(gm.Money_List.size(), 90u);
  EXPECT_EQ(gm.Ch_money_List.size(), 90u);
  for (GameObject* note : gm.Money_List) EXPECT_FALSE(note->activeSelf());
  EXPECT_EQ(gm.Player, shop.player);
  EXPECT_EQ(gm.Coin_Text, shop.coinText);
  EXPECT_TRUE(gm.IS_Game_Start);

  // Map 1's three counters: food first and usable in the tutorial, six slots each; the second and
  // third tables wait for their reveal.
  ASSERT_EQ(std::count_if(shop.counters.begin(), shop.counters.end(),
                          [](const ShopCounter& c) { return c.map == 1; }),
            3);
  const char* kinds[] = {"Food", "Water", "Milk"};
  for (int i = 0; i < 3; ++i) {
    ShopCounter* c = shop.Counter(1, i + 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, kinds[i]);
    EXPECT_EQ(c->slots.size(), 6u);
    ASSERT_NE(c->pickupTrigger, nullptr);
    EXPECT_EQ(c->pickupTrigger->gameObject().tag(), "Counter");
    EXPECT_EQ(c->pickupTrigger->gameObject().transform().Parent(), &c->root->transform());
    ASSERT_NE(c->upgradeStation, nullptr);
    EXPECT_EQ(c->upgradeStation->tag(), "Assisten");
    ASSERT_NE(c->assistant, nullptr);
    ASSERT_NE(c->counter, nullptr);
    EXPECT_EQ(c->counter->Prize, layout.map1.counters[i].price) << "prices come from the data";
    EXPECT_EQ(c->counter->Is_Demo_Buy, i == 0);
    EXPECT_EQ(c->counter->Table_Object, c->slots);
    EXPECT_EQ(c->counter->Box_Trriget, c->pickupTrigger);
  }
  EXPECT_TRUE(layout.map1.counters[0].demo);
  EXPECT_TRUE(shop.Counter(1, 1)->root->activeSelf());
  EXPECT_EQ(gm.Second_Table, shop.Counter(1, 2)->root);
  EXPECT_EQ(gm.Theird_Table, shop.Counter(1, 3)->root);
  EXPECT_FALSE(gm.Second_Table->activeSelf());
  EXPECT_FALSE(gm.Theird_Table->activeSelf());

  ASSERT_NE(shop.dustbin, nullptr);
  EXPECT_EQ(shop.dustbin->tag(), "Dustbin");
  EXPECT_NE(shop.dustbin->transform().Find("Move_Point"), nullptr);
  ASSERT_EQ(shop.gifts.size(), 1u);
  ASSERT_NE(shop.gifts[0]->GetComponent<Gift_Cash>(), nullptr);
  EXPECT_EQ(shop.gifts[0]->GetComponent<Gift_Cash>()->Money.size(),
            static_cast<size_t>(layout.map1.gifts[0].notes));
  // Near the start (how near it may be: TutorialStationsLieBeyondAQuickPlayersReach).
  EXPECT_LT(Vector3::Distance(shop.gifts[0]->transform().Position(), shop.player->transform().Position()),
            150.0f);

  // Customers: the spawner, the reception with a point for every bed plus one, 18 beds in three
  // areas, the first of which is the tutorial's.
  ASSERT_NE(shop.spawner, nullptr);
  EXPECT_FALSE(shop.spawner->Dog_Spwne_PointMap1.empty());
  EXPECT_FALSE(shop.spawner->Dog_Home_PointMap1.empty());
  EXPECT_GE(shop.spawner->Puppy.size(), 4u);
  EXPECT_GE(shop.spawner->Puppy_Vip.size(), 2u);
  ASSERT_NE(shop.reception, nullptr);
  EXPECT_EQ(gm.Dog_Area, &shop.reception->gameObject());
  const auto bedsOf = [&shop](int map) {
    return static_cast<size_t>(
        std::count_if(shop.beds.begin(), shop.beds.end(), [map](const ShopBed& b) { return b.map == map; }));
  };
  ASSERT_GE(bedsOf(1), 18u);
  EXPECT_GE(shop.reception->Dog_Point.size(), bedsOf(1) + 1);
  for (const ShopBed& b : shop.beds) {
    EXPECT_EQ(b.root->tag(), "DogPlace");
    EXPECT_EQ(b.bed->Map_No, b.map) << b.root->name();
    // The tutorial has the player buy beds 1 and 2 of the first map: both take money while it runs.
    EXPECT_EQ(b.bed->Is_Demo_Buy, b.map == 1 && (b.id == 1 || b.id == 2)) << b.root->name();
    EXPECT_NE(b.bed->AreaManager, nullptr) << b.root->name();
  }
  EXPECT_EQ(shop.Bed(1, 1)->bed->Bad_Prize, 50);

  // The checkout, the two tubs behind their reveals, and the HUD's panels.
  ASSERT_NE(shop.checkout, nullptr);
  EXPECT_EQ(Cash_Counter::Instance, shop.checkout);
  EXPECT_FALSE(shop.checkout->Line_Point.empty());
  ASSERT_EQ(shop.tubs.size(), 2u);
  EXPECT_EQ(gm.Bath_Tub, &shop.tubs[0].tub->gameObject());
  EXPECT_EQ(gm.HairTub, &shop.tubs[1].tub->gameObject());
  EXPECT_TRUE(shop.tubs[1].tub->IS_Hair_Cut);
  EXPECT_FALSE(gm.Bath_Tub->activeSelf());
  ASSERT_NE(shop.panels, nullptr);
  EXPECT_EQ(UiManager::Instance, shop.panels);
  EXPECT_NE(gm.Free_Hire, nullptr);
  EXPECT_NE(shop.gift, nullptr) << "the timed gift";
  EXPECT_NE(run.scene.Find("Offer_Item2"), nullptr);

  // Names are unique where the game looks objects up by name.
  std::set<std::string> names;
  for (const ShopCounter& c : shop.counters)
    EXPECT_TRUE(names.insert(c.root->name()).second) << c.root->name();
}

TEST(ShopBuilder, PlayerCanWalkFromTheStartToEveryStation) {
  ShopRun run(ShopLayout::Load());
  Shop& shop = *run.shop;
  ASSERT_TRUE(run.scene.System<NavWorld>().Build());
  const Vector3 start = shop.player->transform().Position();
  // Stations of the second map are walked to from just inside its door.
  const Vector3 start2{shop.layout.map2.playerStart.x, 0, shop.layout.map2.playerStart.y};
  const auto from = [&](int map) { return map == 1 ? start : start2; };
  for (const ShopCounter& c : shop.counters) {
    ExpectWalkable(run.scene, from(c.map), c.standPoint, c.root->name());
    ExpectWalkable(run.scene, from(c.map), c.upgradeStandPoint, c.upgradeStation->name());
    // The counter's assistant can reach the back of its table from its stock point.
    ExpectWalkable(run.scene, c.assistant->transform().Position(),
                   run.scene.Find("Table_pos_" + std::to_string(c.map) + "_" + std::to_string(c.id))
                       ->transform()
                       .Position(),
                   c.assistant->name());
  }
  ExpectWalkable(run.scene, start, shop.dustbinStandPoint, "dustbin");
  ExpectWalkable(run.scene, start, shop.receptionStandPoint, "reception");
  ExpectWalkable(run.scene, start, shop.checkoutStandPoint, "checkout");
  for (const Shop::Tub& t : shop.tubs) {
    ExpectWalkable(run.scene, start, t.standPoint, "tub");
    ExpectWalkable(run.scene, t.tub->Spwne_point[0]->Position(), t.tub->Tub_point->Position(), "tub pets");
  }
  for (Transform* p : shop.checkout->Line_Point) ExpectWalkable(run.scene, start, p->Position(), "queue");
  for (const auto* spots : {&shop.layout.map1.offerSpots, &shop.layout.map1.offerSpots2})
    for (Vector2 spot : *spots) ExpectWalkable(run.scene, start, {spot.x, 0, spot.y}, "offer spot");
  ASSERT_NE(shop.upgradeTable, nullptr);
  EXPECT_EQ(shop.manager->Upgrade_Table, shop.upgradeTable);
  ExpectWalkable(run.scene, start, shop.upgradeTableStandPoint, "upgrade table");
  ASSERT_NE(shop.door, nullptr);
  ExpectWalkable(run.scene, start, shop.doorStandPoint, "door");
  // Through the doorway onto the second map's floor.
  const Vector2 map2 = shop.layout.map2.playerStart;
  ExpectWalkable(run.scene, start, {map2.x, 0, map2.y}, "second map");
  for (const ShopBed& b : shop.beds) ExpectWalkable(run.scene, from(b.map), b.standPoint, b.root->name());
  // Pets walk in from each map's street to every waiting point of its reception; owners walk from
  // there to the map's beds and out.
  for (int map : {1, 2}) {
    const std::vector<Transform*>& spawns =
        map == 1 ? shop.spawner->Dog_Spwne_PointMap1 : shop.spawner->Dog_Spwne_PointMap2;
    const std::vector<Transform*>& homes =
        map == 1 ? shop.spawner->Dog_Home_PointMap1 : shop.spawner->Dog_Home_PointMap2;
    ASSERT_NE(shop.Reception(map), nullptr) << map;
    ASSERT_FALSE(spawns.empty()) << map;
    EXPECT_EQ(homes.size(), spawns.size()) << map;  // an owner leaves by an exit drawn like a spawn point
    for (Transform* spawn : spawns) {
      for (Transform* point : shop.Reception(map)->Dog_Point)
        ExpectWalkable(run.scene, spawn->Position(), point->Position(), point->gameObject().name());
      for (const ShopBed& b : shop.beds)
        if (b.map == map) ExpectWalkable(run.scene, spawn->Position(), b.standPoint, b.root->name());
    }
    for (Transform* home : homes)
      ExpectWalkable(run.scene, shop.Bed(map, 18)->standPoint, home->Position(), home->gameObject().name());
  }
  ExpectWalkable(run.scene, start, shop.map2RoomStandPoint, "second map's room");
  ExpectWalkable(run.scene, start2, shop.receptionMap2StandPoint, "second map's reception");
  ASSERT_NE(shop.upgradeTableMap2, nullptr);
  ExpectWalkable(run.scene, start2, shop.upgradeTableMap2StandPoint, "second map's upgrade table");
  for (GameObject* g : shop.gifts) ExpectWalkable(run.scene, start, g->transform().Position(), g->name());
}

// The controller and the mesh agree: steering the joystick along the mesh's paths gets the player's
// body to every station (walls, tables and plants in the way), in about the time the path takes.
TEST(ShopBuilder, JoystickWalksReachEveryStation) {
  ShopRun run(ShopLayout::Load());
  Shop& shop = *run.shop;
  shop.record.IS_Demo = true;  // no tutorial talk holding the joystick
  // The door to the second map opens for the player.
  PlayerPrefs::SetInt(PrefKeys::Seconde_Map_Open, PrefKeys::kDone);
  run.scene.RunFor(0.5);
  std::vector<std::pair<std::string, Vector3>> goals;
  for (int map : {1, 2}) {
    for (const ShopCounter& c : shop.counters)
      if (c.map == map) goals.emplace_back(c.root->name(), c.standPoint);
    for (const ShopBed& b : shop.beds)
      if (b.map == map) goals.emplace_back(b.root->name(), b.standPoint);
    if (map == 1) {
      goals.emplace_back("reception", shop.receptionStandPoint);
      goals.emplace_back("dustbin", shop.dustbinStandPoint);
      goals.emplace_back("door", shop.doorStandPoint);
    }
  }
  goals.emplace_back("second map's reception", shop.receptionMap2StandPoint);
  goals.emplace_back("back through the door", shop.map2RoomStandPoint);
  Pilot pilot(run.scene, shop.player->transform(), *shop.joystick);
  for (const auto& [name, goal] : goals) {
    ASSERT_TRUE(pilot.Go(goal)) << name;
    const float bound = 2.0f * pilot.pathLength() / static_cast<float>(shop.record.PlayerSpeed) + 2.0f;
    bool arrived = false;
    for (int t = 0; t < static_cast<int>(bound * 60) && !arrived; ++t) {
      arrived = pilot.Steer();
      if (!arrived) run.scene.Tick();
    }
    const Vector3 at = shop.player->transform().Position();
    EXPECT_TRUE(arrived) << name << ": stopped at (" << at.x << ", " << at.z << ")";
    EXPECT_NEAR(at.y, 0.0f, 0.5f) << name << ": the player left the floor";
  }
}

// The game's shop comes staffed: four hire slots, hidden until hired, that the hire panel shows,
// each with a post on the floor.
TEST(ShopBuilder, GameShopHasItsHireSlots) {
  ShopBuilder::Options options;
  options.assistants = true;
  ShopRun run(ShopLayout::Load(), options);
  Shop& shop = *run.shop;
  ASSERT_EQ(shop.assistants.size(), 4u);
  for (GameObject* a : shop.assistants) {
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->activeSelf()) << a->name() << " works before it is hired";
  }
  EXPECT_EQ(shop.panels->Assisten1_Player, shop.assistants[0]);
  EXPECT_EQ(shop.panels->Assisten4_Player, shop.assistants[3]);
  EXPECT_NE(shop.panels->Casher_Player, nullptr);
  ASSERT_TRUE(run.scene.System<NavWorld>().Build());
  for (Vector2 post : shop.layout.map1.assistantPosts)
    ExpectWalkable(run.scene, {shop.layout.map1.assistantEntrance.x, 0, shop.layout.map1.assistantEntrance.y},
                   {post.x, 0, post.y}, "assistant post");
}

// The second map is bought into through one purchase zone by the door, shown by the second-map
// reveal: it opens the map's food counter, that counter its first bed, that bed its reception; the
// water and milk counters and the upgrade table wait for later beds. Until the reveal nothing of
// the far side runs or is offered.
TEST(ShopBuilder, SecondMapOpensThroughItsRoom) {
  ShopBuilder::Options options;
  options.assistants = true;
  ShopRun run(ShopLayout::Load(), options);
  Shop& shop = *run.shop;
  ASSERT_NE(shop.map2Room, nullptr);
  Room_Buy& room = *shop.map2Room;
  GameObject& zone = room.gameObject();
  EXPECT_EQ(shop.manager->Prize_Object_Map2, &zone);
  EXPECT_FALSE(zone.activeSelf());
  EXPECT_EQ(room.MapNo, 2);
  EXPECT_EQ(room.Prize, shop.layout.map1.map2Purchase.price);
  EXPECT_NE(zone.GetComponent<BoxCollider>(), nullptr);
  ASSERT_NE(room.Prize_Text, nullptr);
  EXPECT_EQ(room.Prize_Text->text(), "$" + std::to_string(room.Prize));

  for (int id = 1; id <= 3; ++id) {
    ShopCounter* c = shop.Counter(2, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_FALSE(c->root->activeSelf()) << id;
    EXPECT_EQ(c->counter->Map_No, 2);
    for (GameObject* slot : c->slots) EXPECT_EQ(slot->GetComponent<Object_Disable>()->Map_No, 2);
  }
  EXPECT_EQ(room.Table, shop.Counter(2, 1)->counter);
  EXPECT_TRUE(static_cast<bool>(shop.Counter(2, 1)->counter->Room2));
  EXPECT_EQ(room.OpenTable2, shop.Counter(2, 2)->root);
  EXPECT_EQ(room.OpenTable3, shop.Counter(2, 3)->root);
  EXPECT_EQ(room.Upgrade_table, shop.upgradeTableMap2);
  ASSERT_NE(shop.receptionMap2, nullptr);
  EXPECT_EQ(shop.receptionMap2->Map_No, 2);
  EXPECT_EQ(room.Dog_Area, &shop.receptionMap2->gameObject());
  EXPECT_FALSE(shop.receptionMap2->gameObject().activeSelf());
  ASSERT_NE(shop.Bed(2, 1), nullptr);
  EXPECT_EQ(room.Bad1, shop.Bed(2, 1)->root);
  size_t beds2 = 0;
  for (const ShopBed& b : shop.beds) {
    if (b.map != 2) continue;
    ++beds2;
    EXPECT_EQ(b.bed->Room, &zone) << b.root->name();
    EXPECT_FALSE(b.root->activeInHierarchy()) << b.root->name() << " is offered before the reveal";
  }
  EXPECT_GE(beds2, 14u) << "the third counter opens with the 14th bed";
  EXPECT_GE(shop.receptionMap2->Dog_Point.size(), beds2 + 1);

  // The hire panel's second-map slots.
  ASSERT_EQ(shop.assistantsMap2.size(), 4u);
  EXPECT_EQ(shop.panels->Assisten1_Player_Medical, shop.assistantsMap2[0]);
  EXPECT_EQ(shop.panels->Assisten4_Player_Medical, shop.assistantsMap2[3]);
  for (GameObject* a : shop.assistantsMap2) {
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->activeSelf());
  }
}

TEST(ShopBuilder, StandPointsLieInsideTheirStationsZones) {
  ShopRun run(ShopLayout::Load());
  for (ShopCounter& c : run.shop->counters) {
    c.root->SetActive(true);
    run.scene.System<PhysicsWorld>().SyncTransforms();
    auto hits = run.scene.System<PhysicsWorld>().OverlapSphere(c.standPoint + Vector3{0, 6, 0}, 1.0f);
    bool inZone = false;
    for (Collider* h : hits) inZone |= &h->gameObject() == c.root;
    EXPECT_TRUE(inZone) << c.root->name() << ": a player at its stand point is not in its zone";
  }
}

// A tutorial step listens for its event only DemoGame::kCallDelay after it opens. Where the event
// happens the moment the player arrives (the gift is touched, the carried pet lands on the bed),
// the step's station must lie farther from the previous one than a player walks in that time, or
// a quick player does the thing before the step listens and the tutorial never ends.
void ExpectTutorialStepsOutrunTheListener(const ShopLayout& layout) {
  ShopRun run(layout);
  Shop& shop = *run.shop;
  ASSERT_TRUE(run.scene.System<NavWorld>().Build());
  const float reach = DemoGame::kCallDelay * static_cast<float>(shop.record.PlayerSpeed);
  auto walk = [&](Vector3 a, Vector3 b) {
    std::vector<Vector3> path;
    EXPECT_TRUE(run.scene.System<NavWorld>().FindPath(a, b, path));
    return PathLength(path);
  };
  ASSERT_FALSE(shop.gifts.empty());
  EXPECT_GT(walk(shop.player->transform().Position(), shop.gifts[0]->transform().Position()), reach + 10);
  ASSERT_NE(shop.Bed(1, 1), nullptr);
  EXPECT_GT(walk(shop.receptionStandPoint, shop.Bed(1, 1)->standPoint), reach + 10);
}

TEST(ShopBuilder, TutorialStationsLieBeyondAQuickPlayersReach) {
  ExpectTutorialStepsOutrunTheListener(ShopLayout::Load());
}
