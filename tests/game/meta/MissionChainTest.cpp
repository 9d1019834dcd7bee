// The shipped mission list played through on the real shop: every mission can still be done when
// it comes up, whether the player bought nothing yet or everything there is. Reports reach the
// panel the way the stations send them: a bed, table or tub bought through its own completion step,
// levels and hires bought on the upgrade panel, served pets and collected notes through the calls
// pets and money piles make.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "game/core/GameCalls.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/DogBad_Data.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/UiManager.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Counter_Object.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"

namespace {

/// What one collected note of a money pile is worth here; coin missions count note by note.
constexpr int kNoteCoins = 10;
constexpr double kPopupWaitSeconds = 30;

class ChainRun {
 public:
  ChainRun() : scene(5) {
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    shop = &ShopBuilder::Build(scene, ShopLayout::Load());
    shop->record.IS_Demo = true;  // a later start: no tutorial holding the stations
    scene.Tick();
    missions = Target_UI::Instance;
  }
  ~ChainRun() { scene.Quit(); }

  TempDir dir;
  Scene scene;
  Shop* shop = nullptr;
  Target_UI* missions = nullptr;

  void Rich() {
    if (shop->record.Money < 1'000'000) shop->manager->MoneyAdd(1'000'000);
  }

  // One purchase that reports `kind`, the way the player would make it; false when nothing of the
  // kind is left in the shop.
  bool BuyBed() {
    for (ShopBed& b : shop->beds) {
      if (!b.bed || PlayerPrefs::GetInt(PrefKeys::First_BuyBad(b.map, b.id)) != 0) continue;
      b.bed->Bad_Prize = 0;
      b.bed->Buy_Complited();
      return true;
    }
    return false;
  }
  bool BuyTable() {
    for (ShopCounter& c : shop->counters) {
      if (!c.counter || PlayerPrefs::GetInt(PrefKeys::Opne_counter(c.map, c.id)) != 0) continue;
      c.counter->Prize = 0;
      c.counter->Buy_Complited();
      return true;
    }
    return false;
  }
  bool BuyTub() {
    for (Shop::Tub& t : shop->tubs) {
      if (!t.tub || PlayerPrefs::GetInt(PrefKeys::Bath_tubeBuy(t.id)) != 0) continue;
      t.tub->Prize = 0;
      t.tub->Buy_Complited();
      return true;
    }
    return false;
  }
  /// A level of one of the upgrade rows, on the first map and then the second.
  bool BuyLevel(int kind) {
    UiManager& ui = *shop->panels;
    for (int map : {1, 2}) {
      const bool perMap = kind == TargetKind::AssistantSpeed || kind == TargetKind::AssistantCapacity;
      if (map == 2 && !perMap) break;
      ui.Current_Map = map;
      Rich();
      const int rich = shop->record.Money;
      switch (kind) {
        case TargetKind::PlayerSpeed:
          ui.PuppySpeedInc_Click();
          break;
        case TargetKind::PlayerCapacity:
          ui.IncSteckCapecityInc_Click();
          break;
        case TargetKind::AssistantSpeed:
          ui.AssistantSpeedInc_Click();
          break;
        case TargetKind::AssistantCapacity:
          ui.AssistantIncStackCapecityInc_Click();
          break;
        default:
          return false;
      }
      if (shop->record.Money < rich) return true;  // a level was bought
    }
    return false;
  }
  /// A hire on the first map, whose hires are the ones the missions count.
  bool Hire() {
    UiManager& ui = *shop->panels;
    ui.Current_Map = 1;
    const std::function<void()> clicks[] = {
        [&] { ui.Hire_Assisten_Click(); }, [&] { ui.Hire_Assisten2_Click(); },
        [&] { ui.Hire_Assisten3_Click(); }, [&] { ui.Hire_Assisten4_Click(); }};
    for (const auto& click : clicks) {
      Rich();
      const int rich = shop->record.Money;
      click();
      if (shop->record.Money < rich) return true;
    }
    return false;
  }

  /// One thing a player does that reports `kind`; false when the shop has nothing of it left.
  bool Act(int kind) {
    switch (kind) {
      case TargetKind::PetServed:
        GameCalls::ReportMission(kind);  // a pet received its item: pets keep coming
        return true;
      case TargetKind::CoinsEarned:
        GameCalls::AddMissionCoins(kNoteCoins);  // a note of a money pile collected
        GameCalls::ReportMission(kind);
        return true;
      case TargetKind::BedBought:
        return BuyBed();
      case TargetKind::TableBought:
        return BuyTable();
      case TargetKind::TubBought:
        return BuyTub();
      case TargetKind::AreaOpened:
        return BuyBed();  // an area opens once its beds are bought
      case TargetKind::AssistantHired:
        return Hire();
      default:
        return BuyLevel(kind);
    }
  }

  /// Everything the shop sells, bought before the missions are on (those reports are lost).
  void BuyEverything() {
    while (BuyBed() || BuyTable() || BuyTub()) {
    }
    for (int kind : {TargetKind::PlayerSpeed, TargetKind::PlayerCapacity, TargetKind::AssistantSpeed,
                     TargetKind::AssistantCapacity})
      while (BuyLevel(kind)) scene.Tick();
    UiManager& ui = *shop->panels;
    for (int map : {1, 2}) {
      ui.Current_Map = map;
      for (auto click : {&UiManager::Hire_Assisten_Click, &UiManager::Hire_Assisten2_Click,
                         &UiManager::Hire_Assisten3_Click, &UiManager::Hire_Assisten4_Click}) {
        Rich();
        (ui.*click)();
      }
    }
    RunUntil([] { return false; }, 10);  // hire cuts and panels close
  }

  /// The free-hire offer that the fourth bed brings up covers the game until the player closes it.
  void CloseOffers() {
    GameObject* offer = shop->manager->Free_Hire;
    if (!offer || !offer->activeInHierarchy()) return;
    if (auto* panel = offer->GetComponent<Free_Assisten_Hire>()) panel->Close_Ui();
  }

  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      CloseOffers();
      scene.RunFor(0.1);
    }
    return done();
  }

  /// Plays the list from its current mission to the end; returns the indices that came up.
  std::set<int> PlayToTheEnd() {
    std::set<int> seen;
    Target_UI& t = *missions;
    for (int guard = 0; guard < 200 && t.Current(); ++guard) {
      const int index = t.CurrentTargetNo;
      const TargetData mission = *t.Current();
      seen.insert(index);
      const std::string what = "mission " + std::to_string(index) + " \"" + mission.TargetStringList + "\"";
      for (int step = 0; t.Is_NotComplited && t.CurrentTargetNo == index; ++step) {
        if (step > 100'000 || !Act(mission.Item_ID)) {
          ADD_FAILURE() << what << " can never be done: the shop has nothing left that reports kind "
                        << mission.Item_ID << " (progress " << t.Complited_TargetNo << "/"
                        << mission.TargetCount << ")";
          return seen;
        }
      }
      if (!RunUntil([&] { return t.AchivementOpen(); }, kPopupWaitSeconds)) {
        ADD_FAILURE() << what << ": no completion popup";
        return seen;
      }
      t.OK_Achivment();
      if (!t.Current()) break;
      if (!RunUntil([&] { return t.TargetPopupOpen(); }, kPopupWaitSeconds)) {
        ADD_FAILURE() << what << ": the next mission's popup never came";
        return seen;
      }
      t.CloseTarget();
    }
    return seen;
  }
};

std::set<int> AllIndices(const Target_UI& t) {
  std::set<int> out;
  for (int i = 0; i < static_cast<int>(t.Target_Data.size()); ++i) out.insert(i);
  return out;
}

TEST(MissionChain, FreshShopPlaysEveryMissionToTheEnd) {
  LogCapture quiet(LogLevel::Error);
  ChainRun run;
  ASSERT_NE(run.missions, nullptr);
  Target_UI& t = *run.missions;
  ASSERT_GE(t.Target_Data.size(), 15u);  // the skip places 5, 9 and 14 are in the list
  t.OpenMain();
  const std::set<int> seen = run.PlayToTheEnd();
  EXPECT_EQ(seen, AllIndices(t));
  EXPECT_EQ(t.Current(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo), static_cast<int>(t.Target_Data.size()));
  EXPECT_FALSE(t.Main_Popup->activeSelf());
}

TEST(MissionChain, ShopWithEverythingBoughtStillReachesTheEnd) {
  LogCapture quiet(LogLevel::Error);
  ChainRun run;
  ASSERT_NE(run.missions, nullptr);
  Target_UI& t = *run.missions;
  run.BuyEverything();
  // Nothing is left to buy: every station kind and every level is out.
  for (int kind : {TargetKind::BedBought, TargetKind::TableBought, TargetKind::TubBought,
                   TargetKind::AssistantHired, TargetKind::PlayerSpeed, TargetKind::PlayerCapacity,
                   TargetKind::AssistantSpeed, TargetKind::AssistantCapacity})
    EXPECT_FALSE(run.Act(kind)) << "kind " << kind << " still has something to buy";
  ASSERT_EQ(t.CurrentTargetNo, 0);
  t.OpenMain();
  const std::set<int> seen = run.PlayToTheEnd();
  // Hiring, a second table and the bath tub were done already: those three are passed over.
  std::set<int> expected = AllIndices(t);
  for (int skipped : {5, 9, 14}) expected.erase(skipped);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(t.Current(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo), static_cast<int>(t.Target_Data.size()));
}

}  // namespace
