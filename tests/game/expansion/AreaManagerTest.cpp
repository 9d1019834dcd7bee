// Areas: which areas are locked, the one-at-a-time bed reveal, the next area opening when the
// last bed of an area is bought (with its mission event and the rating marker), and the notice
// a locked area shows the player.
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/Area_Manager.h"
#include "game/meta/Target_UI.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/expansion/ExpansionFixture.h"

namespace {

// Two areas in a row, each with its barrier, bed group and beds.
struct TwoAreas {
  explicit TwoAreas(ExpansionRun& run, int firstBeds = 2, int secondBeds = 2) {
    first = MakeArea(run, "Area1", 1, firstBeds, {0, 0, 0});
    second = MakeArea(run, "Area2", 2, secondBeds, {20, 0, 0});
    first->Next_Area = second;
    second->previes_Area = first;
  }
  static Area_Manager* MakeArea(ExpansionRun& run, const std::string& name, int id, int beds, Vector3 at) {
    GameObject& o = run.TriggerAt(name.c_str(), at);
    auto& area = o.AddComponent<Area_Manager>();
    area.Area_ID = id;
    area.WaitTime = 1.0f;
    area.Extan_Area = &run.scene.CreateObject(name + ".barrier");
    area.Bad = &run.scene.CreateObject(name + ".beds");
    area.Notice = &run.scene.CreateObject(name + ".notice");
    area.Notice->SetActive(false);
    area.Notice_Text = &run.scene.CreateObject(name + ".text").AddComponent<Text>();
    for (int k = 0; k < beds; ++k) area.Bad_List.push_back(&run.Bed(name + ".bed" + std::to_string(k + 1)));
    return &area;
  }
  static bool Locked(const Area_Manager* a) { return a->Extan_Area->activeSelf() && !a->Bad->activeSelf(); }
  static bool Open(const Area_Manager* a) { return !a->Extan_Area->activeSelf() && a->Bad->activeSelf(); }

  Area_Manager* first;
  Area_Manager* second;
};

std::vector<bool> Shown(const Area_Manager* a) {
  std::vector<bool> out;
  for (const GameObject* bed : a->Bad_List) out.push_back(bed->activeSelf());
  return out;
}

}  // namespace

TEST(Area_Manager, LockStateAtStartFollowsThePreviousArea) {
  struct Case {
    const char* what;
    int previousBeds;
    int previousBought;
    bool open;
  };
  const Case cases[] = {
      {"previous area complete", 2, 2, true},
      {"previous area lacks a bed", 2, 1, false},
      {"previous area has no beds", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ExpansionRun run(dir.path());
    TwoAreas areas(run, c.previousBeds, 2);
    for (int k = 0; k < c.previousBought; ++k) run.Buy(*areas.first->Bad_List[k]);
    run.Start();
    EXPECT_TRUE(TwoAreas::Open(areas.first)) << "area 1 is always open";
    EXPECT_EQ(TwoAreas::Open(areas.second), c.open);
    EXPECT_EQ(TwoAreas::Locked(areas.second), !c.open);
  }
}

TEST(Area_Manager, FirstAreaIsOpenWithoutAPreviousOne) {
  TempDir dir;
  ExpansionRun run(dir.path());
  Area_Manager* lone = TwoAreas::MakeArea(run, "Lone", 1, 1, {0, 0, 0});
  run.Start();
  EXPECT_TRUE(TwoAreas::Open(lone));
  Area_Manager* orphan = TwoAreas::MakeArea(run, "Orphan", 3, 1, {40, 0, 0});
  run.scene.Tick();
  EXPECT_TRUE(TwoAreas::Locked(orphan)) << "an area past the first with no previous area stays shut";
}

TEST(Area_Manager, RevealShowsBoughtBedsAndTheFirstUnboughtOne) {
  TempDir dir;
  ExpansionRun run(dir.path());
  Area_Manager* area = TwoAreas::MakeArea(run, "Area", 1, 4, {0, 0, 0});
  run.Buy(*area->Bad_List[0]);
  run.Buy(*area->Bad_List[2]);  // bought out of order: still shown, but the reveal stops at B
  run.Start();
  run.scene.RunFor(1.45);
  EXPECT_EQ(Shown(area), (std::vector<bool>{true, true, true, true})) << "nothing hidden before 1.5 s";
  run.scene.RunFor(0.1);
  EXPECT_EQ(Shown(area), (std::vector<bool>{true, true, true, false}));

  run.Buy(*area->Bad_List[1]);
  area->Open_One();
  EXPECT_EQ(Shown(area), (std::vector<bool>{true, true, true, true}));

  // A, B and C (A bought): A and B shown, C hidden.
  Area_Manager* abc = TwoAreas::MakeArea(run, "ABC", 1, 3, {40, 0, 0});
  run.Buy(*abc->Bad_List[0]);
  abc->Open_One();
  EXPECT_EQ(Shown(abc), (std::vector<bool>{true, true, false}));
}

TEST(Area_Manager, BuyingTheLastBedOpensTheNextAreaAndReportsOnce) {
  TempDir dir;
  ExpansionRun run(dir.path());
  TwoAreas areas(run);
  // The mission panel, on a mission of kind 6 that needs two areas.
  auto& missions = run.scene.CreateObject("Target_UI").AddComponent<Target_UI>();
  missions.Target_Data = {TargetData{6, false, "open areas", 2, 10}};
  run.Start();
  missions.OpenMain();
  run.scene.RunFor(2);
  ASSERT_TRUE(TwoAreas::Locked(areas.second));
  PlayerPrefs::SetInt(PrefKeys::Rate_Us, 2);

  run.Buy(*areas.first->Bad_List[0]);
  areas.first->Next_Check();
  EXPECT_TRUE(TwoAreas::Locked(areas.second)) << "one bed still missing";
  EXPECT_EQ(missions.Complited_TargetNo, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), 2);

  run.Buy(*areas.first->Bad_List[1]);
  areas.first->Next_Check();
  EXPECT_TRUE(TwoAreas::Open(areas.second));
  EXPECT_EQ(missions.Complited_TargetNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Complited_TargetNo), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), 124) << "remind-later marker moves on";

  // The last area has no next one: completing it reports nothing.
  run.Buy(*areas.second->Bad_List[0]);
  run.Buy(*areas.second->Bad_List[1]);
  areas.second->Next_Check();
  EXPECT_EQ(missions.Complited_TargetNo, 1);
}

TEST(Area_Manager, CompletingAnAreaWithoutAMissionPanelStillOpensTheNext) {
  TempDir dir;
  ExpansionRun run(dir.path());
  TwoAreas areas(run, 1, 1);
  run.Start();
  ASSERT_EQ(Target_UI::Instance, nullptr);
  run.Buy(*areas.first->Bad_List[0]);
  areas.first->Next_Check();
  EXPECT_TRUE(TwoAreas::Open(areas.second));
}

TEST(Area_Manager, RatingMarkerOtherThanRemindLaterIsLeftAlone) {
  TempDir dir;
  ExpansionRun run(dir.path());
  TwoAreas areas(run, 1, 1);
  run.Start();
  for (int marker : {0, 123, 124}) {
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, marker);
    run.Buy(*areas.first->Bad_List[0]);
    areas.first->Next_Check();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), marker);
  }
}

TEST(Area_Manager, SecondCheckAfterWaitTimeOpensTheNextArea) {
  TempDir dir;
  ExpansionRun run(dir.path());
  TwoAreas areas(run);
  // Area 2's previous area is complete, but area 3 hangs off area 2 and is opened only by area 2's
  // second check, once area 2 is complete itself.
  Area_Manager* third = TwoAreas::MakeArea(run, "Area3", 3, 1, {40, 0, 0});
  areas.second->Next_Area = third;
  third->previes_Area = nullptr;  // its own start check keeps it shut
  areas.second->WaitTime = 2.0f;
  for (GameObject* bed : areas.second->Bad_List) run.Buy(*bed);
  run.Start();
  EXPECT_TRUE(TwoAreas::Locked(third));
  run.scene.RunFor(1.95);
  EXPECT_TRUE(TwoAreas::Locked(third));
  run.scene.RunFor(0.1);
  EXPECT_TRUE(TwoAreas::Open(third));
}

TEST(Area_Manager, LockedAreaShowsHowManyBedsAreMissing) {
  EXPECT_EQ(Area_Manager::NoticeText(3), "你还需要 <color=#A15431>3</color> 张床来解锁 ");

  TempDir dir;
  ExpansionRun run(dir.path());
  TwoAreas areas(run, 4, 1);
  run.Buy(*areas.first->Bad_List[2]);
  run.Start();
  run.scene.RunFor(2);
  ASSERT_TRUE(TwoAreas::Locked(areas.second));

  run.PlayerAt({20, 0, 0});
  run.scene.Tick();
  EXPECT_TRUE(areas.second->Notice->activeSelf());
  EXPECT_EQ(areas.second->Notice_Text->text(), "你还需要 <color=#A15431>3</color> 张床来解锁 ");
  run.PlayerAt(kAway);
  run.scene.Tick();
  EXPECT_FALSE(areas.second->Notice->activeSelf());

  // An open area shows no notice; something other than the player does not bring it up either.
  run.PlayerAt({0, 0, 0});
  run.scene.Tick();
  EXPECT_FALSE(areas.first->Notice->activeSelf());
  GameObject& pet = run.scene.CreateObject("pet");
  pet.AddComponent<CharacterController>();
  pet.transform().SetPosition({20, 0, 0});
  run.scene.Tick();
  EXPECT_FALSE(areas.second->Notice->activeSelf());
}
