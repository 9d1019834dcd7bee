// The meta layer as the game puts it together: a first run from the loading screen through the
// tutorial to the first mission's reward, then a restart on the same save that goes straight to
// the mission bar.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/meta/DemoGame.h"
#include "game/meta/FirstIn.h"
#include "game/meta/Loading.h"
#include "game/meta/MetaSceneData.h"
#include "game/meta/MetaSetup.h"
#include "game/meta/Target_UI.h"
#include "services/DesktopChannelSdk.h"
#include "services/GameSetting.h"
#include "services/SDKManager.h"
#include "tests/engine/store/TempDir.h"

namespace {

// One game session on a save directory. Building it wires the objects and runs the first tick;
// destroying it quits the scene. Two of these in turn on the same directory act as a restart, so
// the first must be gone before the second is built.
class GameRun {
 public:
  explicit GameRun(const std::filesystem::path& dir) : scene(11) {
    // Opened before any object exists, so that whatever the components read while starting comes
    // from this directory.
    scene.System<StoreSystem>().Open(dir);
    const MetaSceneData shop = MetaSceneData::Load();
    {
      // The batch closes with this block, before the first tick, so the pointers between save
      // store, manager and record are all set by then.
      auto batch = scene.Batch();
      scene.CreateObject("GameSetting").AddComponent<GameSetting>();
      save = &scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
      save->gameData = &data;
      gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
      gm->Data = &data;
      gm->Player = &scene.CreateObject("Player");
      GameObject& canvasObject = scene.CreateObject("Canvas");
      canvasObject.AddComponent<Canvas>();
      GameObject& joy = scene.CreateObject("Joy_object", &canvasObject.transform());
      joy.AddComponent<UiRect>();
      joy.AddComponent<Joystick>();
      gm->Joy_object = &joy;
      meta = MetaSetup::Build(scene, canvasObject.transform(), *gm, shop);
      steps = shop.tutorial.steps;
      kept = MetaSetup::SetSteps(*meta.demo, steps, [this](const std::string& name) {
        // One station per name, shared by the steps that point at it.
        auto& s = stations[name];
        // Looking up a new name creates an empty entry, so a null marker means the station has not
        // been made yet. A name used by several steps gets its objects once.
        if (!s.marker) {
          s.marker = &scene.CreateObject("marker_" + name);
          s.collider = &scene.CreateObject(name).AddComponent<BoxCollider>();
        }
        return s;
      });
    }
    scene.Tick();
  }
  // Quits while the record is still alive. Members are destroyed in reverse order, so data goes
  // before scene, and the save store and manager hold pointers to it.
  ~GameRun() { scene.Quit(); }

  Scene scene;
  // Each run begins from the built-in record, so progress seen after a restart can only have come
  // from the save.
  GameData data = GameDataDefaults::BuiltIn();
  SaveAndLoad* save = nullptr;
  GameManager* gm = nullptr;
  MetaSetup::Objects meta;
  std::vector<DemoStepData> steps;
  std::map<std::string, MetaSetup::StepTarget> stations;
  int kept = 0;
};

}  // namespace

TEST(MetaFlow, FirstRunThroughTheTutorialThenARestart) {
  TempDir dir;
  int reward = 0;
  {
    // The block ends the first session before the second opens the same directory.
    GameRun run(dir.path());
    // With no step dropped, an index into steps is also the tutorial's own step number, which the
    // loop below relies on.
    ASSERT_EQ(run.kept, static_cast<int>(run.steps.size()));
    EXPECT_EQ(SDKManager::Instance().desktop()->splashCount(), 1);
    // The loading bar waits 0.8 s and fills for 3.2 s, so 4.1 s is just past the hand-over.
    run.scene.RunFor(4.1);
    ASSERT_TRUE(run.meta.loading->handedOver());
    ASSERT_TRUE(run.meta.demo->gameObject().activeSelf());
    run.scene.RunFor(1.05);
    run.meta.demo->Skip_Demo1();
    run.meta.demo->Skip_Demo2();
    run.scene.RunFor(1.05);
    DemoGame& demo = *run.meta.demo;
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(demo.CurrentStep(), static_cast<int>(i));
      EXPECT_TRUE(run.stations[run.steps[i].target].collider->enabled());
      run.scene.RunFor(1.2);
      // Each step is finished by its own event, and a refused event stops the test, since every
      // later step would then be out of place.
      ASSERT_TRUE(demo.Demo_Event(run.steps[i].event));
    }
    EXPECT_TRUE(run.data.IS_Demo);
    Target_UI& missions = *run.meta.missions;
    // The missions come on as the tutorial ends, without another loading screen.
    EXPECT_TRUE(missions.IS_On);
    run.scene.RunFor(1.1);
    ASSERT_TRUE(missions.TargetPopupOpen());
    missions.CloseTarget();
    // Copied, because the loop below completes this mission and still needs its item and count.
    const TargetData first = *missions.Current();
    reward = first.RewaredMoney;
    for (int k = 0; k < first.TargetCount; ++k) missions.Set_Target_Data(first.Item_ID);
    run.scene.RunFor(1.1);
    ASSERT_TRUE(missions.AchivementOpen());
    missions.OK_Achivment();
    // Compares the total and not a difference, so it also requires that neither the starting
    // record nor the tutorial gives coins.
    EXPECT_EQ(run.data.Money, reward);
    run.scene.RunFor(0.5);
  }
  GameRun run(dir.path());
  EXPECT_TRUE(run.data.IS_Demo);
  EXPECT_EQ(run.data.Money, reward);
  EXPECT_EQ(run.meta.missions->CurrentTargetNo, 1);
  // The loaded record alone does not start the missions: they wait for the loading screen to hand
  // over.
  EXPECT_FALSE(run.meta.missions->IS_On);
  run.scene.RunFor(4.1);
  EXPECT_TRUE(run.meta.missions->IS_On);
  EXPECT_TRUE(run.meta.missions->Main_Popup->activeSelf());
  EXPECT_FALSE(run.meta.demo->gameObject().activeSelf());
  EXPECT_TRUE(SDKManager::Instance().CanShowInters);
}

// Uses a bare scene without a tick, since choosing the steps needs only the component and the
// lookup.
TEST(MetaFlow, StepsWithoutAStationAreLeftOut) {
  Scene scene;
  GameObject& o = scene.CreateObject("DemoGame");
  DemoGame& demo = o.AddComponent<DemoGame>();
  GameObject& bed = scene.CreateObject("bed1");
  LogCapture log(LogLevel::Warning);
  const int kept = MetaSetup::SetSteps(
      demo, {{"bed1", DemoEvent::BedBought}, {"nowhere", DemoEvent::PetTaken}, {"bed1", DemoEvent::PetOnBed}},
      [&](const std::string& name) {
        // A null collider is accepted, so it is the missing marker that drops a step. Of the three
        // steps, the two at bed1 are kept in their order and the middle one goes.
        return name == "bed1" ? MetaSetup::StepTarget{&bed, nullptr} : MetaSetup::StepTarget{};
      });
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(demo.Step_Event, (std::vector<DemoEvent>{DemoEvent::BedBought, DemoEvent::PetOnBed}));
  // The dropped station is named in one warning, so a misspelt name in the scene data can be
  // found.
  EXPECT_EQ(log.Count("nowhere"), 1);
}
