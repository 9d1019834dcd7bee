// The hired assistants on the real shop's floor, built by AiStaff beside the shop the builder makes:
// six beds bought, the food counter bought (its counter assistant refills it), a pet carrier and a
// feeder hired and nobody else. Over a few minutes they alone keep pets flowing from the reception
// to the beds and on to their owners, and neither stands still with work in its list.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/AiHire.h"
#include "game/assistants/AiPlayerHandle.h"
#include "game/assistants/AiStaff.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/customers/DogBad_Data.h"
#include "game/objects/Counter_Object.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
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
      staff = AiStaff::Build(scene, &shop->record, points);
    }
    scene.Pause(false);
  }
  ~StaffedShop() { scene.Quit(); }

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
  EXPECT_GE(laid, 20) << "pets laid by the carrier";
  EXPECT_GE(served, 20) << "pets fed by the feeder";
  EXPECT_LT(worst, 15 * 60) << "an assistant stood still with work for " << worst / 60.0 << " s";
}

}  // namespace
