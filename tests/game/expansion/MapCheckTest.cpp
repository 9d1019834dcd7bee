// The map boundary: the HUD's current map follows the player across it, on leaving its trigger.
#include <gtest/gtest.h>

#include "game/expansion/Map_Check.h"
#include "game/expansion/UiManager.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/expansion/ExpansionFixture.h"

TEST(Map_Check, LeavingABoundarySetsTheMapBeyondIt) {
  TempDir dir;
  ExpansionRun run(dir.path());
  auto& hud = run.scene.CreateObject("UiManager").AddComponent<UiManager>();
  // A reference to the live field, so each check below reads the HUD's value of that moment
  // without fetching it again.
  const int& currentMap = hud.Current_Map;
  auto& toMap2 = run.TriggerAt("ToMap2", {0, 0, 0}).AddComponent<Map_Check>();
  toMap2.Map_No = 2;
  auto& toMap1 = run.TriggerAt("ToMap1", {20, 0, 0}).AddComponent<Map_Check>();
  toMap1.Map_No = 1;
  run.Start();

  // Each trigger has edge 4, so ToMap2 spans x from -2 to 2 and ToMap1 from 18 to 22. Standing at
  // x = 10 is outside both, which makes the second tick an exit from ToMap2 alone.
  run.PlayerAt({0, 0, 0});
  run.scene.Tick();
  EXPECT_EQ(currentMap, 1) << "entering changes nothing";
  run.PlayerAt({10, 0, 0});
  run.scene.Tick();
  EXPECT_EQ(currentMap, 2);
  run.PlayerAt({20, 0, 0});
  run.scene.Tick();
  run.PlayerAt({30, 0, 0});
  run.scene.Tick();
  EXPECT_EQ(currentMap, 1);

  // Something else crossing leaves it alone.
  GameObject& pet = run.scene.CreateObject("pet");
  // The pet has the same kind of body as the player but lacks the "Player" tag. It crosses ToMap2,
  // so a boundary that ignored the tag would turn the 1 below into 2.
  pet.AddComponent<CharacterController>();
  pet.transform().SetPosition({0, 0, 0});
  run.scene.Tick();
  pet.transform().SetPosition({10, 0, 0});
  run.scene.Tick();
  EXPECT_EQ(currentMap, 1);
}

TEST(Map_Check, WithoutAHudOnlyTheCopyIsWritten) {
  TempDir dir;
  ExpansionRun run(dir.path());
  ASSERT_EQ(UiManager::Instance, nullptr);
  int copy = 1;
  auto& toMap2 = run.TriggerAt("ToMap2", {0, 0, 0}).AddComponent<Map_Check>();
  toMap2.Map_No = 2;
  // Starts at 1 and Map_No is 2, so the final value can only come from the boundary writing
  // through this pointer.
  toMap2.Current_Map = &copy;
  run.Start();
  run.PlayerAt({0, 0, 0});
  run.scene.Tick();
  run.PlayerAt({10, 0, 0});
  run.scene.Tick();
  EXPECT_EQ(UiManager::Instance, nullptr);
  EXPECT_EQ(copy, 2) << "the scene's copy follows without a HUD too";
}
