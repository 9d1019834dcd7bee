// A small shop for the supply tests: the core run (save store and game manager, with a pool of
// flying notes), a player on a floor with its joystick, two stack roots and a note path, and
// builders for a counter with its slots, a dustbin, money piles and gift piles. Stations stand
// well apart, so the player meets one at a time; Put() teleports the player onto a station.
#pragma once

#include <climits>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/expansion/Workerupdate.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Dustbin.h"
#include "game/objects/Gift_Cash.h"
#include "game/objects/Object_Disable.h"
#include "game/objects/Roteat.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "tests/game/core/CoreFixture.h"

constexpr int kFloorLayer = 1;

struct CounterParts {
  Counter_Object* counter = nullptr;
  GameObject* root = nullptr;
  GameObject* pickUp = nullptr;
  std::vector<Object_Disable*> items;
  Ai_Assesten* assistant = nullptr;
  Workerupdate* station = nullptr;
  Text* priceText = nullptr;
  int Ready() const { return counter->ReadyCount(); }
};

class SupplyRun {
 public:
  /// `tutorialDone`: a save from a player past the tutorial (normal run); otherwise a first run.
  explicit SupplyRun(const std::filesystem::path& dir, bool tutorialDone = true) : core(dir) {
    if (tutorialDone) {
      core.data.isGameInstallFirstTime = false;
      core.data.IS_Demo = true;
    }
  }

  Scene& scene() { return core.scene; }
  GameData& data() { return core.data; }
  GameManager& gm() { return *core.gm; }

  /// Builds everything asked for so far and runs the first tick. `build` adds stations (it runs
  /// with the manager awoken and before any start hook).
  void Start(const std::function<void(SupplyRun&)>& build = {}) {
    core.Start(true, [&](CoreRun& r) {
      std::vector<GameObject*> notes;
      for (int k = 0; k < GameManager::kPoolSize; ++k) {
        GameObject& note = r.scene.CreateObject("Money");
        note.AddComponent<Object_Disable>();
        note.AddComponent<EnableCounter>();
        notes.push_back(&note);
      }
      r.gm->UsePools(notes, {});
      BuildPlayer();
      if (build) build(*this);
    });
    // Stations shown by the first start hooks (a bought counter's assistant and upgrade station)
    // start in the next tick.
    core.scene.Tick();
  }

  void BuildPlayer() {
    GameObject& floor = scene().CreateObject("Floor");
    floor.SetLayer(kFloorLayer);
    floor.transform().SetPosition({0, -5, 0});
    floor.AddComponent<BoxCollider>().SetSize({2000, 10, 2000});

    joyObject = &scene().CreateObject("Joy");
    joy = &joyObject->AddComponent<Joystick>();

    player = &scene().CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 10, 0});
    controller = &player->AddComponent<CharacterController>();
    controller->SetRadius(4);
    controller->SetHeight(20);
    animator = &player->AddComponent<Animator>("Idel");
    mover = &player->AddComponent<Player_Movment>();
    stack = &player->AddComponent<PlayerData>();
    GameObject& ground = scene().CreateObject("Ground", &player->transform());
    ground.transform().SetLocalPosition({0, -10.5f, 0});
    mover->Ground = &ground.transform();
    mover->GroundMask = LayerMask::Layer(kFloorLayer);
    mover->Control_Joy = joy;
    mover->playerData = stack;
    mover->Player_Dish = &scene().CreateObject("Player_Dish", &player->transform());
    mover->Player_Dish->transform().SetLocalPosition({0, 12, -6});
    mover->Temp_Dish = &scene().CreateObject("Temp_Dish", &player->transform());
    mover->Temp_Dish->transform().SetLocalPosition({0, 12, 6});
    GameObject& point = scene().CreateObject("MoneyPoint", &player->transform());
    point.transform().SetLocalPosition({0, 15, 0});
    stack->MoneyPoint = &point.transform();
    GameObject& out = scene().CreateObject("Out_money", &player->transform());
    out.transform().SetLocalPosition({0, 30, 0});
    stack->Out_money.push_back(&out.transform());
    stack->gameData = &core.data;
    mover->gameData = &core.data;
  }

  /// A counter at `at` with `slots` hidden item slots of one kind, its pick-up trigger, its
  /// assistant (walking between the stock point 70 units away and the counter) and its upgrade
  /// station 60 units to the side.
  CounterParts& Counter(Vector3 at, int id, int prize, FoodType kind = FoodType::Food, int slots = 6) {
    CounterParts& c = counters.emplace_back();
    c.root = &scene().CreateObject("Counter" + std::to_string(id));
    c.root->transform().SetPosition(at);
    auto& pay = c.root->AddComponent<BoxCollider>();
    pay.SetIsTrigger(true);
    pay.SetSize({30, 20, 30});
    c.counter = &c.root->AddComponent<Counter_Object>();
    c.counter->Data = &core.data;
    c.counter->Map_No = 1;
    c.counter->ID = id;
    c.counter->Prize = prize;
    c.counter->getType = kind == FoodType::Food   ? ItemGetType::Food
                         : kind == FoodType::Milk ? ItemGetType::Milk
                                                  : ItemGetType::Water;
    GameObject& slotsRoot = scene().CreateObject("Slots", &c.root->transform());
    for (int k = 0; k < slots; ++k) {
      GameObject& item = scene().CreateObject("Item", &slotsRoot.transform());
      item.SetActive(false);  // hidden slots, as a fresh counter has them
      item.transform().SetLocalPosition({static_cast<float>(k) * 4 - 10, 12, 0});
      auto& d = item.AddComponent<Object_Disable>();
      d.Is_DogItem = true;
      d.food_Type = kind;
      d.Food_Id = kind == FoodType::Food ? 0 : (kind == FoodType::Water ? 1 : 2);
      d.Local_Scale = Vector3::One() * 2.0f;
      item.SetActive(false);
      c.items.push_back(&d);
      c.counter->Table_Object.push_back(&item);
    }
    c.pickUp = &scene().CreateObject("PickUp", &c.root->transform());
    c.pickUp->SetTag("Counter");
    c.counter->Box_Trriget = &c.pickUp->AddComponent<BoxCollider>();
    c.counter->Box_Trriget->SetSize({40, 20, 40});
    c.counter->Box_Trriget->SetIsTrigger(true);
    c.counter->Prize_Tag = &scene().CreateObject("Prize_Tag", &c.root->transform());
    c.priceText = &c.counter->Prize_Tag->AddComponent<Text>();
    c.counter->prize_Text = c.priceText;
    c.counter->Table = &scene().CreateObject("Table", &c.root->transform());

    GameObject& stock = scene().CreateObject("Stock");
    stock.transform().SetPosition(at + Vector3(70, 0, 0));
    GameObject& tablePos = scene().CreateObject("Table_pos");
    tablePos.transform().SetPosition(at + Vector3(0, 0, -20));
    GameObject& ai = scene().CreateObject("Assistant");
    ai.SetActive(false);  // shown when the counter is bought
    ai.transform().SetPosition(stock.transform().Position());
    ai.AddComponent<Animator>("Idel");
    auto& agent = ai.AddComponent<NavAgent>();
    agent.stoppingDistance = 1;
    c.assistant = &ai.AddComponent<Ai_Assesten>();
    c.assistant->Data = &core.data;
    c.assistant->Ai_Id = id;
    c.assistant->Table = c.root;
    c.assistant->Table_pos = &tablePos.transform();
    c.assistant->SafeBorde_pos = &stock.transform();
    c.assistant->Dish = &scene().CreateObject("Dish", &ai.transform());
    c.assistant->Dish->SetActive(false);
    ai.SetActive(false);
    c.counter->Assisten = &ai.transform();

    GameObject& lvl = scene().CreateObject("Workerupdate" + std::to_string(id));
    lvl.SetActive(false);  // shown when the counter is bought
    lvl.SetTag("Assisten");
    lvl.transform().SetPosition(at + Vector3(-60, 0, 0));
    lvl.transform().SetLocalScale(Vector3::One() * Workerupdate::kRestScale);
    auto& zone = lvl.AddComponent<BoxCollider>();
    zone.SetIsTrigger(true);
    zone.SetSize(Vector3::One());  // scaled by the station's 30: a 30-unit zone
    c.station = &lvl.AddComponent<Workerupdate>();
    c.station->ID = id;
    c.station->Data = &core.data;
    c.station->assisten = &ai;
    c.station->Lvl_Text = &lvl.AddComponent<Text>();
    c.station->Prize_Level_text =
        &scene().CreateObject("PriceCaption", &lvl.transform()).AddComponent<Text>();
    lvl.SetActive(false);
    c.counter->Lvl_Object = &lvl;
    return c;
  }

  Dustbin& Bin(Vector3 at) {
    GameObject& bin = scene().CreateObject("Dustbin");
    bin.SetTag("Dustbin");
    bin.transform().SetPosition(at);
    auto& capsule = bin.AddComponent<CapsuleCollider>();
    capsule.SetIsTrigger(true);
    capsule.SetRadius(15);
    capsule.SetHeight(40);
    auto& d = bin.AddComponent<Dustbin>();
    GameObject& point = scene().CreateObject("Move_Point", &bin.transform());
    point.transform().SetLocalPosition({0, 25, 0});
    d.Move_Point = &point.transform();
    return d;
  }

  /// A money pile (inactive, as in the pool) with `notes` ordinary and `gold` VIP notes.
  Charecter_Money& Pile(Vector3 at, int notes, int gold = 0) {
    GameObject& pile = scene().CreateObject("Ch_money");
    pile.SetTag("Money");
    pile.transform().SetPosition(at);
    auto& box = pile.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({30, 20, 30});
    auto& cm = pile.AddComponent<Charecter_Money>();
    auto note = [&](const char* name) {
      GameObject& n = scene().CreateObject(name, &pile.transform());
      n.AddComponent<Roteat>().Speed = 90;
      n.SetActive(false);
      return &n.transform();
    };
    for (int k = 0; k < notes; ++k) cm.Money.push_back(note("note"));
    for (int k = 0; k < gold; ++k) cm.Gold.push_back(note("gold"));
    pile.SetActive(false);
    return cm;
  }

  Gift_Cash& Gift(Vector3 at, int notes) {
    GameObject& gift = scene().CreateObject("Gift_Cash");
    gift.transform().SetPosition(at);
    auto& box = gift.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({30, 20, 30});
    auto& g = gift.AddComponent<Gift_Cash>();
    for (int k = 0; k < notes; ++k) {
      GameObject& n = scene().CreateObject("gift_note", &gift.transform());
      n.transform().SetLocalPosition({static_cast<float>(k) * 3, 2, 0});
      n.transform().SetLocalScale({3, 3, 3});
      g.Money.push_back(&n.transform());
    }
    g.Arrow = &scene().CreateObject("Arrow", &gift.transform()).transform();
    return g;
  }

  /// Teleports the player (feet on the floor) to `at`.
  void Put(Vector3 at) { player->transform().SetPosition({at.x, 10, at.z}); }
  /// Shows `n` slots of a counter (as its assistant would).
  void Stock(CounterParts& c, int n) {
    for (int k = 0; k < n; ++k) c.counter->ActiveObject();
  }
  /// Pool notes shown so far (each flight starts by showing its note).
  int NotesSent() const {
    int n = 0;
    for (GameObject* note : core.gm->Money_List) n += note->GetComponent<EnableCounter>()->enables;
    return n;
  }
  int ActiveNotes() const {
    int n = 0;
    for (GameObject* note : core.gm->Money_List) n += note->activeSelf() ? 1 : 0;
    return n;
  }

  CoreRun core;
  GameObject* joyObject = nullptr;
  Joystick* joy = nullptr;
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
  Animator* animator = nullptr;
  Player_Movment* mover = nullptr;
  PlayerData* stack = nullptr;
  std::deque<CounterParts> counters;
};
