// Tubs: bought note by note (tiers, the short rest, stored after every note and restored on
// restart, completion once), then their own pets bathing in a loop (walk in, jump in, 3 s bath,
// jump out, a pile left, walk off, the next one 5 s later) and the grooming tub's trimmer.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/TubPuppy.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

const Vector3 kTubAt{100, 0, 0};
const Vector3 kTubPoint{100, 0, 30};
const Vector3 kTubSpawn{100, 0, 110};

/// A tub at kTubAt: its trigger on a child (the player finds the tub on the trigger's parent), a
/// point in front of it, a spawn point further out, and `pets` pet looks.
Bath_Tube& AddTub(CustomerRun& run, int id, int scenePrice, bool grooming = false, int pets = 2) {
  Scene& s = run.core.scene;
  auto batch = s.Batch();
  GameObject& root = s.CreateObject("Tub" + std::to_string(id));
  root.transform().SetPosition(kTubAt);
  Bath_Tube& tub = root.AddComponent<Bath_Tube>();
  tub.Id = id;
  tub.Prize = scenePrice;
  tub.IS_Hair_Cut = grooming;
  GameObject& zone = s.CreateObject("Zone", &root.transform());
  zone.SetTag("Bath_Tub");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({30, 20, 30});
  tub.Tub_point = &s.CreateObject("Tub_point").transform();
  tub.Tub_point->SetPosition(kTubPoint);
  tub.Spwne_point.push_back(&s.CreateObject("Spwne_point").transform());
  tub.Spwne_point[0]->SetPosition(kTubSpawn);
  tub.Bath_tub = &s.CreateObject("Bath_tub", &root.transform());
  tub.Prize_Object = &s.CreateObject("Prize_Object", &root.transform());
  tub.Prize_text = &s.CreateObject("Prize_text", &root.transform()).AddComponent<Text>();
  tub.Particle = &s.CreateObject("Particle", &root.transform()).AddComponent<ParticleBurst>();
  tub.Particle->lifetime = 60;  // a burst that lasts until it is stopped shows when the bath runs
  tub.Open_Particle = &s.CreateObject("Open_Particle", &root.transform()).AddComponent<ParticleBurst>();
  if (grooming) {
    tub.Trimmer = &s.CreateObject("Trimmer", &root.transform());
    tub.Trimmer->SetActive(false);
  }
  for (int i = 0; i < pets; ++i)
    tub.VipPet.push_back([&s]() -> GameObject& {
      GameObject& o = s.CreateObject("TubPet");
      o.AddComponent<NavAgent>();
      o.AddComponent<Animator>("Idel");
      GameObject& notice = s.CreateObject("Notice", &o.transform());
      notice.SetActive(false);
      TubPuppy& pet = o.AddComponent<TubPuppy>();
      pet.Notice = &notice;
      pet.GemsParticl = &s.CreateObject("Gems", &o.transform()).AddComponent<ParticleBurst>();
      return o;
    });
  return tub;
}

/// Counts payment notes leaving the pool.
int SendAndCount(CustomerRun& run, double seconds) {
  const auto& pool = run.core.gm->Money_List;
  std::vector<bool> was(pool.size(), false);
  int sent = 0;
  for (int t = 0; t < static_cast<int>(seconds * 60); ++t) {
    run.core.scene.Tick();
    for (std::size_t i = 0; i < pool.size(); ++i) {
      if (pool[i]->activeSelf() && !was[i]) ++sent;
      was[i] = pool[i]->activeSelf();
    }
  }
  return sent;
}

int PilesOut(CustomerRun& run) {
  int n = 0;
  for (Transform* p : run.core.gm->Ch_money_List) n += p->gameObject().activeSelf() ? 1 : 0;
  return n;
}

struct TubTier {
  int price;
  int notes;
  int noteValue;
  int left;
};

class TubTierTest : public ::testing::TestWithParam<TubTier> {};

TEST_P(TubTierTest, APassSendsTheTiersNotes) {
  const TubTier c = GetParam();
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  Bath_Tube& tub = AddTub(run, 3, c.price);
  run.core.scene.Tick();
  run.core.data.Money = 5000;
  run.Put(kTubAt);
  EXPECT_EQ(SendAndCount(run, 0.1 * c.notes + 3), c.notes);
  EXPECT_EQ(tub.price, c.noteValue);
  EXPECT_EQ(tub.Prize, c.left);
  EXPECT_EQ(run.core.data.Money, 5000 - (c.price - c.left));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Bath_tube(3)), c.left);
  EXPECT_EQ(tub.Prize_text->text(), "$" + std::to_string(c.left));
  EXPECT_EQ(tub.IS_Buy, c.left == 0);
}

INSTANTIATE_TEST_SUITE_P(Tiers, TubTierTest,
                         ::testing::Values(TubTier{100, 20, 5, 0},    // notes of 5
                                           TubTier{500, 20, 25, 0},   // 20 notes of 25
                                           TubTier{600, 12, 50, 0},   // 12 notes of 50
                                           TubTier{7, 1, 5, 2},       // one of 5, a short rest stays
                                           TubTier{4, 1, 4, 0},       // the rest in one note
                                           TubTier{130, 5, 25, 5}));  // 5 of 25, then 5 to go

TEST(TubPurchase, BoughtNoteByNoteToExactlyZeroAndRestoredOnRestart) {
  TempDir dir;
  std::vector<int> missions;
  {
    CustomerRun run(dir.path());
    run.Start({.beds = 0, .reception = false});
    run.core.gm->Hooks.Set_Target_Data = [&](int kind) { missions.push_back(kind); };
    Bath_Tube& tub = AddTub(run, 1, 104);
    run.core.scene.Tick();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::First_BathTube(1)), PrefKeys::kDone);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Bath_tube(1)), 104);
    EXPECT_TRUE(tub.Prize_Object->activeSelf());
    EXPECT_FALSE(tub.Bath_tub->activeSelf());

    // A purse of 30 pays six notes of the pass; the count is not cut to the purse.
    run.core.data.Money = 30;
    run.Put(kTubAt);
    run.core.scene.RunFor(4);
    EXPECT_EQ(tub.Prize, 74);
    EXPECT_EQ(run.core.data.Money, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Bath_tube(1)), 74);
    // Walk off (gate stays open) and come back with money: 74 = 14 notes of 5, then one of 4.
    run.Put(kAside);
    run.core.scene.RunFor(0.5);
    run.core.data.Money = 1000;
    LogCapture log;
    for (int pass = 0; pass < 2; ++pass) {
      run.Put(kAside);
      run.core.scene.RunFor(0.2);
      run.Put(kTubAt);
      run.core.scene.RunFor(3);
    }
    EXPECT_EQ(tub.Prize, 0);
    EXPECT_EQ(run.core.data.Money, 1000 - 74);
    EXPECT_TRUE(tub.IS_Buy);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Bath_tubeBuy(1)), PrefKeys::kDone);
    EXPECT_EQ(missions, std::vector<int>{9});
    EXPECT_TRUE(log.Contains("购买成功：Tub1"));
    EXPECT_FALSE(tub.Prize_Object->activeSelf());
    EXPECT_TRUE(tub.Bath_tub->activeSelf());
    EXPECT_EQ(tub.VipPetClone.size(), 2u);
    // Standing on a bought tub takes nothing more.
    run.Put(kAside);
    run.core.scene.RunFor(0.2);
    run.Put(kTubAt);
    run.core.scene.RunFor(2);
    EXPECT_EQ(run.core.data.Money, 1000 - 74);
  }
  missions.clear();
  {
    CustomerRun run(dir.path());
    run.Start({.beds = 0, .reception = false});
    run.core.gm->Hooks.Set_Target_Data = [&](int kind) { missions.push_back(kind); };
    Bath_Tube& tub = AddTub(run, 1, 104);
    run.core.scene.Tick();
    EXPECT_EQ(tub.Prize, 0);
    EXPECT_TRUE(tub.IS_Buy);
    EXPECT_TRUE(tub.Bath_tub->activeSelf());
    EXPECT_EQ(tub.VipPetClone.size(), 2u);
    for (GameObject* pet : tub.VipPetClone) EXPECT_FALSE(pet->activeSelf());
    // The first pet comes 5 s after the start, not before.
    run.core.scene.RunFor(4.8);
    for (GameObject* pet : tub.VipPetClone) EXPECT_FALSE(pet->activeSelf());
    run.core.scene.RunFor(0.4);
    int out = 0;
    for (GameObject* pet : tub.VipPetClone) out += pet->activeSelf() ? 1 : 0;
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(missions.empty()) << "the completion steps ran once, before the restart";
  }
}

TEST(TubPurchase, AStoredPriceThatIsNotANumberOfCoinsIsReadSafely) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  PlayerPrefs::SetInt(PrefKeys::First_BathTube(2), PrefKeys::kDone);
  PlayerPrefs::SetString(PrefKeys::Bath_tube(2), "garbage");
  LogCapture log;
  Bath_Tube& tub = AddTub(run, 2, 300);
  run.core.scene.Tick();
  // A key of the wrong kind reads as absent: the scene price stands.
  EXPECT_EQ(tub.Prize, 300);
  EXPECT_FALSE(tub.IS_Buy);
}

/// Follows one tub's pets: the order of their work, the piles they leave.
struct Cycle {
  int calls = 0;   // pets shown
  int baths = 0;   // pets seen in the tub
  int piles = 0;   // piles that appeared
  int maxOut = 0;  // pets out at once
  bool wrongOrder = false;
};

Cycle Watch(CustomerRun& run, Bath_Tube& tub, double seconds,
            const std::function<void(TubPuppy&)>& inBath = {}) {
  Cycle c;
  std::vector<puppyWork> last(tub.VipPetClone.size(), puppyWork::none);
  int piles = PilesOut(run);
  for (int t = 0; t < static_cast<int>(seconds * 60); ++t) {
    run.core.scene.Tick();
    int out = 0;
    for (std::size_t i = 0; i < tub.VipPetClone.size(); ++i) {
      auto* pet = tub.VipPetClone[i]->GetComponent<TubPuppy>();
      out += tub.VipPetClone[i]->activeSelf() ? 1 : 0;
      const puppyWork now = pet->Puppy_Work;
      if (now != last[i]) {
        const auto step = [](puppyWork w) { return static_cast<int>(w); };
        if (step(now) != (step(last[i]) + 1) % 4) c.wrongOrder = true;
        if (now == puppyWork::GoBath) ++c.calls;
        if (now == puppyWork::Bath) ++c.baths;
        last[i] = now;
      }
      if (now == puppyWork::Bath && inBath) inBath(*pet);
    }
    c.maxOut = std::max(c.maxOut, out);
    const int p = PilesOut(run);
    if (p > piles) c.piles += p - piles;
    piles = p;
  }
  return c;
}

TEST(TubPets, ABoughtTubsPetsBatheOneAtATimeAndLeaveAPileEachRound) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  run.core.data.ExtraMony = 4;
  Bath_Tube& tub = AddTub(run, 5, 0);
  run.core.scene.Tick();
  ASSERT_TRUE(tub.IS_Buy);
  ASSERT_EQ(tub.VipPetClone.size(), 2u);
  for (GameObject* pet : tub.VipPetClone) {
    EXPECT_EQ(pet->transform().Position(), Bath_Tube::ParkPosition());
    EXPECT_EQ(pet->GetComponent<TubPuppy>()->Main_parent, &tub);
  }

  bool sunk = true;
  // Frames in the tub without the bath running: only the one in which the pet sets off again.
  int dry = 0;
  const Cycle c = Watch(run, tub, 70, [&](TubPuppy& pet) {
    // Once it has landed in the tub: 10 below it, the bath running, the notice gone.
    if (pet.transform().Position().y < -9.9f) {
      sunk &= Vector3::Distance(pet.transform().Position(), kTubAt - Vector3{0, 10, 0}) < 0.01f;
      dry += tub.Particle->isPlaying() && !pet.Notice->activeSelf() ? 0 : 1;
    }
  });
  EXPECT_FALSE(c.wrongOrder);
  EXPECT_GE(c.baths, 3) << "several rounds in 70 s: none got stuck";
  EXPECT_LE(c.calls - c.baths, 1);
  EXPECT_EQ(c.maxOut, 1);
  EXPECT_GE(c.piles, c.baths - 1);
  EXPECT_TRUE(sunk);
  EXPECT_LE(dry, c.baths);
  for (Transform* p : run.core.gm->Ch_money_List) {
    if (!p->gameObject().activeSelf()) continue;
    EXPECT_EQ(p->gameObject().GetComponent<Charecter_Money>()->CoinPrize, 4);
  }
  EXPECT_FALSE(tub.Trimmer) << "a plain tub has no trimmer";
}

TEST(TubPets, WithoutAFreePileTheBathEarnsNothingAndTheLoopGoesOn) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  for (Transform* p : run.core.gm->Ch_money_List) p->gameObject().SetActive(true);
  Bath_Tube& tub = AddTub(run, 6, 0, false, 1);
  run.core.scene.Tick();
  const Cycle c = Watch(run, tub, 45);
  EXPECT_GE(c.baths, 2);
  EXPECT_EQ(c.piles, 0);
}

TEST(TubPets, TheGroomingTubsTrimmerRunsOnlyWhileAPetIsInTheTub) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  Bath_Tube& tub = AddTub(run, 2, 0, true, 1);
  run.core.scene.Tick();
  GameObject& trimmer = *tub.Trimmer;
  float minX = 0;
  bool shownOutOfBath = false;
  int hiddenInBath = 0;
  const Cycle c = Watch(run, tub, 40, [&](TubPuppy& pet) {
    if (pet.transform().Position().y < -9.9f) {
      hiddenInBath += trimmer.activeSelf() ? 0 : 1;
      minX = std::min(minX, trimmer.transform().LocalPosition().x);
    }
  });
  // Outside the baths: watch again, counting frames with the trimmer shown and no pet in the tub.
  for (int t = 0; t < 60 * 20; ++t) {
    run.core.scene.Tick();
    const auto* pet = tub.VipPetClone[0]->GetComponent<TubPuppy>();
    if (pet->Puppy_Work != puppyWork::Bath && trimmer.activeSelf()) shownOutOfBath = true;
  }
  EXPECT_GE(c.baths, 2);
  EXPECT_LE(hiddenInBath, c.baths) << "only in the frame the pet jumps out";
  EXPECT_FALSE(shownOutOfBath);
  EXPECT_LT(minX, -10.0f) << "it runs toward -15";
  EXPECT_GE(minX, -15.0f);
  // One move, paused between baths and resumed, never a second one.
  EXPECT_TRUE(tub.Trimmer_Twwen.IsActive());
}

}  // namespace

namespace {

TEST(TubPurchase, NoNoteFliesWhileThePlayerWalksOnTheTubAndABoughtTubTakesNone) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  Bath_Tube& tub = AddTub(run, 4, 100);
  run.core.scene.Tick();
  run.core.data.Money = 1000;
  run.Put(kTubAt + Vector3{-12, 0, 0});
  run.joy->SetAxes(0.2f, 0);
  EXPECT_EQ(SendAndCount(run, 0.3), 0);
  EXPECT_TRUE(run.stack->Is_MoneyMove) << "entering an unbought tub opens the gate";
  run.joy->SetAxes(0, 0);
  EXPECT_EQ(SendAndCount(run, 3.5), 20);
  EXPECT_EQ(tub.Prize, 0);
  EXPECT_FALSE(run.stack->Is_MoneyMove);
  // Entering the bought tub again leaves the gate shut.
  run.Put(kAside);
  run.core.scene.RunFor(0.2);
  run.Put(kTubAt);
  run.core.scene.RunFor(0.5);
  EXPECT_FALSE(run.stack->Is_MoneyMove);
  EXPECT_EQ(run.core.data.Money, 900);
}

}  // namespace
