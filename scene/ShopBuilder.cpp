#include "scene/ShopBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Camera.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBump.h"
#include "engine/ui/UiRect.h"
#include "game/assistants/AiStaff.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/SaveAndLoad.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/customers/TubPuppy.h"
#include "game/expansion/Area_Manager.h"
#include "game/expansion/Door_Open.h"
#include "game/expansion/ExpansionLinks.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/Map_Check.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/UiManager_Ui.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/DemoGame.h"
#include "game/meta/DemoMarker.h"
#include "game/meta/ItemData.h"
#include "game/meta/MetaSceneData.h"
#include "game/meta/MetaSetup.h"
#include "game/meta/RewardsUi.h"
#include "game/meta/Target_UI.h"
#include "game/player/effects/Active_Object.h"
#include "game/player/effects/Car_Move.h"
#include "services/FireBaseAnalyticsManager.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Dustbin.h"
#include "game/objects/Gift_Cash.h"
#include "game/objects/Object_Disable.h"
#include "game/objects/Roteat.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "scene/Looks.h"
#include "scene/Shop.h"

namespace ShopBuilder {
namespace {

// The HUD elements that stay up during play, drawn under every pop-up.
constexpr const char* kAlwaysOnHud[] = {"Coin_Badge", "Joystick",    "SettingButton", "Main_Popup",
                                        "Fill1",      "Fill2",       "Free_VideoAD"};

// Sizes of things the data does not place: the look of the shop, not its rules.
constexpr float kPlayerRadius = 5;  // the navigation bake keeps 5 units from edges as well
constexpr float kPlayerHeight = 24;
constexpr float kTableHeight = 12;
constexpr float kTriggerMarginFront = 14;  // how far a counter's zone reaches in front of its table
constexpr float kTriggerMarginSide = 6;
constexpr float kStandInFront = 9;  // where a player stops in front of a table (inside its zone)
// Where standing still serves the till: the player's side and the cashier's side of the desk,
// short of the queue.
constexpr Vector2 kTillServeSize{44, 24};
constexpr float kSlotScale = Object_Disable::kSlotScale;
constexpr int kNoteSpin = 90;
constexpr float kCameraLookAhead = 30;
// Blob shadows under the movers, in world units.
constexpr float kPersonShadow = 7;
constexpr float kPetShadow = 7.5f;  // degrees a second a pile's note turns while it waits
// The table reveal grows a table to this scale; every counter is built at it so a revealed one
// ends at the same size as one that was always there.
constexpr Vector3 kTableScale{1.2f, 1.2f, 1.5f};
// The scale the manager pops the upgrade table up to.
constexpr Vector3 kUpgradeTableScale{1.72f, 1.0f, 0.4f};

const Color kFloorColor = Color::Hex(0xf3e2c7);
constexpr float kLowWallHeight = 9;
constexpr float kReceptionDeskWidth = 11;
// The see-through fill of an unpaid station's pad.
const Color kPadFill = Color(1.0f, 0.97f, 0.9f, 0.5f);
const Color kObstacleColor = Color::Hex(0x7fae6a);
const Color kRugColor = Color::Hex(0xd7c3a3);

Vector3 OnFloor(Vector2 p, float y = 0) {
  return {p.x, y, p.y};
}

FoodType FoodKind(const std::string& kind) {
  if (kind == "Water") return FoodType::Water;
  if (kind == "Milk") return FoodType::Milk;
  return FoodType::Food;
}

// What a pet asks for: 0 food, 1 water, 2 milk.
int NeedOf(const std::string& kind) {
  if (kind == "Water") return 1;
  if (kind == "Milk") return 2;
  return 0;
}

ItemGetType CounterKind(const std::string& kind) {
  if (kind == "Water") return ItemGetType::Water;
  if (kind == "Milk") return ItemGetType::Milk;
  return ItemGetType::Food;
}

Color ItemColor(const std::string& kind) {
  if (kind == "Water") return Color::Hex(0x4fb4f0);
  if (kind == "Milk") return Color::Hex(0xf6f6f0);
  return Color::Hex(0xf09a4a);
}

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
  return o;
}

// A tub's own VIP pet: the same looks, with the tub's pet behaviour instead of a customer's.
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
  return o;
}

class Builder {
 public:
  Builder(Scene& scene, const ShopLayout& layout, const Options& options)
      : m_scene(scene), m_layout(layout), m_options(options) {}

  Shop& Build() {
    auto batch = m_scene.Batch();
    GameObject& root = m_scene.CreateObject("Shop");
    m_shop = &root.AddComponent<Shop>();
    m_shop->layout = m_layout;
    m_shop->record = GameDataDefaults::BuiltIn();

    // The save store comes first: its start branch must have run before anything reads the record.
    m_shop->save = &m_scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
    m_shop->save->gameData = &m_shop->record;

    BuildMap(m_layout.map1);
    if (m_layout.map2.present) BuildMap(m_layout.map2, "Map2_");
    BuildPlayer(m_layout.map1);
    BuildHud();
    BuildCamera();
    BuildManager();
    for (const LayoutCounter& c : m_layout.map1.counters) BuildCounter(1, c);
    BuildDustbin(m_layout.map1);
    BuildGifts(m_layout.map1);
    BuildPlaceholders(m_layout.map1);
    BuildCustomers(m_layout.map1);
    BuildCheckout(m_layout.map1);
    BuildTubs(m_layout.map1);
    if (m_options.assistants) BuildStaff(m_layout.map1);
    if (m_layout.map2.present) BuildMap2(m_layout.map2);
    BuildPanels();
    BuildAnalytics();
    BuildMeta();
    BuildEffects();
    return *m_shop;
  }

 private:
  GameObject& Object(const std::string& name, Transform* parent = nullptr, Vector3 local = {}) {
    GameObject& o = m_scene.CreateObject(name, parent);
    if (parent)
      o.transform().SetLocalPosition(local);
    else
      o.transform().SetPosition(local);
    return o;
  }

  // A solid box standing on the floor: blocks the player's controller and the navigation mesh.
  Model& Solid(const LayoutBox& box, int layer) {
    GameObject& o = Object(box.name, nullptr, OnFloor(box.center));
    o.SetLayer(layer);
    o.transform().SetEulerAngles({0, box.yaw, 0});
    Vector3 size{box.size.x, box.height, box.size.y};
    Vector3 center{0, box.height / 2, 0};
    auto& col = o.AddComponent<BoxCollider>();
    col.SetSize(size);
    col.SetCenter(center);
    o.AddComponent<NavObstacle>(center, size);
    return o.AddComponent<Model>();
  }

  void BuildMap(const LayoutMap& map, const std::string& prefix = "") {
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
        street.Add(MeshKind::Box, Color::Hex(0xf6f1e4), flat(12, 1.6f),
                   along * (d + 6) + Vector3{0, 1.12f, 0});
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

  void BuildPlayer(const LayoutMap& map) {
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
    stack.gameData = &m_shop->record;
    stack.DogCapacity = m_shop->record.DogCapacity;
    stack.MoneyPoint = &Object("MoneyPoint", &p.transform(), {0, 16, 0}).transform();
    stack.Out_money.push_back(&Object("Out_money", &p.transform(), {0, 45, 6}).transform());
    const ClipLibrary& clips = ClipLibrary::Shared();
    stack.Player_Sound = &voice;
    stack.player_Item = &voice;
    stack.Right_clip = &clips.Get(ClipLibrary::kFootRight);
    stack.Left_clip = &clips.Get(ClipLibrary::kFootLeft);
    stack.Hover_Clip = &clips.Get(ClipLibrary::kHover);
    stack.Item_collectSound = &clips.Get(ClipLibrary::kItemCollect);
    stack.Item_GiveSound = &clips.Get(ClipLibrary::kItemGive);
    stack.money_Sound = &clips.Get(ClipLibrary::kMoney);
    m_mover = &mover;
    m_stack = &stack;
    m_shop->player = &p;
    m_shop->controller = &cc;
  }

  Text& HudText(Transform& parent, const std::string& name, const LayoutHudElement& e,
                const std::string& text) {
    GameObject& o = Object(name, &parent);
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors(e.anchor, e.anchor);
    rect.SetSizeDelta({e.size.x, e.size.y});
    rect.SetAnchoredPosition({e.offset.x, e.offset.y});
    auto& t = o.AddComponent<Text>(text);
    t.SetFontSize(e.fontSize);
    return t;
  }

  void BuildHud() {
    const LayoutHud& hud = m_layout.hud;
    GameObject& canvasObj = Object("HUD");
    m_shop->hud = &canvasObj.AddComponent<Canvas>();

    // Coin counter: a dark pill with a big gold coin biting into its left end and the amount
    // after it in the rest (the renderer shrinks a long amount to fit), so the icon never sits on
    // the digits however long the number grows.
    {
      GameObject& badge = Object("Coin_Badge", &canvasObj.transform());
      auto& rect = badge.AddComponent<UiRect>();
      rect.SetAnchors(hud.coins.anchor, hud.coins.anchor);
      rect.SetSizeDelta({hud.coins.size.x, hud.coins.size.y});
      rect.SetAnchoredPosition({hud.coins.offset.x, hud.coins.offset.y});
      badge.AddComponent<Image>("counter_pill").SetColor(Color{0.12f, 0.08f, 0.05f, 0.45f});
      const float icon = hud.coins.size.y * 1.25f;
      GameObject& coin = Object("Coin_Icon", &badge.transform());
      auto& coinRect = coin.AddComponent<UiRect>();
      coinRect.SetAnchors({0, 0.5f}, {0, 0.5f});
      coinRect.SetSizeDelta({icon, icon});
      coinRect.SetAnchoredPosition({icon * 0.2f, 0});
      coin.AddComponent<Image>("coin");
      const float textWidth = hud.coins.size.x - icon * 0.75f - 20;
      LayoutHudElement inner{{1, 0.5f}, {-textWidth * 0.5f - 20, 0}, {textWidth, hud.coins.size.y},
                             hud.coins.fontSize};
      m_shop->coinText = &HudText(badge.transform(), "Coin_Text", inner, "0");
      m_shop->coinText->SetAlignment(TextAlignment::MiddleLeft);
      m_shop->coinText->SetWrap(false);
      badge.AddComponent<TextBump>().Watch(m_shop->coinText, &coin.transform());
    }
    // The fixed joystick in the lower part of the screen.
    {
      GameObject& joy = Object("Joystick", &canvasObj.transform());
      auto& rect = joy.AddComponent<UiRect>();
      rect.SetAnchors(hud.joystick.anchor, hud.joystick.anchor);
      rect.SetSizeDelta({hud.joystick.size.x, hud.joystick.size.y});
      rect.SetAnchoredPosition({hud.joystick.offset.x, hud.joystick.offset.y});
      joy.AddComponent<Image>("joystick_base").SetColor(Color{1, 1, 1, 0.35f});
      auto& stick = joy.AddComponent<Joystick>();
      stick.SetRadius(hud.joystickRadius);
      GameObject& knob = Object("Knob", &joy.transform());
      auto& knobRect = knob.AddComponent<UiRect>();
      knobRect.SetSizeDelta({hud.joystick.size.x * 0.42f, hud.joystick.size.y * 0.42f});
      knob.AddComponent<Image>("joystick_knob").SetColor(Color{1, 1, 1, 0.8f});
      stick.SetKnob(&knobRect);
      m_shop->joystick = &stick;
      if (m_mover) m_mover->Control_Joy = &stick;
    }
  }

  void BuildCamera() {
    GameObject& camObj =
        Object("Main_Camera", nullptr, m_shop->player->transform().Position() + m_layout.hud.cameraOffset);
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = m_layout.hud.cameraFov;
    cam.nearClip = 1;
    cam.farClip = 3000;
    auto& follow = camObj.AddComponent<FollowCamera>();
    follow.target = &m_shop->player->transform();
    follow.offset = m_layout.hud.cameraOffset;
    // Looking a little ahead of the player puts it below the middle of the screen, with more of the
    // shop in front of it than the street behind.
    follow.lookOffset = {0, 10, kCameraLookAhead};
    m_shop->mainCamera = &camObj;
  }

  // A reveal camera above `target`, hidden until its reveal shows it.
  GameObject* RevealCamera(const std::string& name, Vector3 target) {
    GameObject& o = Object(name, nullptr, target + Vector3{0, 180, -120});
    o.transform().LookAt(target);
    auto& cam = o.AddComponent<Camera>();
    cam.priority = 10;
    cam.farClip = 3000;
    cam.fieldOfView = m_layout.hud.cameraFov;
    o.SetActive(false);
    return &o;
  }

  GameObject& Note(const std::string& name, Transform* parent, bool gold) {
    GameObject& n = Object(name, parent);
    Looks::Note(n.AddComponent<Model>(), gold);
    return n;
  }

  void BuildManager() {
    GameObject& o = Object("GameManager");
    auto& gm = o.AddComponent<GameManager>();
    m_shop->manager = &gm;
    gm.Data = &m_shop->record;
    gm.Play_Sound = &o.AddComponent<AudioSource>();
    const ClipLibrary& clips = ClipLibrary::Shared();
    gm.Bad_Sound = &clips.Get(ClipLibrary::kBedBought);
    gm.Achivment_Sound = &clips.Get(ClipLibrary::kAchievement);
    gm.Button_Clip = &clips.Get(ClipLibrary::kClick);
    gm.Money_GiveClip = &clips.Get(ClipLibrary::kMoneyGive);
    gm.Coin_Text = m_shop->coinText;
    gm.Player = m_shop->player;
    gm.Joy_object = &m_shop->joystick->gameObject();
    gm.Main_Cam = m_shop->mainCamera;

    GameObject& line = Object("Guide_Line");
    gm.Line = &line.AddComponent<LineRenderer>();
    gm.Line->width = 3;
    gm.Line->SetEnabled(false);

    // The pools: payment notes, and customer piles with their ordinary and gold notes.
    const LayoutEconomy& e = m_layout.economy;
    std::vector<GameObject*> notes;
    for (int i = 0; i < e.notePool; ++i) {
      GameObject& note = Note("Money", nullptr, false);
      note.AddComponent<Object_Disable>();
      auto& trail = note.AddComponent<TrailRenderer>();
      trail.width = 1.2f;
      trail.color = Color(0.5f, 0.9f, 0.55f, 0.7f);
      notes.push_back(&note);
    }
    std::vector<Transform*> piles;
    for (int i = 0; i < e.pilePool; ++i) {
      GameObject& pile = Object("Ch_money");
      pile.SetTag("Money");
      auto& trigger = pile.AddComponent<BoxCollider>();
      trigger.SetIsTrigger(true);
      trigger.SetSize({24, 16, 24});
      trigger.SetCenter({0, 8, 0});
      auto& cash = pile.AddComponent<Charecter_Money>();
      auto pileNote = [&](const char* name, bool gold) {
        GameObject& n = Note(name, &pile.transform(), gold);
        n.AddComponent<Roteat>().Speed = kNoteSpin;
        n.SetActive(false);
        return &n.transform();
      };
      for (int n = 0; n < e.pileNotes; ++n) cash.Money.push_back(pileNote("Note", false));
      for (int n = 0; n < e.pileGoldNotes; ++n) cash.Gold.push_back(pileNote("Gold", true));
      piles.push_back(&pile.transform());
    }
    gm.UsePools(std::move(notes), std::move(piles));
    m_manager = &gm;
  }

  void BuildCounter(int map, const LayoutCounter& c) {
    const std::string key = std::to_string(map) + "_" + std::to_string(c.id);
    const Vector3 at = OnFloor(c.position);
    const Vector3 size{c.size.x, kTableHeight, c.size.y};

    // The table's footprint is reserved from the start (a rug, solid for the player and the
    // agents), so a table that appears later never lands on someone.
    {
      GameObject& block = Object("Counter_Block_" + key, nullptr, at);
      block.SetLayer(kWallLayer);
      auto& col = block.AddComponent<BoxCollider>();
      col.SetSize(size);
      col.SetCenter({0, kTableHeight / 2, 0});
      block.AddComponent<NavObstacle>(Vector3{0, kTableHeight / 2, 0}, size);
      // A mat, not a pad with gold corners: a table still to be revealed is not for sale yet.
      Looks::Mat(block.AddComponent<Model>(), {size.x + 8, size.z + 8}, kRugColor, Color::Hex(0xfff6e8),
                 0.1f);
    }

    ShopCounter sc;
    sc.map = map;
    sc.id = c.id;
    sc.kind = c.kind;
    GameObject& root = Object("Counter_" + key, nullptr, at);
    root.transform().SetLocalScale(kTableScale);
    sc.root = &root;
    // Children are laid out in design units, so the table scale brings them to the data's size.
    auto local = [](Vector3 v) {
      return Vector3{v.x / kTableScale.x, v.y / kTableScale.y, v.z / kTableScale.z};
    };
    const Vector3 zoneSize = local({size.x + 2 * kTriggerMarginFront, 20, size.z + 2 * kTriggerMarginSide});
    const Vector3 zoneCenter = local({0, 10, 0});
    {
      auto& pay = root.AddComponent<BoxCollider>();
      pay.SetIsTrigger(true);
      pay.SetSize(zoneSize);
      pay.SetCenter(zoneCenter);
    }
    {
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
                                  local({0, kTableHeight + 3.5f, z}));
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
        auto& trail = slot.AddComponent<TrailRenderer>();
        trail.width = 0.6f;
        trail.color = ItemColor(c.kind);
        trail.SetEnabled(false);
        slot.SetActive(false);
        sc.slots.push_back(&slot);
      }
    }
    {
      GameObject& tag = Object("Prize_Tag", &root.transform(), local({size.x / 2 + 4, 28, 0}));
      auto& canvas = tag.AddComponent<Canvas>();
      canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
      canvas.SetSize({160, 70});
      canvas.SetWorldUnitsPerPixel(0.15f);
      tag.AddComponent<Image>("price_tag").SetColor(Color{0, 0, 0, 0.5f});
      GameObject& label = Object("prize_Text", &tag.transform());
      label.AddComponent<UiRect>().SetStretch();
      sc.priceText = &label.AddComponent<Text>("$" + std::to_string(c.price));
      sc.priceText->SetFontSize(44);
      sc.priceTag = &tag;
    }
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
    // The counter assistant walks between its stock point and the back of the table.
    {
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
    // Its upgrade station: a pad on the floor, shown once the counter is bought.
    {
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
      GameObject& sign = Object("Lvl_Sign", &pad.transform(), Vector3{0, 14, 0} * u);
      auto& canvas = sign.AddComponent<Canvas>();
      canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
      canvas.SetSize({160, 90});
      canvas.SetWorldUnitsPerPixel(0.12f * u);
      GameObject& lvl = Object("Lvl_Text", &sign.transform());
      auto& lvlRect = lvl.AddComponent<UiRect>();
      lvlRect.SetAnchors({0, 0.5f}, {1, 1});
      lvlRect.SetSizeDelta({0, 0});
      auto& lvlText = lvl.AddComponent<Text>("LV 1");
      lvlText.SetFontSize(36);
      GameObject& price = Object("Prize_Level_text", &sign.transform());
      auto& priceRect = price.AddComponent<UiRect>();
      priceRect.SetAnchors({0, 0}, {1, 0.5f});
      priceRect.SetSizeDelta({0, 0});
      auto& priceText = price.AddComponent<Text>("");
      priceText.SetFontSize(32);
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
      pad.SetActive(false);
      sc.upgradeStation = &pad;
      sc.upgradeStandPoint = OnFloor(c.upgrade);
    }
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

  void BuildDustbin(const LayoutMap& map) {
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

  void BuildGifts(const LayoutMap& map) {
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
  GameObject& Spot(const LayoutSpot& s, Color color, bool active) {
    GameObject& o = Object(s.name, nullptr, OnFloor(s.position));
    Looks::Pad(o.AddComponent<Model>(), {s.size.x, s.size.y}, Color(color.r, color.g, color.b, 0.6f), 0.15f);
    o.SetActive(active);
    return o;
  }

  // Where a player stands in an upgrade table's zone, in front of it.
  static Vector3 UpgradeStandPoint(const LayoutSpot& t) {
    return OnFloor(t.position + Vector2{0, -t.size.y / 2 - 8});
  }

  // The upgrade-and-hire table: hidden until the manager reveals it, when it pops up to the
  // manager's table scale; its parts are laid out in units of that scale. Standing still in its
  // zone (tagged "UpGrade") opens the upgrade panel.
  GameObject& UpgradeTable(const LayoutSpot& t) {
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

  void BuildPlaceholders(const LayoutMap& map) {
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

  // The double door in the first map's north wall, shut until the second map is revealed, with a
  // boundary strip on each side that tells the game which map the player walked into.
  void BuildDoor(const LayoutMap& map) {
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
      l.AddComponent<Model>(MeshKind::Box, Color::Hex(0x8b5a3c), Vector3{4, 28, leaf},
                            Vector3{0, 14, leaf / 2})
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

  // The checkout: a till whose zone draws owners fetching nearby into its queue, and where the
  // player stands to collect the notes they lay; the cashier, hidden until hired, serves it too.
  void BuildCheckout(const LayoutMap& map) {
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
      till.Line_Point.push_back(
          &Object("Line_Point_" + std::to_string(++n), nullptr, OnFloor(p)).transform());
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
  void BuildTubs(const LayoutMap& map) {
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
      GameObject& sign = Object("Sign", &price.transform(), local({0, 18, 0}));
      // Undo the tub's scale, so its price reads at the same size as a bed's.
      sign.transform().SetLocalScale({1 / kTubScale.x, 1 / kTubScale.y, 1 / kTubScale.z});
      sign.AddComponent<Image>("price_tag").SetColor(Color{0, 0, 0, 0.45f});
      auto& canvas = sign.AddComponent<Canvas>();
      canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
      canvas.SetSize({160, 70});
      canvas.SetWorldUnitsPerPixel(0.14f);
      GameObject& label = Object("Prize_text", &sign.transform());
      label.AddComponent<UiRect>().SetStretch();
      tub.Prize_text = &label.AddComponent<Text>("$" + std::to_string(t.price));
      tub.Prize_text->SetFontSize(44);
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

  // The four hire slots of the first map (a pet carrier and three item carriers), hidden until
  // hired, and the dispatcher that gives them work at the reception and the counters.
  void BuildStaff(const LayoutMap& map, int mapNo = 1) {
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

  // The second map: its counters, customers and upgrade table, all bought into through the
  // purchase zone by the door. The zone opens the food counter; the counter, once bought, the
  // first bed; that bed the reception. The water and milk counters follow the 6th and 14th bed,
  // the upgrade table the 5th.
  void BuildMap2(const LayoutMap& map) {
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
    GameObject& sticker = Object("prize_Stiker", &zoneObj.transform(), {0, 18, 0});
    auto& canvas = sticker.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas.SetSize({200, 80});
    canvas.SetWorldUnitsPerPixel(0.15f);
    sticker.AddComponent<Image>("price_tag").SetColor(Color{0, 0, 0, 0.5f});
    GameObject& label = Object("Prize_Text", &sticker.transform());
    label.AddComponent<UiRect>().SetStretch();
    auto& room = zoneObj.AddComponent<Room_Buy>();
    room.MapNo = 2;
    room.Room_ID = 1;
    room.Prize = spot.price;
    room.Data = &m_shop->record;
    room.Prize_Text = &label.AddComponent<Text>("$" + std::to_string(spot.price));
    room.Prize_Text->SetFontSize(44);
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

  // The HUD's pop-up panels (upgrade and hire, settings, no connection) and the free-hire offer.
  void BuildPanels() {
    if (!m_shop->hud || !m_manager) return;
    Transform& canvas = m_shop->hud->gameObject().transform();
    auto& ui = Object("UiManager", &canvas).AddComponent<UiManager>();
    ui.Data = &m_shop->record;
    ui.Player_Data = m_stack;
    ui.Player_Move = m_mover;
    ui.Casher_Player = m_cashier;
    ui.Assisten1_Player = m_staff[0];
    ui.Assisten2_Player = m_staff[1];
    ui.Assisten3_Player = m_staff[2];
    ui.Assisten4_Player = m_staff[3];
    ui.Assisten1_Player_Medical = m_staffMap2[0];
    ui.Assisten2_Player_Medical = m_staffMap2[1];
    ui.Assisten3_Player_Medical = m_staffMap2[2];
    ui.Assisten4_Player_Medical = m_staffMap2[3];
    PanelsUi::BuildPanels(ui, canvas);
    ui.ConnectTo(*m_manager);
    PanelsUi::BuildFreeHire(canvas).ConnectTo(*m_manager);
    m_shop->panels = &ui;
  }

  // The reporting point: play-period timing on the welcome-back clock, day counts, usage counters.
  // Made before the meta layer, which hands it the welcome-back panel's clock.
  void BuildAnalytics() {
    auto& analytics = Object("FireBaseAnalyticsManager").AddComponent<FireBaseAnalyticsManager>();
    GameManager* gm = m_manager;
    analytics.refreshMoney = [gm] { gm->MoneyGet(); };
  }

  // Motion around the shop: a car that drives along the street and comes round again. (A sign over
  // the entrance would stand between the camera and the shop, which is seen from the street side.)
  void BuildEffects() {
    const LayoutMap& map = m_layout.map1;
    const float south = map.floorCenter.y - map.floorSize.y / 2;
    const Vector2 street = map.extraFloors.empty() ? Vector2{map.floorCenter.x, south - 32} : map.extraFloors[0].center;
    const float streetHalf = (map.extraFloors.empty() ? map.floorSize.x : map.extraFloors[0].size.x) / 2;

    GameObject& car = Object("Car", nullptr, OnFloor({street.x - streetHalf - 40, street.y - 10}));
    car.transform().SetEulerAngles({0, 90, 0});  // forward = +x
    car.AddComponent<Model>(MeshKind::RoundedBox, Color::Hex(0xe2574c), Vector3{12, 7, 26}, Vector3{0, 5, 0})
        .Add(MeshKind::RoundedBox, Color::Hex(0xbfe3f2), {10, 5, 12}, {0, 10.5f, -1});
    auto& carBox = car.AddComponent<BoxCollider>();
    carBox.SetIsTrigger(true);
    carBox.SetSize({12, 10, 26});
    carBox.SetCenter({0, 5, 0});
    car.AddComponent<Rigidbody>();  // a moving trigger must be a body to meet the end point
    auto& drive = car.AddComponent<Car_Move>();
    drive.Speed = 80;
    drive.Wait_time = 2;  // 2 s before the first drive, 4 s before each later one
    GameObject& end = Object("Car_End", nullptr, OnFloor({street.x + streetHalf + 40, street.y - 10}));
    end.SetTag("End_Point");
    end.AddComponent<BoxCollider>().SetSize({6, 20, 40});
  }

  // Customers ------------------------------------------------------------------------------------

  GameObject& Bed(const LayoutSpot& b, Transform* group, GameObject* area, int map) {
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
    GameObject& sign = Object("Sign", &notice.transform(), {0, 18, 0});
    auto& canvas = sign.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas.SetSize({160, 90});
    canvas.SetWorldUnitsPerPixel(0.14f);
    sign.AddComponent<Image>("price_tag").SetColor(Color{0, 0, 0, 0.45f});
    GameObject& label = Object("Prize_Text", &sign.transform());
    auto& labelRect = label.AddComponent<UiRect>();
    labelRect.SetAnchors({0, 0.4f}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    bed.Prize_Text = &label.AddComponent<Text>("$" + std::to_string(b.price));
    bed.Prize_Text->SetFontSize(44);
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
    m_shop->beds.push_back({map, b.id, &o, &bed, OnFloor(b.position)});
    return o;
  }

  // The customers of one map: its spawn and exit points (on the one spawner of the scene), its
  // reception, and its areas of beds (under `areaParent` when given, so they wait for it to show).
  void BuildCustomers(const LayoutMap& map, int mapNo = 1, Transform* areaParent = nullptr) {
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
      GameObject& barrier = Object("Extan_Area", &root.transform());
      // A locked room: greyed floor behind a striped tape outline.
      Looks::Mat(barrier.AddComponent<Model>(), a.size, Color(0.6f, 0.6f, 0.62f, 0.45f), Color::Hex(0xf2c94c),
                 0.12f);
      area.Extan_Area = &barrier;
      GameObject& group = Object("Bad", &root.transform());
      area.Bad = &group;
      GameObject& notice = Object("Notice", &root.transform(), {0, 30, 0});
      auto& canvas = notice.AddComponent<Canvas>();
      canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
      canvas.SetSize({420, 90});
      canvas.SetWorldUnitsPerPixel(0.15f);
      notice.AddComponent<Image>("notice").SetColor(Color{0, 0, 0, 0.55f});
      GameObject& text = Object("Notice_Text", &notice.transform());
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
  static void InstallLinks() {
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

  // A tutorial marker: an arrow bobbing above a station, shown while its step runs.
  GameObject& Marker(const std::string& name, Vector3 at) {
    GameObject& m = Object("Demo_Marker_" + name, nullptr, at + Vector3{0, 36, 0});
    m.AddComponent<Model>(MeshKind::Cone, Color::Hex(0xffd54a), Vector3{8, 10, 8}, Vector3{},
                          Vector3{180, 0, 0});
    m.AddComponent<Active_Object>().Size_Object = Vector3::One();  // pops in each time it is shown
    m.SetActive(false);
    return m;
  }

  // The missions, the tutorial and the loading screen, with the tutorial's steps pointed at the
  // stations this shop has; steps at stations still missing are left out by MetaSetup.
  void BuildMeta() {
    if (!m_manager || !m_shop->hud) return;
    const MetaSceneData data = MetaSceneData::Load();
    MetaSetup::Objects meta =
        MetaSetup::Build(m_scene, m_shop->hud->gameObject().transform(), *m_manager, data);
    if (m_shop->panels && meta.missions) {
      m_shop->panels->Target = meta.missions->Main_Popup;  // the mission bar hides while a panel is open
      meta.missions->SettingButton = m_shop->panels->SettingButton;
    }
    // The reward side: advert router, welcome-back panel, timed gift with its offer pickups and
    // their spots, the free-coin button, the offer popups and the rate prompt.
    RewardsUi::Objects rewards =
        RewardsUi::Build(m_scene, m_shop->hud->gameObject().transform(), *m_manager, meta.missions, meta.loading);
    for (Vector2 p : m_layout.map1.offerSpots) RewardsUi::AddSpawnPoint(rewards, m_scene, OnFloor(p));
    for (const LayoutMap::Offer& o : m_layout.map1.offers) {
      Objectname kind = Objectname::none;
      if (o.kind == "Speed") kind = Objectname::Speed;
      if (o.kind == "Infinity") kind = Objectname::Infinity;
      if (o.kind == "DoubleMoney") kind = Objectname::DoubleMoney;
      if (o.kind == "Pigibank") kind = Objectname::Pigibank;
      if (kind == Objectname::none) {
        Log::Warning("shop layout: no offer called '" + o.kind + "'");
        continue;
      }
      RewardsUi::AddPickup(rewards, m_scene, kind, o.seconds);
    }
    m_shop->gift = rewards.gift;
    // Draw order on the HUD canvas (later draws on top and takes the tap): the always-on HUD
    // under every pop-up and its dim, the loading screen over everything until it hands over.
    Transform& hud = m_shop->hud->gameObject().transform();
    int under = 0;
    for (const char* name : kAlwaysOnHud)
      if (Transform* t = hud.Find(name)) t->SetSiblingIndex(under++);
    if (Transform* t = hud.Find("Loadinb_Object")) t->SetSiblingIndex(hud.ChildCount() - 1);
    GameObject& line = Object("Demo_Line");
    meta.demo->Line = &line.AddComponent<LineRenderer>();
    meta.demo->Line->width = 3;
    meta.demo->Line->SetEnabled(false);
    meta.demo->Data = &m_shop->record;
    MetaSetup::SetSteps(*meta.demo, data.tutorial.steps, [this](const std::string& name) {
      MetaSetup::StepTarget t;
      GameObject* station = nullptr;
      if (name == "gift_cash" && !m_shop->gifts.empty()) station = m_shop->gifts.front();
      if (name == "reception" && m_shop->reception) station = &m_shop->reception->gameObject();
      if (name.rfind("bed", 0) == 0) {
        if (ShopBed* b = m_shop->Bed(1, std::atoi(name.c_str() + 3))) {
          station = b->root;
          // A bed the tutorial has the player buy takes money while the tutorial runs.
          b->bed->Is_Demo_Buy = true;
        }
      }
      if (name.rfind("table", 0) == 0) {
        if (ShopCounter* c = m_shop->Counter(1, std::atoi(name.c_str() + 5))) station = c->root;
      }
      if (!station) return t;
      auto it = m_markers.find(name);
      t.marker = it != m_markers.end() ? it->second : &Marker(name, station->transform().Position());
      m_markers[name] = t.marker;
      t.collider = station->GetComponent<BoxCollider>();
      return t;
    });
    for (auto& [name, marker] : m_markers) marker->AddComponent<DemoMarker>().Demo = meta.demo;
  }

  Scene& m_scene;
  const ShopLayout& m_layout;
  Options m_options;
  std::map<std::string, GameObject*> m_markers;
  Shop* m_shop = nullptr;
  GameManager* m_manager = nullptr;
  Player_Movment* m_mover = nullptr;
  int m_tutorialBed = 0;
  GameObject* m_cashier = nullptr;
  std::array<GameObject*, 4> m_staff{};
  std::array<GameObject*, 4> m_staffMap2{};
  PlayerData* m_stack = nullptr;
};

}  // namespace

Shop& Build(Scene& scene, const Options& options) {
  return Build(scene, ShopLayout::Load(), options);
}

Shop& Build(Scene& scene, const ShopLayout& layout, const Options& options) {
  return Builder(scene, layout, options).Build();
}

}  // namespace ShopBuilder
