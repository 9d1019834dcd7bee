// The shop's ground: floors, street, walls and obstacles of each map, the door between the maps,
// and the second map with its purchase zone.
#include "scene/detail/ShopBuild.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Model.h"
#include "engine/nav/NavFloor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Manager.h"
#include "game/expansion/Door_Open.h"
#include "game/expansion/Map_Check.h"
#include "game/expansion/Room_Buy.h"
#include "game/objects/Counter_Object.h"
#include "scene/Looks.h"
#include "scene/Shop.h"

namespace ShopBuilder::detail {
namespace {

const Color kFloorColor = Color::Hex(0xf3e2c7);
const Color kObstacleColor = Color::Hex(0x7fae6a);
// How high a wall across the near side of a room is drawn.
constexpr float kLowWallHeight = 9;

}  // namespace

void Builder::BuildMap(const LayoutMap& map, const std::string& prefix) {
  GameObject& floor = Object(prefix + "Floor", nullptr, OnFloor(map.floorCenter, -1));
  floor.SetLayer(kFloorLayer);
  Vector3 size{map.floorSize.x, 2, map.floorSize.y};
  auto& col = floor.AddComponent<BoxCollider>();
  col.SetSize(size);
  floor.AddComponent<NavFloor>(Vector3{}, size);
  floor.AddComponent<Model>(MeshKind::Box, kFloorColor, size);
  // Grass around the shop: the street and the rooms stand on something, not in the void.
  GameObject& grass = Object(prefix + "Grass", nullptr, OnFloor(map.floorCenter, -2.6f));
  grass.AddComponent<Model>(MeshKind::Box, Color::Hex(0xa8d483), Vector3{size.x + 900, 1, size.z + 700});
  int n = 0;
  for (const LayoutFloor& f : map.extraFloors) {
    GameObject& more = Object(prefix + "Floor_" + std::to_string(++n), nullptr, OnFloor(f.center, -1));
    more.SetLayer(kFloorLayer);
    Vector3 moreSize{f.size.x, 2, f.size.y};
    more.AddComponent<BoxCollider>().SetSize(moreSize);
    more.AddComponent<NavFloor>(Vector3{}, moreSize);
    auto& street = more.AddComponent<Model>(MeshKind::Box, Color::Hex(0xd8d2c6), moreSize);
    // A road down the long side with a dashed middle line: the street outside the shop.
    const bool alongX = f.size.x >= f.size.y;
    const float length = alongX ? f.size.x : f.size.y, width = alongX ? f.size.y : f.size.x;
    const Vector3 along = alongX ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
    auto flat = [&](float l, float w) { return alongX ? Vector3{l, 0.1f, w} : Vector3{w, 0.1f, l}; };
    street.Add(MeshKind::Box, Color::Hex(0x8f8f9c), flat(length, width * 0.62f), {0, 1.05f, 0});
    for (float d = -length / 2 + 8; d < length / 2 - 8; d += 26)
      street.Add(MeshKind::Box, Color::Hex(0xf6f1e4), flat(12, 1.6f), along * (d + 6) + Vector3{0, 1.12f, 0});
    // A row of trees on the grass across the street from the shop (looks only: nobody goes there).
    const Vector3 across = alongX ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    const Vector3 mid = OnFloor(f.center);
    const Vector3 shopSide = OnFloor(map.floorCenter) - mid;
    const float away = Vector3::Dot(shopSide, across) > 0 ? -1.0f : 1.0f;
    int tree = 0;
    for (float d = -length / 2 + 20; d <= length / 2 - 20; d += 45) {
      ++tree;
      GameObject& t =
          Object(prefix + "Tree_" + std::to_string(n) + "_" + std::to_string(tree), nullptr,
                 mid + along * d + across * (away * (width / 2 + 22 + 6 * static_cast<float>(tree % 2))));
      Looks::Tree(t.AddComponent<Model>(), 34 + 6 * static_cast<float>(tree % 3), tree);
      t.AddComponent<BlobShadow>(11.0f).opacity = 0.3f;
    }
  }
  for (const LayoutBox& w : map.walls) {
    // A wall across the near side of a room stands between the camera and the room: drawn low,
    // it still shows where the room ends without hiding the stations behind it.
    const bool across =
        std::fabs(std::sin(w.yaw * kDeg2Rad)) < 0.5f ? w.size.x > w.size.y : w.size.y > w.size.x;
    const bool near = w.center.y < map.floorCenter.y;
    Looks::Wall(Solid(w, kWallLayer), {w.size.x, w.height, w.size.y}, across && near, kLowWallHeight);
  }
  int plant = 0;
  for (const LayoutBox& b : map.obstacles) {
    Model& m = Solid(b, kWallLayer);
    if (b.name.rfind("Plant", 0) == 0)
      Looks::Plant(m, {b.size.x, b.height, b.size.y}, plant++);
    else
      m.Add(MeshKind::RoundedBox, kObstacleColor, {b.size.x, b.height, b.size.y}, {0, b.height / 2, 0});
  }
}

// The double door in the first map's north wall, shut until the second map is revealed, with a
// boundary strip on each side that tells the game which map the player walked into.
void Builder::BuildDoor(const LayoutMap& map) {
  const LayoutSpot& d = map.door;
  const float width = d.size.x;
  const float depth = d.size.y;
  GameObject& sill = Object(d.name + "_Floor", nullptr, OnFloor(d.position, -1));
  sill.SetLayer(kFloorLayer);
  sill.AddComponent<BoxCollider>().SetSize({width, 2, depth + 2});
  sill.AddComponent<NavFloor>(Vector3{}, Vector3{width, 2, depth + 2});
  sill.AddComponent<Model>(MeshKind::Box, kFloorColor, Vector3{width, 2, depth + 2});

  // The leaves slide along the door's local z, so the door is turned to lie along the wall.
  GameObject& door = Object(d.name, nullptr, OnFloor(d.position));
  door.transform().SetEulerAngles({0, 90, 0});
  auto& zone = door.AddComponent<BoxCollider>();
  zone.SetIsTrigger(true);
  zone.SetSize({depth + 40, 30, width + 10});
  zone.SetCenter({0, 15, 0});
  auto& opener = door.AddComponent<Door_Open>();
  const float leaf = width / 2;
  auto makeLeaf = [&](const char* name, float z) {
    GameObject& l = Object(name, &door.transform(), {0, 0, z});
    l.SetLayer(kWallLayer);
    auto& col = l.AddComponent<BoxCollider>();
    col.SetSize({4, 28, leaf});
    col.SetCenter({0, 14, leaf / 2});
    l.AddComponent<Model>(MeshKind::Box, Color::Hex(0x8b5a3c), Vector3{4, 28, leaf}, Vector3{0, 14, leaf / 2})
        .Add(MeshKind::Box, Color::Hex(0x9fd8ff), {4.4f, 9, leaf * 0.6f}, {0, 19, leaf / 2})
        .Add(MeshKind::Box, Color::Hex(0xa96f43), {4.6f, 2.4f, leaf}, {0, 28.4f, leaf / 2});
    return &l.transform();
  };
  opener.Right_Door = makeLeaf("Right_Door", Door_Open::kRightShutZ);
  opener.Left_Door = makeLeaf("Left_Door", Door_Open::kLeftShutZ);

  auto strip = [&](const char* name, int mapNo, float dz) {
    GameObject& o = Object(name, nullptr, OnFloor(d.position + Vector2{0, dz}));
    auto& col = o.AddComponent<BoxCollider>();
    col.SetIsTrigger(true);
    col.SetSize({width + 10, 20, 10});
    col.SetCenter({0, 10, 0});
    auto& check = o.AddComponent<Map_Check>();
    check.Map_No = mapNo;
    check.Current_Map = &m_shop->currentMap;
  };
  strip("Map_Check_1", 1, -(depth / 2 + 10));
  strip("Map_Check_2", 2, depth / 2 + 10);
  m_shop->door = &opener;
  m_shop->doorStandPoint = OnFloor(d.position + Vector2{0, -(depth / 2 + 12)});
}

// The second map: its counters, customers and upgrade table, all bought into through the
// purchase zone by the door. The zone opens the food counter; the counter, once bought, the
// first bed; that bed the reception. The water and milk counters follow the 6th and 14th bed,
// the upgrade table the 5th.
void Builder::BuildMap2(const LayoutMap& map) {
  // The zone is shown by the second-map reveal. The map's areas hang under it: until then no bed
  // of the far side is offered through the shut door, and when it shows, the zone's room watch
  // and the areas start together and agree on the first bed.
  const LayoutSpot& spot = m_layout.map1.map2Purchase;
  GameObject& zoneObj = m_manager && m_manager->Prize_Object_Map2 ? *m_manager->Prize_Object_Map2
                                                                  : Spot(spot, Color::Hex(0xf0d08a), false);
  for (const LayoutCounter& c : map.counters) BuildCounter(2, c);
  BuildCustomers(map, 2, &zoneObj.transform());
  GameObject* upgrade = nullptr;
  if (!map.upgradeTable.name.empty()) {
    upgrade = &UpgradeTable(map.upgradeTable);
    m_shop->upgradeTableMap2 = upgrade;
    m_shop->upgradeTableMap2StandPoint = UpgradeStandPoint(map.upgradeTable);
  }
  if (m_options.assistants) BuildStaff(map, 2);

  auto& trigger = zoneObj.AddComponent<BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetSize({spot.size.x, 20, spot.size.y});
  trigger.SetCenter({0, 10, 0});
  GameObject& sticker = Sign("prize_Stiker", &zoneObj.transform(), {0, 18, 0}, kZoneTag);
  auto& room = zoneObj.AddComponent<Room_Buy>();
  room.MapNo = 2;
  room.Room_ID = 1;
  room.Prize = spot.price;
  room.Data = &m_shop->record;
  room.Prize_Text = &Caption("Prize_Text", sticker, "$" + std::to_string(spot.price), kPriceFont);
  room.prize_Stiker = &sticker;
  room.Upgrade_table = upgrade;
  if (m_shop->receptionMap2) room.Dog_Area = &m_shop->receptionMap2->gameObject();
  for (ShopCounter& c : m_shop->counters) {
    if (c.map != 2) continue;
    const LayoutCounter* data = nullptr;
    for (const LayoutCounter& lc : map.counters)
      if (lc.id == c.id) data = &lc;
    const std::string reveal = data ? data->reveal : "";
    if (reveal == "room") {
      room.Table = c.counter;
      c.counter->Room2 = [&room] { room.Check_Buy(); };
    } else if (reveal == "table2") {
      room.OpenTable2 = c.root;
    } else if (reveal == "table3") {
      room.OpenTable3 = c.root;
    } else {
      continue;
    }
    c.root->SetActive(false);
  }
  for (ShopBed& b : m_shop->beds) {
    if (b.map != 2) continue;
    b.bed->Room = &zoneObj;
    if (!room.Bad1) room.Bad1 = b.root;
  }
  m_shop->map2Room = &room;
  m_shop->map2RoomStandPoint = OnFloor(spot.position);
}

}  // namespace ShopBuilder::detail
