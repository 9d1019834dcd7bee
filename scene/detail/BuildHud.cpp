// The HUD and the manager: the coin counter, the joystick, the cameras, the game manager with its
// pools, the pop-up panels, and the missions, tutorial and rewards.
#include "scene/detail/ShopBuild.h"

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/Camera.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/Model.h"
#include "engine/model/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBump.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/ShopSounds.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Manager.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/UiManager_Ui.h"
#include "game/meta/DemoGame.h"
#include "game/meta/DemoMarker.h"
#include "game/meta/Free_Gift.h"
#include "game/meta/ItemData.h"
#include "game/meta/MetaSceneData.h"
#include "game/meta/MetaSetup.h"
#include "game/meta/RewardsUi.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Object_Disable.h"
#include "game/objects/Roteat.h"
#include "game/player/Player_Movment.h"
#include "game/player/effects/Active_Object.h"
#include "scene/Shop.h"
#include "services/FireBaseAnalyticsManager.h"

namespace ShopBuilder::detail {
namespace {

// The HUD elements that stay up during play, drawn under every pop-up.
constexpr const char* kAlwaysOnHud[] = {"Coin_Badge", "Joystick", "SettingButton", "Main_Popup",
                                        "Fill1",      "Fill2",    "Free_VideoAD"};
constexpr int kNoteSpin = 90;  // degrees a second a pile's note turns while it waits
constexpr float kCameraLookAhead = 30;

}  // namespace

Text& Builder::HudText(Transform& parent, const std::string& name, const LayoutHudElement& e,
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

void Builder::BuildHud() {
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
    LayoutHudElement inner{
        {1, 0.5f}, {-textWidth * 0.5f - 20, 0}, {textWidth, hud.coins.size.y}, hud.coins.fontSize};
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

void Builder::BuildCamera() {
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
  // The view keeps to the floor of the map the player is on, not the street or the grass.
  const float edge = m_layout.hud.cameraMargin;
  for (const LayoutMap* map : {&m_layout.map1, &m_layout.map2})
    if (map == &m_layout.map1 || map->present)
      follow.bounds.push_back({map->floorCenter - map->floorSize * 0.5f - Vector2{edge, edge},
                               map->floorCenter + map->floorSize * 0.5f + Vector2{edge, edge}});
  follow.keepBelow = m_layout.hud.cameraKeep.x;
  follow.keepAbove = m_layout.hud.cameraKeep.y;
  follow.keepAside = m_layout.hud.cameraKeep.z;
  m_shop->mainCamera = &camObj;
}

// A reveal camera above `target`, hidden until its reveal shows it.
GameObject* Builder::RevealCamera(const std::string& name, Vector3 target) {
  GameObject& o = Object(name, nullptr, target + Vector3{0, 180, -120});
  o.transform().LookAt(target);
  auto& cam = o.AddComponent<Camera>();
  cam.priority = 10;
  cam.farClip = 3000;
  cam.fieldOfView = m_layout.hud.cameraFov;
  o.SetActive(false);
  return &o;
}

void Builder::BuildManager() {
  GameObject& o = Object("GameManager");
  auto& gm = o.AddComponent<GameManager>();
  m_shop->manager = &gm;
  gm.Data = &m_shop->record;
  gm.Play_Sound = &o.AddComponent<AudioSource>();
  const ClipLibrary& clips = ShopSounds::Library();
  gm.Bad_Sound = &clips.Get(ShopSounds::kBedBought);
  gm.Achivment_Sound = &clips.Get(ShopSounds::kAchievement);
  gm.Button_Clip = &clips.Get(ShopSounds::kClick);
  gm.Money_GiveClip = &clips.Get(ShopSounds::kMoneyGive);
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

// The HUD's pop-up panels (upgrade and hire, settings, no connection) and the free-hire offer.
void Builder::BuildPanels() {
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
void Builder::BuildAnalytics() {
  auto& analytics = Object("FireBaseAnalyticsManager").AddComponent<FireBaseAnalyticsManager>();
  GameManager* gm = m_manager;
  analytics.refreshMoney = [gm] { gm->MoneyGet(); };
}

// A tutorial marker: an arrow bobbing above a station, shown while its step runs.
GameObject& Builder::Marker(const std::string& name, Vector3 at) {
  GameObject& m = Object("Demo_Marker_" + name, nullptr, at + Vector3{0, 36, 0});
  m.AddComponent<Model>(MeshKind::Cone, Color::Hex(0xffd54a), Vector3{8, 10, 8}, Vector3{},
                        Vector3{180, 0, 0});
  m.AddComponent<Active_Object>().Size_Object = Vector3::One();  // pops in each time it is shown
  m.SetActive(false);
  return m;
}

// The missions, the tutorial and the loading screen, with the tutorial's steps pointed at the
// stations this shop has; steps at stations still missing are left out by MetaSetup.
void Builder::BuildMeta() {
  if (!m_manager || !m_shop->hud) return;
  MetaSetup::Objects meta =
      MetaSetup::Build(m_scene, m_shop->hud->gameObject().transform(), *m_manager, m_layout.meta);
  if (m_shop->panels && meta.missions) {
    m_shop->panels->Target = meta.missions->Main_Popup;  // the mission bar hides while a panel is open
    meta.missions->SettingButton = m_shop->panels->SettingButton;
  }
  // The reward side: advert router, welcome-back panel, timed gift with its offer pickups and
  // their spots, the free-coin button, the offer popups and the rate prompt.
  RewardsUi::Objects rewards = RewardsUi::Build(m_scene, m_shop->hud->gameObject().transform(), *m_manager,
                                                meta.missions, meta.loading);
  for (Vector2 p : m_layout.map1.offerSpots) RewardsUi::AddSpawnPoint(rewards, m_scene, OnFloor(p));
  // The timed gift puts out two pickups at a time; the offers of the second placer come out on a
  // placer of the same rhythm at spots of their own, and grant through the gift's timer slots.
  RewardsUi::Objects second = rewards;
  second.gift = &Object("Offer_Placer_2").AddComponent<Free_Gift>();
  for (Vector2 p : m_layout.map1.offerSpots2) RewardsUi::AddSpawnPoint(second, m_scene, OnFloor(p));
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
    ItemData& item = RewardsUi::AddPickup(rewards, m_scene, kind, o.seconds);
    if (o.placer == 2) {
      rewards.gift->Spwne_Item.pop_back();
      second.gift->Spwne_Item.push_back(&item.gameObject());
    }
  }
  m_shop->gift = rewards.gift;
  m_shop->offerPlacer2 = second.gift;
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
  MetaSetup::SetSteps(*meta.demo, m_layout.meta.tutorial.steps, [this](const std::string& name) {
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

}  // namespace ShopBuilder::detail
