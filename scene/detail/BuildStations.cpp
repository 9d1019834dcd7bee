// The stations: supply counters with their assistants and upgrade pads, the dustbin, the gift cash,
// the upgrade tables, the checkout with its cashier, and the tubs.
#include "scene/detail/ShopBuild.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameManager.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/Cash_Counter.h"
#include "game/expansion/Workerupdate.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Dustbin.h"
#include "game/objects/Gift_Cash.h"
#include "game/objects/Object_Disable.h"
#include "scene/Looks.h"
#include "scene/Shop.h"

namespace ShopBuilder::detail {
namespace {

// Sizes of things the data does not place: the look of the shop, not its rules.
constexpr float kTableHeight = 12;
constexpr float kTriggerMarginFront = 14;  // how far a counter's zone reaches in front of its table
constexpr float kTriggerMarginSide = 6;
constexpr float kStandInFront = 9;  // where a player stops in front of a table (inside its zone)
// Where standing still serves the till: the player's side and the cashier's side of the desk,
// short of the queue.
constexpr Vector2 kTillServeSize{44, 24};
constexpr float kSlotScale = Object_Disable::kSlotScale;
// The table reveal grows a table to this scale; every counter is built at it so a revealed one
// ends at the same size as one that was always there.
constexpr Vector3 kTableScale{1.2f, 1.2f, 1.5f};
// Children of a counter are laid out in design units, so the table's scale brings them to the
// data's size.
constexpr Vector3 TableLocal(Vector3 v) {
  return {v.x / kTableScale.x, v.y / kTableScale.y, v.z / kTableScale.z};
}
// The scale the manager pops the upgrade table up to.
constexpr Vector3 kUpgradeTableScale{1.72f, 1.0f, 0.4f};
const Color kRugColor = Color::Hex(0xd7c3a3);

FoodType FoodKind(const std::string& kind) {
  if (kind == "Water") return FoodType::Water;
  if (kind == "Milk") return FoodType::Milk;
  return FoodType::Food;
}

ItemGetType CounterKind(const std::string& kind) {
  if (kind == "Water") return ItemGetType::Water;
  if (kind == "Milk") return ItemGetType::Milk;
  return ItemGetType::Food;
}

}  // namespace

void Builder::BuildCounter(int map, const LayoutCounter& c) {
  const std::string key = std::to_string(map) + "_" + std::to_string(c.id);
  const Vector3 at = OnFloor(c.position);
  const Vector3 size{c.size.x, kTableHeight, c.size.y};
  CounterFootprint(key, at, size);

  ShopCounter sc;
  sc.map = map;
  sc.id = c.id;
  sc.kind = c.kind;
  GameObject& root = Object("Counter_" + key, nullptr, at);
  root.transform().SetLocalScale(kTableScale);
  sc.root = &root;
  const Vector3 zoneSize =
      TableLocal({size.x + 2 * kTriggerMarginFront, 20, size.z + 2 * kTriggerMarginSide});
  const Vector3 zoneCenter = TableLocal({0, 10, 0});
  {
    auto& pay = root.AddComponent<BoxCollider>();
    pay.SetIsTrigger(true);
    pay.SetSize(zoneSize);
    pay.SetCenter(zoneCenter);
  }
  CounterSlots(map, c, root, size, sc);
  GameObject& tag = Sign("Prize_Tag", &root.transform(), TableLocal({size.x / 2 + 4, 28, 0}), kCounterTag);
  sc.priceText = &Caption("prize_Text", tag, "$" + std::to_string(c.price), kPriceFont);
  sc.priceTag = &tag;
  {
    GameObject& pick = Object("Box_Trriget", &root.transform());
    pick.SetTag("Counter");
    auto& col = pick.AddComponent<BoxCollider>();
    col.SetIsTrigger(true);
    col.SetSize(zoneSize);
    col.SetCenter(zoneCenter);
    col.SetEnabled(false);  // the counter turns it on once bought
    sc.pickupTrigger = &col;
  }
  CounterAssistant(key, c, root, sc);
  CounterUpgradePad(key, c, sc);
  sc.standPoint = at + Vector3{size.x / 2 + kStandInFront, 0, 0};

  auto& counter = root.AddComponent<Counter_Object>();
  counter.Data = &m_shop->record;
  counter.Map_No = map;
  counter.ID = c.id;
  counter.Table_Object = sc.slots;
  counter.getType = CounterKind(c.kind);
  counter.Prize = c.price;
  counter.Is_Demo_Buy = c.demo;
  counter.Prize_Tag = sc.priceTag;
  counter.prize_Text = sc.priceText;
  counter.Table = sc.table;
  counter.Assisten = &sc.assistant->transform();
  counter.Lvl_Object = sc.upgradeStation;
  counter.Box_Trriget = sc.pickupTrigger;
  counter.Rebin_Particle =
      &Object("Rebin_Particle", &root.transform(), {0, 14, 0}).AddComponent<ParticleBurst>();
  Looks::Style(*counter.Rebin_Particle, Looks::Burst::Sparkle);
  sc.counter = &counter;

  if (c.reveal == "second" && m_manager) {
    m_manager->Second_Table = &root;
    m_manager->SecondTable_Cam = RevealCamera("SecondTable_Cam", at);
    root.SetActive(false);
  } else if (c.reveal == "third" && m_manager) {
    m_manager->Theird_Table = &root;
    m_manager->TheirdCam = RevealCamera("TheirdCam", at);
    root.SetActive(false);
  }
  m_shop->counters.push_back(std::move(sc));
}

void Builder::CounterFootprint(const std::string& key, Vector3 at, Vector3 size) {
  // The table's footprint is reserved from the start (a rug, solid for the player and the
  // agents), so a table that appears later never lands on someone.
  GameObject& block = Object("Counter_Block_" + key, nullptr, at);
  block.SetLayer(kWallLayer);
  auto& col = block.AddComponent<BoxCollider>();
  col.SetSize(size);
  col.SetCenter({0, kTableHeight / 2, 0});
  block.AddComponent<NavObstacle>(Vector3{0, kTableHeight / 2, 0}, size);
  // A mat, not a pad with gold corners: a table still to be revealed is not for sale yet.
  Looks::Mat(block.AddComponent<Model>(), {size.x + 8, size.z + 8}, kRugColor, Color::Hex(0xfff6e8), 0.1f);
}

void Builder::CounterSlots(int map, const LayoutCounter& c, GameObject& root, Vector3 size, ShopCounter& sc) {
  GameObject& table = Object("Table", &root.transform());
  auto& look = table.AddComponent<Model>();
  Looks::SupplyCounter(look, size, c.kind);
  Looks::Unscale(look, kTableScale);
  sc.table = &table;
  // The counter finds its items through the slot row's parent: the row hangs at the root.
  GameObject& row = Object("Slots", &root.transform());
  const float step = size.z / static_cast<float>(c.slots);
  for (int i = 0; i < c.slots; ++i) {
    float z = -size.z / 2 + step * (static_cast<float>(i) + 0.5f);
    GameObject& slot = Object(c.kind + "_" + std::to_string(i + 1), &row.transform(),
                              TableLocal({0, kTableHeight + 3.5f, z}));
    slot.transform().SetLocalScale(Vector3::One() * kSlotScale);
    Looks::Item(slot.AddComponent<Model>(), c.kind);
    auto& item = slot.AddComponent<Object_Disable>();
    item.Is_DogItem = true;
    item.Map_No = map;
    item.food_Type = FoodKind(c.kind);
    item.Food_Id = NeedOf(c.kind);
    item.Local_Scale = Vector3::One() * kSlotScale;
    // Food is eaten up; a bottle of water or milk plays its use animation along two points
    // just above where it lands (children, so the path goes with it), then goes home.
    item.IS_DogFood = c.kind == "Food";
    if (!item.IS_DogFood) {
      item.Path_T.push_back(&Object("Use_1", &slot.transform(), {0, 0.9f, 0.4f}).transform());
      item.Path_T.push_back(&Object("Use_2", &slot.transform(), {0, 0.5f, -0.4f}).transform());
    }
    if (c.kind == "Milk")
      item.Trimmer_pari =
          &Object("Trimmer_pari", &slot.transform(), {0, 0.5f, 0}).AddComponent<ParticleBurst>();
    // Switched on for a flight to a pet and off again once the item sits on a stack.
    auto& trail = slot.AddComponent<TrailRenderer>();
    trail.width = 3.5f;
    trail.time = 0.45f;
    trail.color = ItemColor(c.kind);
    trail.endColor = Color(1, 1, 1, 0);
    trail.SetEnabled(false);
    slot.SetActive(false);
    sc.slots.push_back(&slot);
  }
}

void Builder::CounterAssistant(const std::string& key, const LayoutCounter& c, GameObject& root,
                               ShopCounter& sc) {
  // The counter assistant walks between its stock point and the back of the table.
  Transform& stock = Object("SafeBorde_pos_" + key, nullptr, OnFloor(c.stock)).transform();
  Transform& stop = Object("Table_pos_" + key, nullptr, OnFloor(c.tableStop)).transform();
  GameObject& a = Object("Assisten_" + key, nullptr, OnFloor(c.stock));
  auto& agent = a.AddComponent<NavAgent>();
  agent.speed = static_cast<float>(m_shop->record.AiAssistan_Speed1);
  agent.stoppingDistance = 1;
  a.AddComponent<Animator>("Idel", std::vector<std::string>{"Idel", "Idel_prop", "WalkN", "WalkO"});
  Looks::Staff(a.AddComponent<Model>(), Looks::kStaffUniform);
  a.AddComponent<BlobShadow>(kPersonShadow);
  GameObject& dish = Object("Dish", &a.transform(), {0, 10, 6});
  dish.AddComponent<Model>(MeshKind::Box, ItemColor(c.kind), Vector3{7, 5, 5});
  dish.SetActive(false);
  auto& ai = a.AddComponent<Ai_Assesten>();
  ai.Data = &m_shop->record;
  ai.Ai_Id = c.assistantSlot;
  ai.Agent = &agent;
  ai.Table = &root;
  ai.Table_pos = &stop;
  ai.SafeBorde_pos = &stock;
  ai.Dish = &dish;
  a.SetActive(false);
  sc.assistant = &a;
}

void Builder::CounterUpgradePad(const std::string& key, const LayoutCounter& c, ShopCounter& sc) {
  // Its upgrade station: a pad on the floor, shown once the counter is bought.
  GameObject& pad = Object("Workerupdate_" + key, nullptr, OnFloor(c.upgrade));
  pad.SetTag("Assisten");
  // The station pulses its own scale and rests at Workerupdate::kRestScale; its parts are laid
  // out in units of that scale.
  const float u = 1.0f / Workerupdate::kRestScale;
  pad.transform().SetLocalScale(Vector3::One() * Workerupdate::kRestScale);
  auto& col = pad.AddComponent<BoxCollider>();
  col.SetIsTrigger(true);
  col.SetSize(Vector3{18, 10, 18} * u);
  col.SetCenter(Vector3{0, 5, 0} * u);
  auto& padLook = pad.AddComponent<Model>();
  Looks::RoundPad(padLook, 18, Color::Hex(0x6cc3a0));
  Looks::Unscale(padLook, Vector3::One() * Workerupdate::kRestScale);
  GameObject& sign = Sign("Lvl_Sign", &pad.transform(), Vector3{0, 14, 0} * u, kLevelSign, u);
  Text& lvlText = Caption("Lvl_Text", sign, "LV 1", kLevelFont, {0, 0.5f}, {1, 1});
  Text& priceText = Caption("Prize_Level_text", sign, "", kLevelPriceFont, {0, 0}, {1, 0.5f});
  priceText.SetSupportRichText(true);
  auto& station = pad.AddComponent<Workerupdate>();
  station.ID = c.assistantSlot;
  station.Data = &m_shop->record;
  station.assisten = sc.assistant;
  station.Lvl_Text = &lvlText;
  station.Prize_Level_text = &priceText;
  station.Up_particle =
      &Object("Up_particle", &pad.transform(), Vector3{0, 2, 0} * u).AddComponent<ParticleBurst>();
  station.Particle_Up =
      &Object("Particle_Up", &pad.transform(), Vector3{0, 2, 0} * u).AddComponent<ParticleBurst>();
  Looks::Style(*station.Up_particle, Looks::Burst::Sparkle);
  Looks::Style(*station.Particle_Up, Looks::Burst::Sparkle);
  pad.SetActive(false);
  sc.upgradeStation = &pad;
  sc.upgradeStandPoint = OnFloor(c.upgrade);
}

void Builder::BuildDustbin(const LayoutMap& map) {
  GameObject& bin = Object("Dustbin", nullptr, OnFloor(map.dustbin));
  bin.SetTag("Dustbin");
  auto& col = bin.AddComponent<CapsuleCollider>();
  col.SetIsTrigger(true);
  col.SetRadius(9);
  col.SetHeight(24);
  col.SetCenter({0, 12, 0});
  Looks::Dustbin(bin.AddComponent<Model>());
  bin.AddComponent<Dustbin>().Move_Point = &Object("Move_Point", &bin.transform(), {0, 16, 0}).transform();
  m_shop->dustbin = &bin;
  m_shop->dustbinStandPoint = OnFloor(map.dustbin);
}

void Builder::BuildGifts(const LayoutMap& map) {
  int index = 0;
  for (const LayoutGift& g : map.gifts) {
    GameObject& gift = Object("Gift_Cash" + (index ? "_" + std::to_string(index + 1) : std::string()),
                              nullptr, OnFloor(g.position));
    auto& col = gift.AddComponent<BoxCollider>();
    col.SetIsTrigger(true);
    col.SetSize({26, 20, 26});
    col.SetCenter({0, 10, 0});
    auto& cash = gift.AddComponent<Gift_Cash>();
    for (int n = 0; n < g.notes; ++n) {
      // A loose heap: two layers of notes turned a little each.
      GameObject& note = Note("Money_" + std::to_string(n + 1), &gift.transform(), false);
      float a = static_cast<float>(n) * 2.4f;
      note.transform().SetLocalPosition(
          {std::cos(a) * 4, 1 + 0.8f * static_cast<float>(n % 4), std::sin(a) * 4});
      note.transform().SetLocalEulerAngles({0, static_cast<float>(n) * 37, 0});
      note.transform().SetLocalScale(Vector3::One() * 2);
      cash.Money.push_back(&note.transform());
    }
    GameObject& arrow = Object("Arrow", &gift.transform(), {0, 30, 0});
    cash.Arrow = &arrow.transform();
    arrow.AddComponent<Model>(MeshKind::Cone, Color::Hex(0xff5a4e), Vector3{6, 8, 6}, Vector3{},
                              Vector3{180, 0, 0});
    m_shop->gifts.push_back(&gift);
    ++index;
  }
}

// Stations still to come: their places are marked and the manager's reveal links point at them.
GameObject& Builder::Spot(const LayoutSpot& s, Color color, bool active) {
  GameObject& o = Object(s.name, nullptr, OnFloor(s.position));
  Looks::Pad(o.AddComponent<Model>(), {s.size.x, s.size.y}, Color(color.r, color.g, color.b, 0.6f), 0.15f);
  o.SetActive(active);
  return o;
}

// Where a player stands in an upgrade table's zone, in front of it.
Vector3 Builder::UpgradeStandPoint(const LayoutSpot& t) {
  return OnFloor(t.position + Vector2{0, -t.size.y / 2 - 8});
}

// The upgrade-and-hire table: hidden until the manager reveals it, when it pops up to the
// manager's table scale; its parts are laid out in units of that scale. Standing still in its
// zone (tagged "UpGrade") opens the upgrade panel.
GameObject& Builder::UpgradeTable(const LayoutSpot& t) {
  GameObject& table = Object(t.name, nullptr, OnFloor(t.position));
  table.transform().SetLocalScale(kUpgradeTableScale);
  auto local = [](Vector3 v) {
    return Vector3{v.x / kUpgradeTableScale.x, v.y / kUpgradeTableScale.y, v.z / kUpgradeTableScale.z};
  };
  auto& look = table.AddComponent<Model>();
  Looks::UpgradeDesk(look, t.size, 16);
  Looks::Unscale(look, kUpgradeTableScale);
  GameObject& zone = Object("UpGrade", &table.transform(), local({0, 0, -t.size.y / 2 - 8}));
  zone.SetTag("UpGrade");
  auto& col = zone.AddComponent<BoxCollider>();
  col.SetIsTrigger(true);
  col.SetSize(local({t.size.x, 20, 16}));
  col.SetCenter(local({0, 10, 0}));
  table.SetActive(false);
  return table;
}

void Builder::BuildPlaceholders(const LayoutMap& map) {
  if (!m_manager) return;
  GameManager& gm = *m_manager;
  gm.Upgrade_Table = &UpgradeTable(map.upgradeTable);
  m_shop->upgradeTable = gm.Upgrade_Table;
  m_shop->upgradeTableStandPoint = UpgradeStandPoint(map.upgradeTable);
  gm.Upgrade_point = &Object("Upgrade_point", nullptr, OnFloor(map.upgradeTable.position)).transform();
  gm.Cam_upgrade = RevealCamera("Cam_upgrade", OnFloor(map.upgradeTable.position));
  gm.Prize_Object_Map2 = &Spot(map.map2Purchase, Color::Hex(0xf0d08a), false);
  gm.Map2Cam = RevealCamera("Map2Cam", OnFloor(map.door.position));
  if (m_layout.map2.present) BuildDoor(map);
}

// The checkout: a till whose zone draws owners fetching nearby into its queue, and where the
// player stands to collect the notes they lay; the cashier, hidden until hired, serves it too.
void Builder::BuildCheckout(const LayoutMap& map) {
  const LayoutSpot& c = map.checkout;
  if (c.points.empty()) return;
  GameObject& root = Object(c.name, nullptr, OnFloor(c.position));
  // Serving is standing still at the till, not anywhere in the wide zone: a player picking up a
  // pile by the queue must not count as serving. The wide zone only catches owners.
  auto& serve = root.AddComponent<BoxCollider>();
  serve.SetIsTrigger(true);
  serve.SetSize({kTillServeSize.x, 20, kTillServeSize.y});
  serve.SetCenter({c.till.x - c.position.x, 10, c.till.y - c.position.y});
  GameObject& lane = Object("Checkout_Lane", &root.transform());
  auto& zone = lane.AddComponent<BoxCollider>();
  zone.SetIsTrigger(true);
  zone.SetSize({c.size.x, 20, c.size.y});
  zone.SetCenter({0, 10, 0});
  Looks::Mat(root.AddComponent<Model>(), {c.size.x, c.size.y}, Color(0.85f, 0.8f, 0.91f, 0.45f),
             Color::Hex(0xb59ae0), 0.1f);
  auto& till = root.AddComponent<Cash_Counter>();
  till.Data = &m_shop->record;
  lane.AddComponent<Cash_Counter_Lane>().Counter = &till;
  const Vector3 tillAt = OnFloor(c.till);
  GameObject& desk = Object("Till", nullptr, tillAt);
  desk.SetLayer(kWallLayer);
  auto& solid = desk.AddComponent<BoxCollider>();
  solid.SetSize({14, 14, 30});
  solid.SetCenter({0, 7, 0});
  desk.AddComponent<NavObstacle>(Vector3{0, 7, 0}, Vector3{14, 14, 30});
  Looks::Till(desk.AddComponent<Model>(), {14, 14, 30});
  // The pile on the table: notes laid out two wide, shown one by one as they land.
  for (int i = 0; i < 12; ++i) {
    GameObject& note = Note("Cash", &root.transform(), false);
    note.transform().SetPosition(tillAt +
                                 Vector3{(i % 2) * 4.0f - 2, 14.5f + 0.6f * static_cast<float>(i / 2), -8});
    note.transform().SetLocalScale(Vector3::One() * 2);
    note.SetActive(false);
    till.Cash.push_back(&note);
  }
  int n = 0;
  for (Vector2 p : c.points)
    till.Line_Point.push_back(&Object("Line_Point_" + std::to_string(++n), nullptr, OnFloor(p)).transform());
  till.Table_Point = &Object("Table_Point", nullptr, OnFloor(c.tableStop)).transform();
  m_shop->checkout = &till;
  m_shop->checkoutStandPoint = OnFloor(c.till + Vector2{-12, 0});

  // The cashier: a counter assistant that walks to its place at the till once and stays.
  GameObject& cashier =
      Object("Casher", nullptr, OnFloor(map.spawnPoints.empty() ? c.cashier : map.spawnPoints.front()));
  cashier.SetTag("Casher");
  auto& body = cashier.AddComponent<BoxCollider>();
  body.SetIsTrigger(true);
  body.SetSize({8, 20, 8});
  body.SetCenter({0, 10, 0});
  cashier.AddComponent<Rigidbody>();
  auto& agent = cashier.AddComponent<NavAgent>();
  agent.stoppingDistance = 1;
  cashier.AddComponent<Animator>("Idel", std::vector<std::string>{"Idel", "Idel_prop", "WalkN", "WalkO"});
  Looks::Staff(cashier.AddComponent<Model>(), Looks::kCashierUniform);
  cashier.AddComponent<BlobShadow>(kPersonShadow);
  auto& ai = cashier.AddComponent<Ai_Assesten>();
  ai.Data = &m_shop->record;
  ai.Ai_Id = 0;
  ai.Is_Casher = true;
  ai.Agent = &agent;
  ai.Cash_Target = &Object("Cash_Target", nullptr, OnFloor(c.cashier)).transform();
  ai.Dish = &Object("Dish", &cashier.transform(), {0, 10, 6});
  ai.Dish->SetActive(false);
  cashier.SetActive(false);
  m_cashier = &cashier;
}

// The bath and grooming tubs: hidden until their reveal, which grows them to the manager's tub
// scale (their parts are laid out in its units); bought note by note, then their own VIP pets
// come in from the street one at a time.
void Builder::BuildTubs(const LayoutMap& map) {
  static constexpr Vector3 kTubScale{0.3f, 0.2f, 0.3f};
  auto local = [](Vector3 v) { return Vector3{v.x / kTubScale.x, v.y / kTubScale.y, v.z / kTubScale.z}; };
  int index = 0;
  for (const LayoutSpot& t : map.tubs) {
    const bool grooming = index == 1;
    GameObject& root = Object(t.name, nullptr, OnFloor(t.position));
    root.transform().SetLocalScale(kTubScale);
    auto& tub = root.AddComponent<Bath_Tube>();
    tub.Id = t.id ? t.id : index + 1;
    tub.Prize = t.price;
    tub.IS_Hair_Cut = grooming;
    GameObject& zone = Object("Bath_Tub_Zone", &root.transform());
    zone.SetTag("Bath_Tub");
    auto& col = zone.AddComponent<BoxCollider>();
    col.SetIsTrigger(true);
    col.SetSize(local({t.size.x + 16, 20, t.size.y + 8}));
    col.SetCenter(local({-8, 10, 0}));
    GameObject& bath = Object("Bath_tub", &root.transform());
    auto& bathLook = bath.AddComponent<Model>();
    Looks::Tub(bathLook, t.size, 12, grooming);
    Looks::Unscale(bathLook, kTubScale);
    tub.Bath_tub = &bath;
    GameObject& price = Object("Prize_Object", &root.transform());
    auto& padLook = price.AddComponent<Model>();
    Looks::Pad(padLook, t.size, kPadFill);
    Looks::Unscale(padLook, kTubScale);
    GameObject& sign = Sign("Sign", &price.transform(), local({0, 18, 0}), kTubTag);
    // Undo the tub's scale, so its price reads at the same size as a bed's.
    sign.transform().SetLocalScale({1 / kTubScale.x, 1 / kTubScale.y, 1 / kTubScale.z});
    tub.Prize_text = &Caption("Prize_text", sign, "$" + std::to_string(t.price), kPriceFont);
    tub.Prize_Object = &price;
    tub.Particle = &Object("Particle", &root.transform(), local({0, 14, 0})).AddComponent<ParticleBurst>();
    tub.Particle->lifetime = 60;
    tub.Open_Particle =
        &Object("Open_Particle", &root.transform(), local({0, 14, 0})).AddComponent<ParticleBurst>();
    if (grooming) {
      tub.Trimmer = &Object("Trimmer", &root.transform(), local({0, 16, 0}));
      tub.Trimmer->AddComponent<Model>(MeshKind::Box, Color::Hex(0x555555), local({3, 2, 6}));
      tub.Trimmer->SetActive(false);
    }
    const Vector2 front = t.points.empty() ? t.position + Vector2{-30, 0} : t.points.front();
    tub.Tub_point = &Object(t.name + "_Point", nullptr, OnFloor(front)).transform();
    const Vector2 way = map.spawnPoints.empty() ? front : map.spawnPoints.front();
    tub.Spwne_point.push_back(&Object(t.name + "_Spawn", nullptr, OnFloor(way)).transform());
    for (int look = 0; look < 2; ++look) {
      tub.VipPet.push_back([scene = &m_scene, look]() -> GameObject& { return MakeTubPet(*scene, look); });
    }
    root.SetActive(false);
    if (m_manager) {
      if (grooming) {
        m_manager->HairTub = &root;
        m_manager->hairCam = RevealCamera("hairCam", OnFloor(t.position));
      } else {
        m_manager->Bath_Tub = &root;
        m_manager->Bath_Cam = RevealCamera("Bath_Cam", OnFloor(t.position));
      }
    }
    m_shop->tubs.push_back({tub.Id, &tub, OnFloor(t.position + Vector2{-(t.size.x / 2 + 6), 0})});
    ++index;
  }
}

}  // namespace ShopBuilder::detail
