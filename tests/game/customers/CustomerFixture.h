// A small shop for the customer loop: the game core on a save directory, a floor to walk on, the
// spawner with one pet look and one owner look per kind, one reception with four points, beds on
// demand, and payment notes and money piles that fly and pay. Destroying a run and making a new one
// on the same directory is a restart.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Model.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Object_Disable.h"
#include "game/objects/Roteat.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "tests/game/core/CoreFixture.h"

namespace customers_test {

inline const Vector3 kSpawn1{-200, 0, 0};
/// Where the player waits when it is not at a station.
inline const Vector3 kAside{0, 0, 250};
constexpr int kFloorLayer = 1;
inline const Vector3 kHome1{-200, 0, 120};
inline const Vector3 kSpawn1b{-200, 0, -120};
inline const Vector3 kHome1b{-220, 0, -120};
inline const Vector3 kSpawn2{200, 0, 0};
inline const Vector3 kHome2{200, 0, 120};

/// Reception point i sits here.
inline Vector3 ReceptionPoint(int i) {
  return {-60.0f + 25.0f * static_cast<float>(i), 0, -150};
}

/// What a run builds.
struct ShopOptions {
  bool tutorialDone = true;
  int beds = 2;
  /// The reception zone with its points (it starts calling pets on its own).
  bool reception = true;
  /// The player, standing aside.
  bool player = true;
};

class CustomerRun {
 public:
  explicit CustomerRun(const std::filesystem::path& dir) : core(dir) {
    NavWorld& nav = core.scene.System<NavWorld>();
    // Coarse voxels: the test floor is a plain rectangle, and a fine bake costs most of a test.
    NavBuildSettings settings = nav.buildSettings();
    settings.cellSize = 2.0f;
    settings.cellHeight = 1.0f;
    nav.SetBuildSettings(settings);
    nav.AddFloor({{0, 0, 0}, {600, 0, 600}});
  }

  /// Builds the shop and runs the first tick. `tutorialDone` is written into the record after the
  /// save store's start (which decides first run or start over), as a finished tutorial would be.
  void Start(ShopOptions options = {}) {
    core.Start(true, [&](CoreRun& run) {
      std::vector<GameObject*> notes;
      std::vector<Transform*> piles;
      for (int i = 0; i < GameManager::kPoolSize; ++i) notes.push_back(&MakeNote());
      for (int i = 0; i < 10; ++i) piles.push_back(&MakePile().transform());
      run.gm->UsePools(notes, piles);
    });
    core.data.IS_Demo = options.tutorialDone;
    core.save->SaveData();
    Scene& s = core.scene;
    {
      auto batch = s.Batch();
      GameObject& sp = s.CreateObject("SpwnePuppy");
      spawner = &sp.AddComponent<SpwnePuppy>();
      spawner->Data = &core.data;
      spawner->Puppy = {[this]() -> GameObject& { return MakePet(false, Pet_Type::Dog); },
                        [this]() -> GameObject& { return MakePet(false, Pet_Type::cat); }};
      spawner->Puppy_Vip = {[this]() -> GameObject& { return MakePet(true, Pet_Type::Dog); }};
      spawner->Charecter = {[this]() -> GameObject& { return MakeOwner(false); }};
      spawner->CharecterVIP = {[this]() -> GameObject& { return MakeOwner(true); }};
      spawner->Dog_Spwne_PointMap1 = {&Point("spawn1", kSpawn1), &Point("spawn1b", kSpawn1b)};
      spawner->Dog_Home_PointMap1 = {&Point("home1", kHome1), &Point("home1b", kHome1b)};
      spawner->Dog_Spwne_PointMap2 = {&Point("spawn2", kSpawn2)};
      spawner->Dog_Home_PointMap2 = {&Point("home2", kHome2)};

      if (options.player) BuildPlayer();
      GameObject& desk = s.CreateObject("Reception");
      desk.SetActive(options.reception);
      desk.transform().SetPosition({-22.5f, 0, -150});
      auto& zone = desk.AddComponent<BoxCollider>();
      zone.SetIsTrigger(true);
      zone.SetSize({130, 30, 40});
      reception = &desk.AddComponent<Dog_Manager>();
      reception->Data = &core.data;
      reception->Map_No = 1;
      for (int i = 0; i < 4; ++i) {
        GameObject& p = s.CreateObject("Point" + std::to_string(i));
        p.transform().SetPosition(ReceptionPoint(i));
        points.push_back(&p.AddComponent<Bad_Area_Call>());
        reception->Dog_Point.push_back(&p.transform());
      }
      for (int i = 1; i <= options.beds; ++i)
        AddBed(1, i, {100, 0, -100.0f + 60.0f * static_cast<float>(i)}, 100);
    }
    // The pools fill over 3 s of stages; let them.
    core.scene.RunFor(3.1);
  }

  DogBad_Data& AddBed(int map, int id, Vector3 at, int scenePrice) {
    Scene& s = core.scene;
    // Fields first: the bed reads its keys and its display when it is enabled.
    auto batch = s.Batch();
    GameObject& b = s.CreateObject("Bed" + std::to_string(map) + std::to_string(id));
    b.SetTag("DogPlace");
    b.transform().SetPosition(at);
    auto& box = b.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({30, 20, 30});
    DogBad_Data& bed = b.AddComponent<DogBad_Data>();
    bed.Map_No = map;
    bed.Bad_Id = id;
    bed.data = &core.data;
    bed.Bad_Prize = scenePrice;
    bed.DogBad = &s.CreateObject("BedModel", &b.transform());
    bed.BadNotice = &s.CreateObject("BedNotice", &b.transform());
    bed.Prize_Text = &s.CreateObject("BedPrice", &b.transform()).AddComponent<Text>();
    bed.slider = &s.CreateObject("BedSlider", &b.transform()).AddComponent<Slider>();
    bed.Food_Item = &s.CreateObject("FoodPoint", &b.transform()).transform();
    bed.Food_Notice = &s.CreateObject("Bubble", &b.transform()).AddComponent<Model>();
    bed.Food_Material = {Color::Hex(0xff0000), Color::Hex(0x0000ff), Color::Hex(0xffffff)};
    beds.push_back(&bed);
    return bed;
  }

  GameObject& MakePet(bool vip, Pet_Type kind) {
    GameObject& o = core.scene.CreateObject(vip ? "VipPet" : "Pet");
    o.AddComponent<NavAgent>();
    o.AddComponent<Animator>("Idel");
    o.AddComponent<Model>(MeshKind::Box, Color::White());
    Dog_Handle& d = o.AddComponent<Dog_Handle>();
    d.Dog_Type = vip ? DogType::Vip : DogType::Normal;
    d.PetType = kind;
    d.Medicle_Texure = Color::Hex(0x00ff00);
    return o;
  }

  GameObject& MakeOwner(bool vip) {
    GameObject& o = core.scene.CreateObject(vip ? "VipOwner" : "Owner");
    o.AddComponent<NavAgent>();
    o.AddComponent<Animator>("Idel");
    Charecter_Handle& c = o.AddComponent<Charecter_Handle>();
    c.CharecterType = vip ? Charecter_Type::Vip : Charecter_Type::Normal;
    GameObject& seat = core.scene.CreateObject("Dog_Pos", &o.transform());
    seat.transform().SetLocalPosition({0, 10, 0});
    c.Dog_Pos = &seat.transform();
    return o;
  }

  GameObject& MakeNote() {
    GameObject& n = core.scene.CreateObject("Note");
    n.AddComponent<Object_Disable>();
    return n;
  }

  /// A customer money pile of kPileNotes ordinary and as many gold notes.
  static constexpr int kPileNotes = 4;
  GameObject& MakePile() {
    GameObject& p = core.scene.CreateObject("Pile");
    p.SetTag("Money");
    auto& box = p.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({30, 40, 30});
    Charecter_Money& m = p.AddComponent<Charecter_Money>();
    auto note = [&](const char* name) {
      GameObject& n = core.scene.CreateObject(name, &p.transform());
      n.AddComponent<Roteat>().Speed = 90;
      n.SetActive(false);
      return &n.transform();
    };
    for (int i = 0; i < kPileNotes; ++i) m.Money.push_back(note("PileNote"));
    for (int i = 0; i < kPileNotes; ++i) m.Gold.push_back(note("GoldNote"));
    return p;
  }

  void BuildPlayer() {
    Scene& s = core.scene;
    GameObject& floor = s.CreateObject("Floor");
    floor.SetLayer(kFloorLayer);
    floor.transform().SetPosition({0, -5, 0});
    floor.AddComponent<BoxCollider>().SetSize({2000, 10, 2000});
    joy = &s.CreateObject("Joy").AddComponent<Joystick>();

    player = &s.CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({kAside.x, 10, kAside.z});
    auto& controller = player->AddComponent<CharacterController>();
    controller.SetRadius(4);
    controller.SetHeight(20);
    player->AddComponent<Animator>("Idel");
    mover = &player->AddComponent<Player_Movment>();
    stack = &player->AddComponent<PlayerData>();
    GameObject& ground = s.CreateObject("Ground", &player->transform());
    ground.transform().SetLocalPosition({0, -10.5f, 0});
    mover->Ground = &ground.transform();
    mover->GroundMask = LayerMask::Layer(kFloorLayer);
    mover->Control_Joy = joy;
    mover->playerData = stack;
    mover->Player_Dish = &s.CreateObject("Player_Dish", &player->transform());
    mover->Player_Dish->transform().SetLocalPosition({0, 12, -6});
    mover->Temp_Dish = &s.CreateObject("Temp_Dish", &player->transform());
    mover->Temp_Dish->transform().SetLocalPosition({0, 12, 6});
    GameObject& point = s.CreateObject("MoneyPoint", &player->transform());
    point.transform().SetLocalPosition({0, 15, 0});
    stack->MoneyPoint = &point.transform();
    GameObject& out = s.CreateObject("Out_money", &player->transform());
    out.transform().SetLocalPosition({0, 30, 0});
    stack->Out_money.push_back(&out.transform());
    stack->gameData = &core.data;
    mover->gameData = &core.data;
    core.gm->Player = player;
  }

  /// Teleports the player (feet on the floor) to `at`.
  void Put(Vector3 at) { player->transform().SetPosition({at.x, 10, at.z}); }

  /// A supply item of `need` (0 food, 1 water, 2 milk) for map `map`, handed to the player.
  GameObject& GiveItem(int need, int map = 1) {
    GameObject& item = core.scene.CreateObject("Item");
    auto& d = item.AddComponent<Object_Disable>();
    d.Map_No = map;
    d.Food_Id = need;
    d.food_Type = need == 0 ? FoodType::Food : need == 1 ? FoodType::Water : FoodType::Milk;
    d.IS_DogFood = true;
    item.transform().SetPosition(player->transform().Position());
    stack->Take_Item(item);
    return item;
  }

  Transform& Point(const char* name, Vector3 at) {
    GameObject& o = core.scene.CreateObject(name);
    o.transform().SetPosition(at);
    return o.transform();
  }

  /// A checkout at `at`: its square trigger zone, a queue point for each of `line` and a table pile
  /// of four hidden notes (at `noteScale`).
  Cash_Counter& AddCheckout(Vector3 at, float zone, const std::vector<Vector3>& line, float noteScale = 1) {
    Scene& s = core.scene;
    auto batch = s.Batch();
    GameObject& root = s.CreateObject("Checkout");
    root.transform().SetPosition(at);
    auto& box = root.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({zone, 20, zone});
    Cash_Counter& till = root.AddComponent<Cash_Counter>();
    till.Data = &core.data;
    for (Vector3 p : line) till.Line_Point.push_back(&Point("Line_Point", p));
    for (int i = 0; i < 4; ++i) {
      GameObject& note = s.CreateObject("Cash", &root.transform());
      note.transform().SetLocalPosition({-10, 8 + 0.5f * static_cast<float>(i), 0});
      note.transform().SetLocalScale(Vector3::One() * noteScale);
      note.SetActive(false);
      till.Cash.push_back(&note);
    }
    return till;
  }

  /// Pets of the spawner's pools that are out (shown).
  std::vector<Dog_Handle*> PetsOut() const {
    std::vector<Dog_Handle*> out;
    for (auto* pool : {&spawner->Puppy_Clone, &spawner->PuppyVIP_Clone})
      for (GameObject* o : *pool)
        if (o->activeSelf()) out.push_back(o->GetComponent<Dog_Handle>());
    return out;
  }
  std::vector<Charecter_Handle*> OwnersOut() const {
    std::vector<Charecter_Handle*> out;
    for (auto* pool : {&spawner->CharecterClone, &spawner->CharecterVIpClone})
      for (GameObject* o : *pool)
        if (o->activeSelf()) out.push_back(o->GetComponent<Charecter_Handle>());
    return out;
  }
  /// Runs until `pred` holds, at most `seconds`; true when it did.
  template <class Pred>
  bool RunUntil(Pred pred, double seconds) {
    const auto limit = static_cast<std::int64_t>(seconds * 60);
    for (std::int64_t t = 0; t < limit; ++t) {
      if (pred()) return true;
      core.scene.Tick();
    }
    return pred();
  }

  ~CustomerRun() { CustomerHooks::Reset(); }

  CoreRun core;
  SpwnePuppy* spawner = nullptr;
  Dog_Manager* reception = nullptr;
  std::vector<Bad_Area_Call*> points;
  std::vector<DogBad_Data*> beds;
  GameObject* player = nullptr;
  Player_Movment* mover = nullptr;
  PlayerData* stack = nullptr;
  Joystick* joy = nullptr;
};

}  // namespace customers_test
