/*
 * Turns parsed shop data into plain layout structs, checking names and ranges on the way. Load and
 * Parse differ only in where the data comes from: both end in Read, which hands each section to
 * its own reader. Optional members go through Find or a read with a default, while the others are
 * taken without a fallback. A failed check throws out of Read before it returns, so a caller never
 * gets a half-filled layout.
 */
#include "scene/ShopLayout.h"

#include <algorithm>

#include "game/core/AssetDir.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/ShopData.h"

namespace {

// Beyond these a number is a typo, not a shop: prices and counts a player can pay or see.
constexpr int kMostPrice = 1'000'000'000;
constexpr int kMostId = 999;
// A counter's slots are the items laid out on its table.
constexpr int kMostSlots = 64;
// A carrier waits at the reception until its pet slots are full, so the count must be one a
// reception can fill.
constexpr int kMostPetsPerTrip = 10;
// The note and pile pools are filled at start; a bench plays them four times the shipped size.
constexpr int kMostPool = 10000;
// Bounds the notes of a gift as well as those of a customer pile.
constexpr int kMostPileNotes = 100;

// The builder's NeedOf and ItemColor compare against these same spellings. A kind added here alone
// would pass the check and then be treated as Food there.
constexpr const char* kCounterKinds[] = {"Food", "Water", "Milk"};
constexpr const char* kOfferKinds[] = {"Speed", "Infinity", "DoubleMoney", "Pigibank"};

// Returns the text when it matches a name exactly, case included. Otherwise it builds the list for
// the message: "Juice" as a counter kind fails with: is "Juice", not one of Food, Water, Milk.
// Fail must not return, since no value follows it.
template <std::size_t N>
std::string OneOf(const ShopNode& n, const char* const (&names)[N]) {
  const std::string s = n.String();
  for (const char* name : names)
    if (s == name) return s;
  std::string list;
  for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  n.Fail("is \"" + s + "\", not one of " + list);
}

// A missing key gives an empty list. The file's order is kept, which matters for queues and
// waiting points, where the first entry is used first.
std::vector<Vector2> Points(const ShopNode& j, std::string_view key) {
  std::vector<Vector2> out;
  if (auto it = j.Find(key))
    for (const ShopNode& pt : it->Items()) out.push_back(pt.Vec2());
  return out;
}

// Each field of the fresh struct serves as its own fallback, so the defaults live in the header
// alone: a box that gives only its centre is 10 by 10 and 30 tall.
LayoutBox ReadBox(const ShopNode& j) {
  j.RequireObject();
  LayoutBox b;
  b.name = j.String("name", "Box");
  b.center = j.Vec2("center", b.center);
  b.size = j.Vec2("size", b.size);
  b.height = j.Float("height", b.height, 0, 1000);
  b.yaw = j.Float("yaw", 0.0f, -360, 360);
  return b;
}

LayoutSpot ReadSpot(const ShopNode& j, const char* defaultName) {
  j.RequireObject();
  LayoutSpot s;
  s.name = j.String("name", defaultName);
  s.position = j.Vec2("position", s.position);
  s.size = j.Vec2("size", s.size);
  s.price = j.Int("price", 0, 0, kMostPrice);
  s.area = j.Int("area", 0, 0, kMostId);
  s.id = j.Int("id", 0, 0, kMostId);
  s.points = Points(j, "points");
  // These three fall back to the station's position, so it has to be read before them. A bed or a
  // door that has no use for them simply carries its own position three times.
  s.till = j.Vec2("till", s.position);
  s.tableStop = j.Vec2("tableStop", s.position);
  s.cashier = j.Vec2("cashier", s.position);
  return s;
}

LayoutCounter ReadCounter(const ShopNode& c) {
  c.RequireObject();
  LayoutCounter lc;
  lc.id = c["id"].Int(1, kMostId);
  if (auto kind = c.Find("kind")) lc.kind = OneOf(*kind, kCounterKinds);
  lc.price = c.Int("price", 0, 0, kMostPrice);
  lc.demo = c.Bool("demo", false);
  lc.reveal = c.String("reveal", "");
  lc.position = c.Vec2("position", lc.position);
  lc.size = c.Vec2("size", lc.size);
  lc.slots = c.Int("slots", lc.slots, 1, kMostSlots);
  // The fallbacks are offsets from the table, so the position must already be read: a counter at
  // (100, 50) gets its stock point at (70, 70), its table stop at (80, 50) and its upgrade pad at
  // (120, 5).
  lc.stock = c.Vec2("stock", lc.position + Vector2{-30, 20});
  lc.tableStop = c.Vec2("tableStop", lc.position + Vector2{-20, 0});
  lc.upgrade = c.Vec2("upgrade", lc.position + Vector2{20, -45});
  // Each map has three counter assistants; a counter left without a slot takes the one of its id.
  lc.assistantSlot = c.Int("assistantSlot", lc.id, 1, 3);
  // Catches the fallback, since ids may run up to 999: a counter with id 5 and no slot of its own
  // would carry 5, a slot no assistant has.
  if (lc.assistantSlot > 3)
    c.Fail("needs an \"assistantSlot\" of 1 to 3 (its id is " + std::to_string(lc.id) + ")");
  return lc;
}

// Fills the map in place, so whatever the file leaves out keeps the value the struct was made
// with. A list left out stays empty.
void ReadMap(const ShopNode& j, LayoutMap& m) {
  j.RequireObject();
  m.present = true;
  if (auto f = j.Find("floor")) {
    f->RequireObject();
    m.floorCenter = f->Vec2("center", m.floorCenter);
    m.floorSize = f->Vec2("size", m.floorSize);
  }
  if (auto f = j.Find("street")) {
    f->RequireObject();
    m.extraFloors.push_back({f->Vec2("center", {}), f->Vec2("size", {0, 0})});
  }
  m.spawnPoints = Points(j, "spawnPoints");
  m.homePoints = Points(j, "homePoints");
  m.offerSpots = Points(j, "offerSpots");
  m.offerSpots2 = Points(j, "offerSpots2");
  if (auto it = j.Find("offers"))
    for (const ShopNode& o : it->Items()) {
      o.RequireObject();
      m.offers.push_back(
          {OneOf(o["kind"], kOfferKinds), o.Float("seconds", 60.0f, 1, 3600), o.Int("placer", 1, 1, 2)});
    }
  if (auto it = j.Find("assistants")) {
    it->RequireObject();
    m.assistantTakePoints = Points(*it, "takePoints");
    m.assistantPosts = Points(*it, "posts");
    if (auto e = it->Find("entrance")) {
      m.assistantEntrance = e->Vec2();
      // Kept apart from the position because (0, 0) is a valid place on the floor and cannot stand
      // for "no entrance".
      m.hasAssistantEntrance = true;
    }
  }
  if (auto it = j.Find("areas"))
    for (const ShopNode& a : it->Items()) {
      a.RequireObject();
      LayoutArea area;
      area.id = a.Int("id", 1, 1, kMostId);
      area.center = a.Vec2("center", area.center);
      area.size = a.Vec2("size", area.size);
      m.areas.push_back(area);
    }
  if (auto it = j.Find("walls"))
    for (const ShopNode& b : it->Items()) m.walls.push_back(ReadBox(b));
  if (auto it = j.Find("obstacles"))
    for (const ShopNode& b : it->Items()) m.obstacles.push_back(ReadBox(b));
  if (auto p = j.Find("player")) {
    p->RequireObject();
    m.playerStart = p->Vec2("start", m.playerStart);
    m.playerYaw = p->Float("yaw", 0.0f, -360, 360);
  }
  // A map plays its supply loop from its counters: one without any is no shop.
  for (const ShopNode& c : j["counters"].Items(1)) m.counters.push_back(ReadCounter(c));
  m.dustbin = j.Vec2("dustbin", m.dustbin);
  if (auto it = j.Find("gifts"))
    for (const ShopNode& g : it->Items()) {
      g.RequireObject();
      m.gifts.push_back({g.Vec2("position", {}), g.Int("notes", 10, 1, kMostPileNotes)});
    }
  // A station left out keeps an unread LayoutSpot with an empty name; one that is present takes
  // the name given here unless it states its own.
  if (auto it = j.Find("reception")) m.reception = ReadSpot(*it, "Reception");
  if (auto it = j.Find("checkout")) m.checkout = ReadSpot(*it, "Checkout");
  if (auto it = j.Find("upgradeTable")) m.upgradeTable = ReadSpot(*it, "Upgrade_Table");
  if (auto it = j.Find("door")) m.door = ReadSpot(*it, "Door");
  if (auto it = j.Find("map2Purchase")) m.map2Purchase = ReadSpot(*it, "Prize_Object_Map2");
  if (auto it = j.Find("beds"))
    for (const ShopNode& b : it->Items()) m.beds.push_back(ReadSpot(b, "Bed"));
  if (auto it = j.Find("tubs"))
    for (const ShopNode& t : it->Items()) m.tubs.push_back(ReadSpot(t, "Tub"));
}

LayoutHudElement ReadHud(const ShopNode& e) {
  e.RequireObject();
  // The values go in by position and must follow the member order of LayoutHudElement. Anchor,
  // offset and size share one type, so a swap would still compile.
  return {e["anchor"].Vec2(), e["offset"].Vec2(), e["size"].Vec2(), e.Int("fontSize", 0, 0, 400)};
}

LayoutHud ReadHudSection(const ShopNode& j) {
  j.RequireObject();
  LayoutHud h;
  h.coins = ReadHud(j["coins"]);
  h.missionBar = ReadHud(j["missionBar"]);
  h.joystick = ReadHud(j["joystick"]);
  h.joystickRadius = j["joystickRadius"].Float(1, 2000);
  const ShopNode c = j["camera"];
  c.RequireObject();
  h.cameraOffset = c["offset"].Vec3();
  h.cameraFov = c["fov"].Float(1, 179);
  h.cameraMargin = c["margin"].Float(0, 1000);
  // Fractions of the way from the middle to the screen's edges; below 0.1 the view would jerk.
  const ShopNode keep = c["keep"];
  h.cameraKeep = keep.Vec3();
  // The test is written as a negation so that a value that is not a number fails too, as each
  // comparison with it is false. Both ends are allowed: 0.1 and 1 pass, 0.05 does not.
  for (float f : {h.cameraKeep.x, h.cameraKeep.y, h.cameraKeep.z})
    if (!(f >= 0.1f && f <= 1.0f)) keep.Fail("holds " + std::to_string(f) + ", not 0.1 to 1");
  return h;
}

// The lower bound of 1 on each count rules out an empty pool and a pile without notes.
LayoutEconomy ReadEconomy(const ShopNode& j) {
  j.RequireObject();
  LayoutEconomy e;
  e.notePool = j["notePool"].Int(1, kMostPool);
  e.pilePool = j["pilePool"].Int(1, kMostPool);
  e.pileNotes = j["pileNotes"].Int(1, kMostPileNotes);
  e.pileGoldNotes = j["pileGoldNotes"].Int(1, kMostPileNotes);
  return e;
}

}  // namespace

// Searches the first map only. The pointer leads into this layout's own vector, so it must not
// outlive the layout or a change to that list.
const LayoutCounter* ShopLayout::FindCounter(int id) const {
  for (const auto& c : map1.counters)
    if (c.id == id) return &c;
  return nullptr;
}

std::filesystem::path ShopLayout::DefaultPath() {
  return AssetDir::File("shop.json");
}

ShopLayout ShopLayout::Load() {
  return Read(*ShopData::Current());
}

ShopLayout ShopLayout::Parse(std::string_view text, std::string source) {
  return Read(*ShopData::Parse(text, std::move(source)));
}

// The first map must be there, while the second is looked up from the root so that it may be
// missing. An empty object counts as missing too: its present flag stays false and the builder
// skips that map.
ShopLayout ShopLayout::Read(const ShopData& data) {
  ShopLayout layout;
  ReadMap(data.Section("map1"), layout.map1);
  // The second map is the shop's later part; a file without it plays the first map alone.
  if (auto map2 = data.Root().Find("map2"); map2 && map2->RequireObject().Size() > 0)
    ReadMap(*map2, layout.map2);
  layout.economy = ReadEconomy(data.Section("economy"));
  layout.hud = ReadHudSection(data.Section("hud"));
  layout.assistantPetsPerTrip = data.Section("assistants")["petsPerTrip"].Int(1, kMostPetsPerTrip);
  layout.meta = MetaSceneData::Read(data);
  layout.record = GameDataDefaults::Read(data);
  return layout;
}
