// The people and pets: the player, the hired staff, the customers' spawner, receptions, areas and
// beds, and the looks of the pets and owners the spawner makes.
#include "scene/detail/ShopBuild.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/assistants/AiStaff.h"
#include "game/core/GameManager.h"
#include "game/core/ShopSounds.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/customers/TubPuppy.h"
#include "game/expansion/Area_Manager.h"
#include "game/expansion/ExpansionLinks.h"
#include "game/expansion/Room_Buy.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "scene/Looks.h"
#include "scene/Shop.h"

namespace ShopBuilder::detail {
namespace {

constexpr float kPlayerRadius = 5;  // the navigation bake keeps 5 units from edges as well
constexpr float kPlayerHeight = 24;
constexpr float kPetShadow = 7.5f;
constexpr float kReceptionDeskWidth = 11;
constexpr Vector3 kOwnerPopupScale{5.5f, 4, 4};

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name, Vector3 local) {
  GameObject& o = scene.CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(local);
  return o;
}

// The looks of pets and owners. The spawner calls these long after the build, so they hold
// nothing of the builder.
GameObject& MakePet(Scene& scene, GameData* record, bool vip, Pet_Type kind, int look) {
  GameObject& o = scene.CreateObject(std::string(vip ? "Vip" : "") + (kind == Pet_Type::Dog ? "Dog" : "Cat"));
  auto& agent = o.AddComponent<NavAgent>();
  agent.radius = 4;
  agent.stoppingDistance = 1;
  o.AddComponent<Animator>("Idel");
  auto& model = o.AddComponent<Model>();
  Looks::Pet(model, kind, look, vip);
  o.AddComponent<BlobShadow>(kPetShadow);
  auto& pet = o.AddComponent<Dog_Handle>();
  pet.Dog_Type = vip ? DogType::Vip : DogType::Normal;
  pet.PetType = kind;
  pet.Data = record;
  pet.My_Matetial = &model;
  pet.Normal_Texure = Color::White();
  pet.Medicle_Texure = Color::Hex(0xb8e6c4);
  pet.HappyEmoji = &Child(scene, o, "HappyEmoji", {0, 16, 0}).AddComponent<ParticleBurst>();
  Looks::Style(*pet.HappyEmoji, Looks::Burst::Sparkle);
  pet.BarkingParticle = &Child(scene, o, "BarkingParticle", {0, 11, 5}).AddComponent<ParticleBurst>();
  Looks::Style(*pet.BarkingParticle, Looks::Burst::Bark);
  pet._Babul_parti = &Child(scene, o, "_Babul_parti", {0, 6, 7}).AddComponent<ParticleBurst>();
  Looks::Style(*pet._Babul_parti, Looks::Burst::Bubbles);
  return o;
}

GameObject& MakeOwner(Scene& scene, GameData* record, bool vip, int look) {
  GameObject& o = scene.CreateObject(vip ? "VipOwner" : "Owner");
  // The checkout's zone finds owners by this tag and needs a body to meet them.
  o.SetTag("Char");
  auto& body = o.AddComponent<BoxCollider>();
  body.SetIsTrigger(true);
  body.SetSize({8, 20, 8});
  body.SetCenter({0, 10, 0});
  o.AddComponent<Rigidbody>();
  auto& agent = o.AddComponent<NavAgent>();
  agent.radius = 5;
  agent.stoppingDistance = 1;
  o.AddComponent<Animator>("Idel");
  Looks::Owner(o.AddComponent<Model>(), look, vip);
  o.AddComponent<BlobShadow>(kPersonShadow);
  auto& owner = o.AddComponent<Charecter_Handle>();
  owner.CharecterType = vip ? Charecter_Type::Vip : Charecter_Type::Normal;
  owner.Data = record;
  owner.Dog_Pos = &Child(scene, o, "Dog_Pos", {0, 12, 6}).transform();
  owner.Money_Point = &Child(scene, o, "Money_Point", {0, 15, 0}).transform();
  owner.Happy_Emoji = &Child(scene, o, "Happy_Emoji", {0, 30, 0}).AddComponent<ParticleBurst>();
  Looks::Style(*owner.Happy_Emoji, Looks::Burst::Sparkle);
  // Shown when the owner is turned away at a full till; the owner rests it at this scale and
  // pulses it from there, so its parts are laid out in units of it.
  GameObject& popup = Child(scene, o, "Popup", {0, 38, 0});
  popup.transform().SetLocalScale(kOwnerPopupScale);
  auto& bubble = popup.AddComponent<Model>();
  Looks::UnpaidBubble(bubble);
  Looks::Unscale(bubble, kOwnerPopupScale);
  popup.SetActive(false);
  owner.Popup = &popup;
  return o;
}

}  // namespace

// The same looks as a customer's pet, with the tub's pet behaviour instead.
GameObject& MakeTubPet(Scene& scene, int look) {
  GameObject& o = scene.CreateObject(look == 0 ? "TubDog" : "TubCat");
  auto& agent = o.AddComponent<NavAgent>();
  agent.radius = 4;
  agent.stoppingDistance = 1;
  o.AddComponent<Animator>("Idel");
  Looks::Pet(o.AddComponent<Model>(), look == 0 ? Pet_Type::Dog : Pet_Type::cat, look, true);
  o.AddComponent<BlobShadow>(kPetShadow);
  // What it waits for: a white bubble with a water drop.
  GameObject& notice = Child(scene, o, "Notice", {0, 20, 0});
  auto& bubble = notice.AddComponent<Model>(MeshKind::Sphere, Color::White(), Vector3{7, 7, 2});
  bubble.Add(MeshKind::Sphere, Color::Hex(0x4fb4f0), {3.2f, 3.6f, 1}, {0, -0.3f, -1.2f})
      .Add(MeshKind::Cone, Color::Hex(0x4fb4f0), {2.2f, 2.2f, 0.8f}, {0, 1.8f, -1.2f})
      .Add(MeshKind::Cone, Color::White(), {2.4f, 2.4f, 1.2f}, {0, -4.2f, 0}, {0, 0, 180})
      .faceCamera = true;
  notice.SetActive(false);
  auto& pet = o.AddComponent<TubPuppy>();
  pet.Notice = &notice;
  pet.GemsParticl = &Child(scene, o, "Gems", {0, 12, 0}).AddComponent<ParticleBurst>();
  Looks::Style(*pet.GemsParticl, Looks::Burst::Sparkle);
  return o;
}

void Builder::BuildPlayer(const LayoutMap& map) {
  GameObject& p = Object("Player", nullptr, OnFloor(map.playerStart));
  p.SetTag("Player");
  p.transform().SetEulerAngles({0, map.playerYaw, 0});
  auto& cc = p.AddComponent<CharacterController>();
  cc.SetRadius(kPlayerRadius);
  cc.SetHeight(kPlayerHeight);
  cc.SetCenter({0, kPlayerHeight / 2, 0});
  p.AddComponent<Animator>("Idel",
                           std::vector<std::string>{"Idel", "WalkN", "WalkO", "Hover_O", "Hover_normal"});
  Looks::Player(p.AddComponent<Model>());
  p.AddComponent<BlobShadow>(kPersonShadow);
  auto& voice = p.AddComponent<AudioSource>();
  auto& mover = p.AddComponent<Player_Movment>();
  auto& stack = p.AddComponent<PlayerData>();
  // Carried items stack in front of the chest, carried pets above the head.
  mover.gameData = &m_shop->record;
  mover.My_Rigid = &cc;
  mover.playerData = &stack;
  mover.Speed = static_cast<float>(m_shop->record.PlayerSpeed);
  mover.Player_Dish = &Object("Player_Dish", &p.transform(), {0, 10, 8});
  mover.Temp_Dish = &Object("Temp_Dish", &p.transform(), {0, 28, 0});
  mover.Ground = &Object("Ground", &p.transform(), {0, -1, 0}).transform();
  mover.GroundMask = LayerMask::Layer(kFloorLayer);
  // The speed offer's hover board under the feet, and the burst of a speed upgrade.
  GameObject& board = Object("HowerCarft", &p.transform());
  Looks::HoverBoard(board.AddComponent<Model>());
  board.SetActive(false);
  mover.HowerCarft = &board;
  mover.UpDate_Speed_particle =
      &Object("UpDate_Speed_particle", &p.transform()).AddComponent<ParticleBurst>();
  Looks::Style(*mover.UpDate_Speed_particle, Looks::Burst::Speed);
  stack.gameData = &m_shop->record;
  stack.DogCapacity = m_shop->record.DogCapacity;
  stack.MoneyPoint = &Object("MoneyPoint", &p.transform(), {0, 16, 0}).transform();
  stack.Out_money.push_back(&Object("Out_money", &p.transform(), {0, 45, 6}).transform());
  const ClipLibrary& clips = ShopSounds::Library();
  stack.Player_Sound = &voice;
  stack.player_Item = &voice;
  stack.Right_clip = &clips.Get(ShopSounds::kFootRight);
  stack.Left_clip = &clips.Get(ShopSounds::kFootLeft);
  stack.Hover_Clip = &clips.Get(ShopSounds::kHover);
  stack.Item_collectSound = &clips.Get(ShopSounds::kItemCollect);
  stack.Item_GiveSound = &clips.Get(ShopSounds::kItemGive);
  stack.money_Sound = &clips.Get(ShopSounds::kMoney);
  m_mover = &mover;
  m_stack = &stack;
  m_shop->player = &p;
  m_shop->controller = &cc;
}

// The four hire slots of the first map (a pet carrier and three item carriers), hidden until
// hired, and the dispatcher that gives them work at the reception and the counters.
void Builder::BuildStaff(const LayoutMap& map, int mapNo) {
  if (!m_shop->Reception(mapNo)) return;
  const Vector3 reception = mapNo == 1 ? m_shop->receptionStandPoint : m_shop->receptionMap2StandPoint;
  AiStaffPoints points;
  points.map = mapNo;
  points.petsPerTrip = m_layout.assistantPetsPerTrip;
  for (Vector2 p : map.assistantTakePoints) points.takePoints.push_back(OnFloor(p));
  if (points.takePoints.empty()) points.takePoints.push_back(reception);
  for (const ShopCounter& c : m_shop->counters)
    if (c.map == mapNo) points.tablePoints[static_cast<std::size_t>(NeedOf(c.kind))] = c.standPoint;
  for (Vector2 p : map.assistantPosts) points.posts.push_back(OnFloor(p));
  if (points.posts.empty()) points.posts.push_back(reception);
  if (map.hasAssistantEntrance) points.entrance = OnFloor(map.assistantEntrance);
  if (mapNo == 1) {
    m_staff = AiStaff::Build(m_scene, &m_shop->record, points);
    m_shop->assistants.assign(m_staff.begin(), m_staff.end());
  } else {
    m_staffMap2 = AiStaff::Build(m_scene, &m_shop->record, points);
    m_shop->assistantsMap2.assign(m_staffMap2.begin(), m_staffMap2.end());
  }
  // The hired help wears the shop's uniform, not the player's apron.
  for (GameObject* a : mapNo == 1 ? m_staff : m_staffMap2) {
    if (!a) continue;
    if (auto* model = a->GetComponent<Model>()) {
      model->MutableParts().clear();
      Looks::Staff(*model, Looks::kStaffUniform);
    }
    if (!a->GetComponent<BlobShadow>()) a->AddComponent<BlobShadow>(kPersonShadow);
  }
}

GameObject& Builder::Bed(const LayoutSpot& b, Transform* group, GameObject* area, int map) {
  const std::string key = std::to_string(map) + "_" + std::to_string(b.id);
  GameObject& o = Object("Bed_" + key, group, {});
  o.transform().SetPosition(OnFloor(b.position));
  o.SetTag("DogPlace");
  auto& zone = o.AddComponent<BoxCollider>();
  zone.SetIsTrigger(true);
  zone.SetSize({b.size.x + 4, 16, b.size.y + 4});
  zone.SetCenter({0, 8, 0});
  auto& bed = o.AddComponent<DogBad_Data>();
  bed.Map_No = map;
  bed.Bad_Id = b.id;
  bed.data = &m_shop->record;
  bed.Bad_Prize = b.price;
  bed.Is_Demo_Buy = map == 1 && b.id == m_tutorialBed;
  bed.AreaManager = area;
  GameObject& model = Object("DogBad", &o.transform());
  Looks::Bed(model.AddComponent<Model>(), b.size, b.id + map);
  model.SetActive(false);
  bed.DogBad = &model;
  // The price sign: a pad on the floor with the remaining price and a progress bar.
  GameObject& notice = Object("BadNotice", &o.transform(), {0, 0.3f, 0});
  Looks::Pad(notice.AddComponent<Model>(), b.size, kPadFill, 0);
  GameObject& sign = Sign("Sign", &notice.transform(), {0, 18, 0}, kBedSign);
  bed.Prize_Text = &Caption("Prize_Text", sign, "$" + std::to_string(b.price), kPriceFont, {0, 0.4f}, {1, 1});
  GameObject& bar = Object("slider", &sign.transform());
  auto& barRect = bar.AddComponent<UiRect>();
  barRect.SetAnchors({0.1f, 0.08f}, {0.9f, 0.32f});
  barRect.SetSizeDelta({0, 0});
  bed.slider = &bar.AddComponent<Slider>();
  bed.BadNotice = &notice;
  bed.Food_Item = &Object("Food_Item", &o.transform(), {0, 6, 4}).transform();
  GameObject& bubble = Object("Food_Notice", &o.transform(), {0, 30, 0});
  bubble.transform().SetLocalScale(Vector3::Zero());
  // The need bubble: the wanted item (tinted by the bed with the need's colour) in front of a
  // white bubble with a tail, which keeps its own colour as a child. Parts in units of the
  // bubble's shown scale.
  bed.Food_Notice = &bubble.AddComponent<Model>(MeshKind::Sphere, Color::White(), Vector3{0.5f, 0.5f, 0.2f},
                                                Vector3{0, 0.02f, -0.2f});
  bed.Food_Notice->Add(MeshKind::Sphere, Color(1.25f, 1.25f, 1.25f), {0.14f, 0.14f, 0.05f},
                       {-0.12f, 0.14f, -0.32f});
  bed.Food_Notice->faceCamera = true;
  auto& back = Object("Bubble", &bubble.transform())
                   .AddComponent<Model>(MeshKind::Sphere, Color::White(), Vector3{0.86f, 0.86f, 0.2f},
                                        Vector3{0, 0, 0.05f});
  back.Add(MeshKind::Sphere, Color::Hex(0xd9c4ae), {0.94f, 0.94f, 0.18f}, {0, 0, 0.12f})
      .Add(MeshKind::Cone, Color::White(), {0.26f, 0.3f, 0.12f}, {0, -0.5f, 0.05f}, {0, 0, 180})
      .faceCamera = true;
  bed.Food_Material = {ItemColor("Food"), ItemColor("Water"), ItemColor("Milk")};
  bed._paricle_open = &Object("_paricle_open", &o.transform(), {0, 6, 0}).AddComponent<ParticleBurst>();
  Looks::Style(*bed._paricle_open, Looks::Burst::Sparkle);
  m_shop->beds.push_back({map, b.id, &o, &bed, OnFloor(b.position)});
  return o;
}

// The customers of one map: its spawn and exit points (on the one spawner of the scene), its
// reception, and its areas of beds (under `areaParent` when given, so they wait for it to show).
void Builder::BuildCustomers(const LayoutMap& map, int mapNo, Transform* areaParent) {
  if (map.reception.points.empty()) return;
  if (mapNo == 1) m_tutorialBed = map.beds.empty() ? 0 : map.beds.front().id;
  const std::string prefix = mapNo == 1 ? "" : "Map2_";
  // The spawner and its looks: two of each kind, normal and VIP.
  if (!m_shop->spawner) {
    auto& spawner = Object("SpwnePuppy").AddComponent<SpwnePuppy>();
    spawner.Data = &m_shop->record;
    // Each pool copy of a look gets the next coat or outfit (`serial`), so a crowd is varied
    // while the kinds and their order stay as the spawner expects.
    for (int look = 0; look < 2; ++look) {
      spawner.Puppy.push_back(
          [scene = &m_scene, record = &m_shop->record, look, serial = 0]() mutable -> GameObject& {
            return MakePet(*scene, record, false, Pet_Type::Dog, look + 2 * serial++);
          });
      spawner.Puppy.push_back(
          [scene = &m_scene, record = &m_shop->record, look, serial = 0]() mutable -> GameObject& {
            return MakePet(*scene, record, false, Pet_Type::cat, look + 2 * serial++);
          });
      spawner.Puppy_Vip.push_back([scene = &m_scene, record = &m_shop->record, look]() -> GameObject& {
        return MakePet(*scene, record, true, look == 0 ? Pet_Type::Dog : Pet_Type::cat, look);
      });
      spawner.Charecter.push_back(
          [scene = &m_scene, record = &m_shop->record, look, serial = 0]() mutable -> GameObject& {
            return MakeOwner(*scene, record, false, look + 2 * serial++);
          });
      spawner.CharecterVIP.push_back([scene = &m_scene, record = &m_shop->record, look]() -> GameObject& {
        return MakeOwner(*scene, record, true, look);
      });
    }
    m_shop->spawner = &spawner;
  }
  {
    SpwnePuppy& spawner = *m_shop->spawner;
    int n = 0;
    for (Vector2 p : map.spawnPoints)
      (mapNo == 1 ? spawner.Dog_Spwne_PointMap1 : spawner.Dog_Spwne_PointMap2)
          .push_back(&Object(prefix + "Spawn_Point_" + std::to_string(++n), nullptr, OnFloor(p)).transform());
    n = 0;
    for (Vector2 p : map.homePoints)
      (mapNo == 1 ? spawner.Dog_Home_PointMap1 : spawner.Dog_Home_PointMap2)
          .push_back(&Object(prefix + "Home_Point_" + std::to_string(++n), nullptr, OnFloor(p)).transform());
  }
  // The reception: its zone, and the waiting points in the order they come into use.
  {
    const LayoutSpot& r = map.reception;
    GameObject& desk = Object(r.name, nullptr, OnFloor(r.position));
    auto& zone = desk.AddComponent<BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize({r.size.x, 20, r.size.y});
    zone.SetCenter({0, 10, 0});
    Looks::Mat(desk.AddComponent<Model>(), r.size, Color::Hex(0xbfdff6), Looks::kShopColor, 0.15f);
    // The desk itself stands beside the waiting mat where the floor leaves room for it; it is
    // only a look, so it never changes where anyone can walk.
    const float room = map.floorCenter.x + map.floorSize.x / 2 - (r.position.x + r.size.x / 2);
    if (room >= kReceptionDeskWidth + 10) {
      GameObject& counter = Object("Reception_Desk", &desk.transform(), {r.size.x / 2 + room / 2, 0, -4});
      Looks::ReceptionDesk(counter.AddComponent<Model>(), {kReceptionDeskWidth, 13, r.size.y * 0.7f});
    }
    auto& reception = desk.AddComponent<Dog_Manager>();
    reception.Data = &m_shop->record;
    reception.Map_No = mapNo;
    int n = 0;
    for (Vector2 p : r.points) {
      GameObject& point = Object("Dog_Point_" + std::to_string(++n), &desk.transform());
      point.transform().SetPosition(OnFloor(p));
      point.AddComponent<Bad_Area_Call>();
      Looks::PawPrint(point.AddComponent<Model>(), 9, Color::Hex(0x86b9e0));
      reception.Dog_Point.push_back(&point.transform());
    }
    const Vector3 stand = OnFloor({r.position.x, r.position.y + r.size.y / 2 - 8});
    if (mapNo == 1) {
      if (m_manager) m_manager->Dog_Area = &desk;
      m_shop->reception = &reception;
      m_shop->receptionStandPoint = stand;
    } else {
      // Shown by the second map's room once its first bed is bought; no pet is called before.
      desk.SetActive(false);
      m_shop->receptionMap2 = &reception;
      m_shop->receptionMap2StandPoint = stand;
    }
  }
  // The areas and their beds. Each area's beds hang under its bed group, shown once it opens.
  std::vector<Area_Manager*> areas;
  for (const LayoutArea& a : map.areas) {
    GameObject& root = Object(prefix + "Area_" + std::to_string(a.id), nullptr, OnFloor(a.center));
    if (areaParent) root.transform().SetParent(areaParent);
    auto& zone = root.AddComponent<BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize({a.size.x, 20, a.size.y});
    zone.SetCenter({0, 10, 0});
    auto& area = root.AddComponent<Area_Manager>();
    area.Area_ID = a.id;
    // Named after the area ("Area_2_Barrier", "Map2_Area_1_Notice"), so a script can point at one.
    GameObject& barrier = Object(root.name() + "_Barrier", &root.transform());
    // A locked room: greyed floor behind a striped tape outline.
    Looks::Mat(barrier.AddComponent<Model>(), a.size, Color(0.6f, 0.6f, 0.62f, 0.45f), Color::Hex(0xf2c94c),
               0.12f);
    area.Extan_Area = &barrier;
    GameObject& group = Object("Bad", &root.transform());
    area.Bad = &group;
    GameObject& notice = Object(root.name() + "_Notice", &root.transform(), {0, 30, 0});
    auto& canvas = notice.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas.SetSize({420, 90});
    canvas.SetWorldUnitsPerPixel(0.15f);
    notice.AddComponent<Image>("notice").SetColor(Color{0, 0, 0, 0.55f});
    GameObject& text = Object(root.name() + "_Notice_Text", &notice.transform());
    text.AddComponent<UiRect>().SetStretch();
    area.Notice_Text = &text.AddComponent<Text>("");
    area.Notice_Text->SetFontSize(36);
    notice.SetActive(false);
    area.Notice = &notice;
    for (const LayoutSpot& b : map.beds)
      if (b.area == a.id) area.Bad_List.push_back(&Bed(b, &group.transform(), &root, mapNo));
    if (!areas.empty()) {
      area.previes_Area = areas.back();
      areas.back()->Next_Area = &area;
    }
    areas.push_back(&area);
  }
  // Beds outside every area stand on their own.
  for (const LayoutSpot& b : map.beds) {
    bool placed = false;
    for (const LayoutArea& a : map.areas) placed |= a.id == b.area;
    if (!placed) Bed(b, nullptr, nullptr, mapNo);
  }
  InstallLinks();
}

// The calls beds, areas and purchase zones make into each other go through process-wide hooks;
// this shop serves them with its own components.
void Builder::InstallLinks() {
  ExpansionLinks::Bed_Is_Buy = [](const GameObject& bed) {
    const auto* b = bed.GetComponent<DogBad_Data>();
    return b && b->Is_Buy;
  };
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Next_Check = [](GameObject& o) {
    if (auto* a = o.GetComponent<Area_Manager>()) a->Next_Check();
  };
  hooks.Open_One = [](GameObject& o) {
    if (auto* a = o.GetComponent<Area_Manager>()) a->Open_One();
  };
  hooks.Check_Buy = [](GameObject& o) {
    if (auto* r = o.GetComponent<Room_Buy>()) r->Check_Buy();
  };
  hooks.OPen_upgrade_Table = [](GameObject& o) {
    if (auto* r = o.GetComponent<Room_Buy>()) r->OPen_upgrade_Table();
  };
  hooks.Open_Table2 = [](GameObject& o) {
    if (auto* r = o.GetComponent<Room_Buy>()) r->Open_Table2();
  };
  hooks.Open_Table3 = [](GameObject& o) {
    if (auto* r = o.GetComponent<Room_Buy>()) r->Open_Table3();
  };
}

}  // namespace ShopBuilder::detail
