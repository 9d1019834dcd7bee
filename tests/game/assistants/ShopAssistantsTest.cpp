// The hired assistants on the real shop's floor, built by AiStaff beside the shop the builder makes:
// six beds bought, the food counter bought (its counter assistant refills it), a pet carrier and a
// feeder hired and nobody else. Over a few minutes they alone keep pets flowing from the reception
// to the beds and on to their owners, three pets a trip, and neither stands still with work in its
// list. A feeder hired without a carrier serves every asking pet while empty beds wait; the game's
// own shop gives the carriers of both maps the pets a trip its layout names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/AiHire.h"
#include "game/assistants/AiPlayerHandle.h"
#include "game/assistants/AiStaff.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/core/ShopData.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/SpwnePuppy.h"
#include "game/objects/Counter_Object.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "scene/ShopLayout.h"
#include "tests/engine/store/TempDir.h"

namespace {

constexpr int kBeds = 6;
constexpr double kMinutes = 4;

struct StaffedShop {
  StaffedShop() : scene(13) {
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    GameData record = GameDataDefaults::BuiltIn();
    record.isGameInstallFirstTime = false;
    record.IS_Demo = true;
    record.OpneTable = 1;
    record.DogBadopen = kBeds;
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid, record.ToJson());
    for (int id = 1; id <= kBeds; ++id) {
      PlayerPrefs::SetInt(PrefKeys::First(1, id), PrefKeys::kDone);
      PlayerPrefs::SetInt(PrefKeys::BadPrize(1, id), 0);
      PlayerPrefs::SetInt(PrefKeys::First_BuyBad(1, id), PrefKeys::kDone);
    }
    PlayerPrefs::SetInt(PrefKeys::BuyFirst(1, 1), PrefKeys::kDone);
    PlayerPrefs::SetInt(PrefKeys::AssitancePrize(1, 1), 0);
    PlayerPrefs::SetInt(PrefKeys::Opne_counter(1, 1), PrefKeys::kDone);
    {
      auto batch = scene.Batch();
      shop = &ShopBuilder::Build(scene);
      AiStaffPoints points;
      points.map = 1;
      points.takePoints = {shop->receptionStandPoint};
      for (const ShopCounter& c : shop->counters) {
        const int id = c.kind == "Food" ? 0 : c.kind == "Water" ? 1 : 2;
        if (c.map == 1) points.tablePoints[static_cast<std::size_t>(id)] = c.standPoint;
      }
      points.posts = {{40, 0, -120}, {60, 0, -120}, {80, 0, -120}, {100, 0, -120}};
      points.petsPerTrip = shop->layout.assistantPetsPerTrip;
      staff = AiStaff::Build(scene, &shop->record, points);
    }
    scene.Pause(false);
  }
  ~StaffedShop() { scene.Quit(); }

  /// A pooled pet laid on bed `id` as a carrier leaves it; a second later it asks for its item.
  void LayPet(int id) {
    ShopBed* b = shop->Bed(1, id);
    GameObject* pet = nullptr;
    for (GameObject* o : shop->spawner->Puppy_Clone)
      if (!o->activeSelf()) {
        pet = o;
        break;
      }
    ASSERT_NE(pet, nullptr);
    pet->SetActive(true);
    Dog_Handle& dog = *pet->GetComponent<Dog_Handle>();
    if (dog.Agent) dog.Agent->SetEnabled(false);
    dog.Map_No = 1;
    dog.Dogstats = Dog_Stap::First;
    const Vector3 at = b->root->transform().Position();
    pet->transform().SetPosition({at.x, 2, at.z});
    b->bed->current_state = CurrentState::Full;
    b->bed->My_Dog = pet;
    dog.DogBad = b->root;
    dog.Target = &b->root->transform();
    if (AiPlayerHandle::Instance) AiPlayerHandle::Instance->Forget_Bad(*b->root, 1);
    dog.StartRoutine(dog.DogNeedItem());
  }

  AI_Player& Worker(int slot) {
    return *staff[static_cast<std::size_t>(slot - 1)]->GetComponent<AI_Player>();
  }

  TempDir dir;
  Scene scene;
  Shop* shop = nullptr;
  std::array<GameObject*, 4> staff{};
};

TEST(ShopAssistants, ACarrierAndAFeederRunTheShopAlone) {
  Log::SetLevel(LogLevel::Warning);
  StaffedShop run;
  // The posts are on the floor.
  NavWorld& nav = run.scene.System<NavWorld>();
  for (int slot = 1; slot <= 4; ++slot) {
    const Vector3 post = run.Worker(slot).First_Point->Position();
    const auto onMesh = nav.SampleNearest(post);
    ASSERT_TRUE(onMesh.has_value());
    EXPECT_LT(Vector3::Distance({onMesh->x, 0, onMesh->z}, {post.x, 0, post.z}), 1.0f) << "post " << slot;
  }
  for (int slot = 1; slot <= 2; ++slot) {
    *AiHire::Flag(run.shop->record, 1, slot) = true;
    AiHire::Show_Slot(run.shop->record, 1, slot, run.staff[static_cast<std::size_t>(slot - 1)]);
  }
  EXPECT_FALSE(run.staff[2]->activeSelf());

  AI_Player& carrier = run.Worker(1);
  AI_Player& feeder = run.Worker(2);
  ASSERT_EQ(carrier.getType, ItemGetType::Dog);
  ASSERT_EQ(feeder.getType, ItemGetType::Food);
  std::map<DogBad_Data*, CurrentState> was;
  int laid = 0;
  int served = 0;
  struct Seen {
    Vector3 at;
    std::size_t carried = 0;
    std::vector<GameObject*> list;
    int since = 0;
  };
  std::map<AI_Player*, Seen> seen;
  int worst = 0;
  std::size_t mostPets = 0;
  const auto ticks = static_cast<std::int64_t>(kMinutes * 60 * 60);
  for (std::int64_t t = 0; t < ticks; ++t) {
    run.scene.Tick();
    for (ShopBed& b : run.shop->beds) {
      const CurrentState now = b.bed->current_state;
      const CurrentState before = was.count(b.bed) ? was[b.bed] : CurrentState::Empty;
      if (before == CurrentState::Empty && now == CurrentState::Full) ++laid;
      if (before == CurrentState::Food && now == CurrentState::AfterFood) ++served;
      was[b.bed] = now;
    }
    mostPets = std::max(mostPets, carrier.Dog_List.size());
    for (AI_Player* ai : {&carrier, &feeder}) {
      Seen& s = seen[ai];
      const std::size_t carried = ai->ItemList.size() + ai->Dog_List.size();
      if (Vector3::Distance(s.at, ai->transform().Position()) > 0.5f || carried != s.carried ||
          ai->Own_List() != s.list || ai->Own_List().empty()) {
        s = {ai->transform().Position(), carried, ai->Own_List(), 0};
      } else {
        worst = std::max(worst, ++s.since);
      }
    }
  }
  Log::SetLevel(LogLevel::Info);
  EXPECT_EQ(carrier.DogCapacity + static_cast<int>(carrier.Dog_List.size()), 3);
  EXPECT_EQ(mostPets, 3u) << "the carrier fetches three pets a trip";
  EXPECT_GE(laid, 20) << "pets laid by the carrier";
  EXPECT_GE(served, 20) << "pets fed by the feeder";
  EXPECT_LT(worst, 15 * 60) << "an assistant stood still with work for " << worst / 60.0 << " s";
}

TEST(ShopAssistants, AFeederWithoutACarrierServesEveryAskingPetWhileEmptyBedsWait) {
  Log::SetLevel(LogLevel::Warning);
  StaffedShop run;
  *AiHire::Flag(run.shop->record, 1, 2) = true;
  AiHire::Show_Slot(run.shop->record, 1, 2, run.staff[1]);
  run.scene.RunFor(8);
  AI_Player& feeder = run.Worker(2);
  ASSERT_TRUE(feeder.registered());
  // Four pets ask at once: one more than a feeder is handed at a time, so the fourth waits for a
  // pass of the dispatcher while beds 5 and 6 wait for a carrier nobody hired.
  for (int id = 1; id <= 4; ++id) run.LayPet(id);
  std::map<DogBad_Data*, CurrentState> was;
  int served = 0;
  for (std::int64_t t = 0; t < 3 * 60 * 60 && served < 4; ++t) {
    run.scene.Tick();
    for (int id = 1; id <= 4; ++id) {
      DogBad_Data* bed = run.shop->Bed(1, id)->bed;
      if (was[bed] == CurrentState::Food && bed->current_state == CurrentState::AfterFood) ++served;
      was[bed] = bed->current_state;
    }
  }
  Log::SetLevel(LogLevel::Info);
  EXPECT_EQ(served, 4) << "pets the feeder served in three minutes";
  const std::vector<GameObject*>& waiting = AiPlayerHandle::Instance->Ai_Empty_Bad;
  for (int id : {5, 6})
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), run.shop->Bed(1, id)->root), waiting.end())
        << "bed " << id << " still waits for a carrier";
}

TEST(ShopAssistants, TheGamesCarriersOnBothMapsFetchThePetsATripOfTheLayout) {
  struct Case {
    const char* name;
    const char* section;  // the "assistants" section, or nullptr for none
    /// The count read, or 0 when the file is refused.
    int pets;
  };
  // A count the reception cannot fill (or no count at all) is a broken file, not a quiet 3.
  const Case cases[] = {
      {"the shipped value", R"({"petsPerTrip": 3})", 3},
      {"another value", R"({"petsPerTrip": 2})", 2},
      {"missing section", nullptr, 0},
      {"missing value", R"({"about": "x"})", 0},
      {"zero", R"({"petsPerTrip": 0})", 0},
      {"negative", R"({"petsPerTrip": -2})", 0},
      {"too many for a reception", R"({"petsPerTrip": 11})", 0},
      {"a fraction", R"({"petsPerTrip": 2.5})", 0},
      {"text", R"({"petsPerTrip": "three"})", 0},
      {"not an object", R"([3])", 0},
  };
  std::ifstream in(ShopLayout::DefaultPath());
  ASSERT_TRUE(in.good());
  const nlohmann::json shipped = nlohmann::json::parse(in);
  ASSERT_EQ(shipped.at("assistants").at("petsPerTrip"), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json text = shipped;
    if (c.section)
      text["assistants"] = nlohmann::json::parse(c.section);
    else
      text.erase("assistants");
    if (c.pets > 0) {
      EXPECT_EQ(ShopLayout::Parse(text.dump(), "shop.json").assistantPetsPerTrip, c.pets);
      continue;
    }
    try {
      ShopLayout::Parse(text.dump(), "shop.json");
      ADD_FAILURE() << "read as if it were fine";
    } catch (const ShopDataError& e) {
      const std::string line = e.what();
      EXPECT_EQ(line.rfind("shop.json: assistants", 0), 0u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }

  // The shop the game builds hands the value to the carrier of each map, and only to it.
  nlohmann::json text = shipped;
  text["assistants"]["petsPerTrip"] = 2;
  Scene scene(3);
  scene.MakeCurrent();
  TempDir dir;
  scene.System<StoreSystem>().Open(dir.path());
  ShopBuilder::Options options;
  options.assistants = true;
  Shop& shop = ShopBuilder::Build(scene, ShopLayout::Parse(text.dump()), options);
  for (const std::vector<GameObject*>* staff : {&shop.assistants, &shop.assistantsMap2}) {
    ASSERT_EQ(staff->size(), 4u);
    for (GameObject* a : *staff) {
      const AI_Player& ai = *a->GetComponent<AI_Player>();
      if (ai.getType == ItemGetType::Dog) {
        EXPECT_EQ(ai.DogCapacity, 2) << a->name();
      }
    }
    EXPECT_EQ((*staff)[0]->GetComponent<AI_Player>()->getType, ItemGetType::Dog);
  }
  scene.Quit();
}

}  // namespace
