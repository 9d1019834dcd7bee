// The customer loop on the real shop's floor: every first-map bed bought, all three counters open,
// every reception point in use, the cashier hired, and a hand that takes each waiting pet to a free
// bed and serves each pet that asks. Over several minutes pets keep flowing and no owner or pet is
// stranded on the way in, at a bed, in the checkout's queue or on the way out.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/expansion/UiManager.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"

namespace {

constexpr double kMinutes = 6;
/// Longer than any walk across the first map and back, with the fetch in between.
constexpr double kOwnerLimitSeconds = 90;

struct BusyRealShop {
  BusyRealShop() : scene(11) {
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    GameData record = GameDataDefaults::BuiltIn();
    record.isGameInstallFirstTime = false;
    record.IS_Demo = true;
    record.OpneTable = 3;
    record.DogBadopen = 18;
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid, record.ToJson());
    for (int id = 1; id <= 18; ++id) {
      PlayerPrefs::SetInt(PrefKeys::First(1, id), PrefKeys::kDone);
      PlayerPrefs::SetInt(PrefKeys::BadPrize(1, id), 0);
      PlayerPrefs::SetInt(PrefKeys::First_BuyBad(1, id), PrefKeys::kDone);
    }
    shop = &ShopBuilder::Build(scene);
    // Owners the checkout draws in wait there until someone serves; the cashier does.
    if (shop->panels && shop->panels->Casher_Player) shop->panels->Casher_Player->SetActive(true);
    scene.Pause(false);
  }
  ~BusyRealShop() { scene.Quit(); }

  /// Lays waiting pets on free beds and serves pets that ask, as a quick player would.
  void Hand() {
    bool took = false;
    for (Transform* t : shop->reception->Dog_Point) {
      auto* point = t->gameObject().GetComponent<Bad_Area_Call>();
      if (point->currentstats != Current_Stats::Full || !point->Dog) continue;
      DogBad_Data* bed = FreeBed();
      if (!bed) break;
      GameObject* pet = point->Dog;
      point->Give_Dog();
      took = true;
      auto* dog = pet->GetComponent<Dog_Handle>();
      bed->current_state = CurrentState::Full;
      bed->My_Dog = pet;
      dog->Target = &bed->transform();
      dog->DogBad = &bed->gameObject();
      pet->transform().SetPosition(bed->transform().Position() + Vector3{0, 2, 0});
      bed->StartRoutine(dog->DogNeedItem());
      ++laid;
    }
    if (took) shop->reception->StartRoutine(shop->reception->Call_Dog());
    for (ShopBed& b : shop->beds)
      if (b.map == 1 && b.bed->current_state == CurrentState::Food) b.bed->After_FoodGet();
  }

  DogBad_Data* FreeBed() {
    for (ShopBed& b : shop->beds)
      if (b.map == 1 && b.bed->Is_Buy && b.bed->current_state == CurrentState::Empty &&
          b.root->activeInHierarchy())
        return b.bed;
    return nullptr;
  }

  TempDir dir;
  Scene scene;
  Shop* shop = nullptr;
  int laid = 0;
};

TEST(ShopCustomers, PetsKeepFlowingAndNoOwnerIsStranded) {
  Log::SetLevel(LogLevel::Warning);
  BusyRealShop run;
  std::map<const Charecter_Handle*, std::int64_t> sentAt;
  std::int64_t longest = 0;
  int served = 0;
  const auto ticks = static_cast<std::int64_t>(kMinutes * 60 * 60);
  for (std::int64_t t = 0; t < ticks; ++t) {
    run.scene.Tick();
    run.Hand();
    for (auto* pool : {&run.shop->spawner->CharecterClone, &run.shop->spawner->CharecterVIpClone})
      for (GameObject* o : *pool) {
        auto* owner = o->GetComponent<Charecter_Handle>();
        if (o->activeSelf()) {
          auto [it, fresh] = sentAt.try_emplace(owner, t);
          longest = std::max(longest, t - it->second);
        } else if (sentAt.erase(owner)) {
          ++served;
        }
      }
  }
  Log::SetLevel(LogLevel::Info);
  EXPECT_LT(static_cast<double>(longest) / 60.0, kOwnerLimitSeconds) << "an owner was out that long";
  EXPECT_GT(served, 60) << "pets laid: " << run.laid;
  EXPECT_GT(run.shop->checkout->CashCount, 0) << "owners the checkout drew in paid at the till";

  // Every pet still out is somewhere it belongs.
  for (auto* pool : {&run.shop->spawner->Puppy_Clone, &run.shop->spawner->PuppyVIP_Clone})
    for (GameObject* o : *pool) {
      if (!o->activeSelf()) continue;
      auto* pet = o->GetComponent<Dog_Handle>();
      const bool arriving = pet->Dogstats == Dog_Stap::First && pet->Bad_AreaCall &&
                            (pet->Is_DogMove || pet->Bad_AreaCall->Dog == o);
      const DogBad_Data* bed = pet->Bed();
      const bool onBed = bed && bed->My_Dog == o && bed->current_state != CurrentState::Empty;
      const bool leaving = pet->Dogstats == Dog_Stap::Parent;
      EXPECT_TRUE(arriving || onBed || leaving) << o->name() << " step " << static_cast<int>(pet->Dogstats);
    }
}

}  // namespace
