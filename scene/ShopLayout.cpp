#include "scene/ShopLayout.h"

#include <algorithm>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "game/core/AssetDir.h"
#include "game/core/ShopDataOverrides.h"

using nlohmann::json;

namespace {

// A position or size written as [x, z].
Vector2 Vec2(const json& j, Vector2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

Vector3 Vec3(const json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

template <class T>
T Get(const json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  return it->get<T>();  // a wrong type throws and the whole file falls back
}

Vector2 GetVec2(const json& j, const char* key, Vector2 fallback) {
  auto it = j.find(key);
  return it == j.end() ? fallback : Vec2(*it, fallback);
}

LayoutBox ReadBox(const json& j) {
  LayoutBox b;
  b.name = Get<std::string>(j, "name", "Box");
  b.center = GetVec2(j, "center", b.center);
  b.size = GetVec2(j, "size", b.size);
  b.height = Get<float>(j, "height", b.height);
  b.yaw = Get<float>(j, "yaw", 0.0f);
  return b;
}

LayoutSpot ReadSpot(const json& j, const char* defaultName) {
  LayoutSpot s;
  s.name = Get<std::string>(j, "name", defaultName);
  s.position = GetVec2(j, "position", s.position);
  s.size = GetVec2(j, "size", s.size);
  s.price = Get<int>(j, "price", 0);
  s.area = Get<int>(j, "area", 0);
  s.id = Get<int>(j, "id", 0);
  if (auto it = j.find("points"); it != j.end())
    for (const auto& pt : *it) s.points.push_back(Vec2(pt, {}));
  s.till = GetVec2(j, "till", s.position);
  s.tableStop = GetVec2(j, "tableStop", s.position);
  s.cashier = GetVec2(j, "cashier", s.position);
  return s;
}

void ReadMap(const json& j, LayoutMap& m) {
  if (!j.is_object() || j.empty()) return;
  m.present = true;
  if (auto f = j.find("floor"); f != j.end()) {
    m.floorCenter = GetVec2(*f, "center", m.floorCenter);
    m.floorSize = GetVec2(*f, "size", m.floorSize);
  }
  if (auto f = j.find("street"); f != j.end())
    m.extraFloors.push_back({GetVec2(*f, "center", {}), GetVec2(*f, "size", {0, 0})});
  for (const char* key : {"spawnPoints", "homePoints"}) {
    auto& out = std::string_view(key) == "spawnPoints" ? m.spawnPoints : m.homePoints;
    if (auto it = j.find(key); it != j.end())
      for (const auto& pt : *it) out.push_back(Vec2(pt, {}));
  }
  if (auto it = j.find("offerSpots"); it != j.end())
    for (const auto& pt : *it) m.offerSpots.push_back(Vec2(pt, {}));
  if (auto it = j.find("offerSpots2"); it != j.end())
    for (const auto& pt : *it) m.offerSpots2.push_back(Vec2(pt, {}));
  if (auto it = j.find("offers"); it != j.end())
    for (const auto& o : *it)
      m.offers.push_back(
          {Get<std::string>(o, "kind", ""), Get<float>(o, "seconds", 60.0f), Get<int>(o, "placer", 1)});
  if (auto it = j.find("assistants"); it != j.end()) {
    for (const auto& pt : it->value("takePoints", json::array()))
      m.assistantTakePoints.push_back(Vec2(pt, {}));
    for (const auto& pt : it->value("posts", json::array())) m.assistantPosts.push_back(Vec2(pt, {}));
    if (auto e = it->find("entrance"); e != it->end()) {
      m.assistantEntrance = Vec2(*e, {});
      m.hasAssistantEntrance = true;
    }
  }
  if (auto it = j.find("areas"); it != j.end()) {
    for (const auto& a : *it) {
      LayoutArea area;
      area.id = Get<int>(a, "id", 1);
      area.center = GetVec2(a, "center", area.center);
      area.size = GetVec2(a, "size", area.size);
      m.areas.push_back(area);
    }
  }
  for (const char* key : {"walls", "obstacles"}) {
    auto& out = std::string_view(key) == "walls" ? m.walls : m.obstacles;
    if (auto it = j.find(key); it != j.end())
      for (const auto& b : *it) out.push_back(ReadBox(b));
  }
  if (auto p = j.find("player"); p != j.end()) {
    m.playerStart = GetVec2(*p, "start", m.playerStart);
    m.playerYaw = Get<float>(*p, "yaw", 0.0f);
  }
  if (auto it = j.find("counters"); it != j.end()) {
    for (const auto& c : *it) {
      LayoutCounter lc;
      lc.id = Get<int>(c, "id", 0);
      lc.kind = Get<std::string>(c, "kind", "Food");
      if (lc.kind != "Food" && lc.kind != "Water" && lc.kind != "Milk") {
        Log::Warning("shop layout: counter " + std::to_string(lc.id) + " gives '" + lc.kind +
                     "'; it gives Food instead");
        lc.kind = "Food";
      }
      lc.price = Get<int>(c, "price", 0);
      lc.demo = Get<bool>(c, "demo", false);
      lc.reveal = Get<std::string>(c, "reveal", "");
      lc.position = GetVec2(c, "position", lc.position);
      lc.size = GetVec2(c, "size", lc.size);
      lc.slots = Get<int>(c, "slots", lc.slots);
      lc.stock = GetVec2(c, "stock", lc.position + Vector2{-30, 20});
      lc.tableStop = GetVec2(c, "tableStop", lc.position + Vector2{-20, 0});
      lc.upgrade = GetVec2(c, "upgrade", lc.position + Vector2{20, -45});
      lc.assistantSlot = Get<int>(c, "assistantSlot", lc.id);
      if (lc.slots < 1) lc.slots = 1;
      m.counters.push_back(lc);
    }
  }
  m.dustbin = GetVec2(j, "dustbin", m.dustbin);
  if (auto it = j.find("gifts"); it != j.end()) {
    for (const auto& g : *it) m.gifts.push_back({GetVec2(g, "position", {}), Get<int>(g, "notes", 10)});
  }
  if (auto it = j.find("reception"); it != j.end()) m.reception = ReadSpot(*it, "Reception");
  if (auto it = j.find("checkout"); it != j.end()) m.checkout = ReadSpot(*it, "Checkout");
  if (auto it = j.find("upgradeTable"); it != j.end()) m.upgradeTable = ReadSpot(*it, "Upgrade_Table");
  if (auto it = j.find("door"); it != j.end()) m.door = ReadSpot(*it, "Door");
  if (auto it = j.find("map2Purchase"); it != j.end()) m.map2Purchase = ReadSpot(*it, "Prize_Object_Map2");
  if (auto it = j.find("beds"); it != j.end())
    for (const auto& b : *it) m.beds.push_back(ReadSpot(b, "Bed"));
  if (auto it = j.find("tubs"); it != j.end())
    for (const auto& t : *it) m.tubs.push_back(ReadSpot(t, "Tub"));
}

// A carrier waits at the reception until its pet slots are full, so the count must be one a
// reception can fill: a positive number no larger than kMostPetsPerTrip.
constexpr int kMostPetsPerTrip = 10;

int ReadPetsPerTrip(const json& root) {
  auto section = root.find("assistants");
  if (section == root.end() || !section->is_object() || !section->contains("petsPerTrip")) {
    Log::Warning("shop layout: no \"assistants\".\"petsPerTrip\"; carriers fetch ",
                 ShopLayout::kDefaultPetsPerTrip, " pets a trip");
    return ShopLayout::kDefaultPetsPerTrip;
  }
  const json& v = (*section)["petsPerTrip"];
  if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kMostPetsPerTrip) {
    Log::Warning("shop layout: \"assistants\".\"petsPerTrip\" is ", v.dump(), ", not 1 to ", kMostPetsPerTrip,
                 "; carriers fetch ", ShopLayout::kDefaultPetsPerTrip, " pets a trip");
    return ShopLayout::kDefaultPetsPerTrip;
  }
  return v.get<int>();
}

LayoutHudElement ReadHud(const json& j, const char* key, LayoutHudElement e) {
  auto it = j.find(key);
  if (it == j.end()) return e;
  e.anchor = GetVec2(*it, "anchor", e.anchor);
  e.offset = GetVec2(*it, "offset", e.offset);
  e.size = GetVec2(*it, "size", e.size);
  e.fontSize = Get<int>(*it, "fontSize", e.fontSize);
  return e;
}

}  // namespace

const LayoutCounter* ShopLayout::FindCounter(int id) const {
  for (const auto& c : map1.counters)
    if (c.id == id) return &c;
  return nullptr;
}

std::filesystem::path ShopLayout::DefaultPath() {
  return AssetDir::File("shop.json");
}

ShopLayout ShopLayout::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("shop layout: cannot read " + file.string() + "; using the built-in layout");
    return BuiltIn();
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(ShopDataOverrides::Apply(text.str()), file.string());
}

ShopLayout ShopLayout::Parse(std::string_view text, std::string_view source) {
  try {
    json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    ShopLayout layout;
    if (auto it = root.find("map1"); it != root.end()) ReadMap(*it, layout.map1);
    if (auto it = root.find("map2"); it != root.end()) ReadMap(*it, layout.map2);
    if (!layout.map1.present || layout.map1.counters.empty())
      throw std::runtime_error("\"map1\" has no counters");
    if (auto it = root.find("economy"); it != root.end()) {
      LayoutEconomy& e = layout.economy;
      e.notePool = Get<int>(*it, "notePool", e.notePool);
      e.pilePool = Get<int>(*it, "pilePool", e.pilePool);
      e.pileNotes = Get<int>(*it, "pileNotes", e.pileNotes);
      e.pileGoldNotes = Get<int>(*it, "pileGoldNotes", e.pileGoldNotes);
    }
    if (auto it = root.find("hud"); it != root.end()) {
      LayoutHud& h = layout.hud;
      h.coins = ReadHud(*it, "coins", h.coins);
      h.missionBar = ReadHud(*it, "missionBar", h.missionBar);
      h.joystick = ReadHud(*it, "joystick", h.joystick);
      h.joystickRadius = Get<float>(*it, "joystickRadius", h.joystickRadius);
      if (auto c = it->find("camera"); c != it->end()) {
        h.cameraOffset = Vec3(c->value("offset", json()), h.cameraOffset);
        h.cameraFov = Get<float>(*c, "fov", h.cameraFov);
        h.cameraMargin = Get<float>(*c, "margin", h.cameraMargin);
        const Vector3 keep = Vec3(c->value("keep", json()), h.cameraKeep);
        auto fraction = [](float f) { return std::clamp(f, 0.1f, 1.0f); };
        h.cameraKeep = {fraction(keep.x), fraction(keep.y), fraction(keep.z)};
      }
    }
    layout.assistantPetsPerTrip = ReadPetsPerTrip(root);
    layout.fromFile = true;
    return layout;
  } catch (const std::exception& e) {
    Log::Error(std::string("shop layout: ") + std::string(source) + " is unusable (" + e.what() +
               "); using the built-in layout");
    return BuiltIn();
  }
}

ShopLayout ShopLayout::BuiltIn() {
  // A shop of 200 x 240 units: walls, the three counters along the west wall, a bin, a gift, a
  // reception and four beds: enough for the tutorial and the customer loop.
  ShopLayout s;
  LayoutMap& m = s.map1;
  m.present = true;
  m.floorCenter = {0, 0};
  m.floorSize = {200, 240};
  m.walls = {{"Wall_N", {0, 125}, {220, 10}, 30, 0},
             {"Wall_S", {0, -125}, {220, 10}, 30, 0},
             {"Wall_W", {-105, 0}, {10, 240}, 30, 0},
             {"Wall_E", {105, 0}, {10, 240}, 30, 0}};
  m.playerStart = {20, -90};
  const char* kinds[] = {"Food", "Water", "Milk"};
  for (int i = 0; i < 3; ++i) {
    LayoutCounter c;
    c.id = i + 1;
    c.kind = kinds[i];
    c.price = i == 0 ? 50 : i == 1 ? 300 : 800;
    c.demo = i == 0;
    c.reveal = i == 1 ? "second" : i == 2 ? "third" : "";
    c.position = {-60, -60 + 70.0f * i};
    c.stock = {-92, -60 + 70.0f * i + 20};
    c.tableStop = {-80, -60 + 70.0f * i};
    c.upgrade = {-35, -60 + 70.0f * i - 40};
    c.assistantSlot = i + 1;
    m.counters.push_back(c);
  }
  m.dustbin = {40, -100};
  m.gifts = {{{-20, 20}, 16}};
  // A reception by the south-east corner, where customers also come and go, and four beds.
  m.reception = {"Dog_Area", {65, -60}, {40, 30}, 0, 0, 0, {}};
  for (int i = 0; i < 6; ++i)
    m.reception.points.push_back(
        {52 + 13.0f * static_cast<float>(i % 3), -52 - 14.0f * static_cast<float>(i / 3)});
  m.spawnPoints = {{85, -105}};
  m.homePoints = {{85, -105}};
  m.areas = {{1, {25, 75}, {110, 70}}};
  const int prices[] = {50, 50, 100, 150};
  for (int i = 0; i < 4; ++i)
    m.beds.push_back({"Bed",
                      {5 + 35.0f * static_cast<float>(i % 2), 60 + 32.0f * static_cast<float>(i / 2)},
                      {20, 20},
                      prices[i],
                      1,
                      i + 1,
                      {}});
  m.checkout = {"Checkout", {65, 10}, {60, 40}, 0, 0, 0, {{75, 20}, {60, 20}, {45, 20}}};
  m.checkout.till = {85, 10};
  m.checkout.tableStop = {75, 10};
  m.checkout.cashier = {92, 10};
  m.offerSpots = {{-60, 100}, {60, -20}};
  m.offers = {{"Speed", 60}, {"Infinity", 60}};
  m.upgradeTable = {"Upgrade_Table", {-60, 100}, {30, 16}, 0, 0, 0, {}};
  m.map2Purchase = {"Prize_Object_Map2", {80, 100}, {30, 16}, 0, 0, 0, {}};
  return s;
}
