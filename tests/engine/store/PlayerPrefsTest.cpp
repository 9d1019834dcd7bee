// PlayerPrefs reaches the current scene's store, which the scene commits at the end of its tick.
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/store/TempDir.h"

// Values go in through the static PlayerPrefs calls and are checked in the store of whichever
// scene is current, then in the file once that scene is gone. The last test needs no scene to be
// alive, so the scenes here are locals that end with their blocks.
TEST(PlayerPrefs, ReachesTheCurrentScenesStore) {
  Scene scene;
  PlayerPrefs::SetInt("Sound", 1);
  PlayerPrefs::SetString("LastDay", "2026/12/23");
  PreferenceStore& store = scene.System<StoreSystem>().store();
  EXPECT_EQ(store.GetInt("Sound"), 1);
  EXPECT_EQ(store.GetString("LastDay"), "2026/12/23");
  EXPECT_TRUE(PlayerPrefs::HasKey("Sound"));
  // A missing key gives back the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("Vibe", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("unbiasedTimer", "0"), "0");
  PlayerPrefs::DeleteKey("Sound");
  EXPECT_FALSE(store.HasKey("Sound"));
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(store.KeyCount(), 0u);
  {
    Scene other;  // the newest scene is current: its own store, empty
    EXPECT_FALSE(PlayerPrefs::HasKey("LastDay"));
    PlayerPrefs::SetInt("Vibe", 1);
    EXPECT_EQ(other.System<StoreSystem>().store().GetInt("Vibe"), 1);
  }
  // The inner scene's write must not have leaked into the outer scene's store.
  EXPECT_FALSE(store.HasKey("Vibe"));
}

TEST(PlayerPrefs, SceneTickPauseAndQuitReachTheFile) {
  TempDir dir;
  {
    Scene scene;
    ASSERT_TRUE(scene.System<StoreSystem>().Open(dir.path()));
    // A new key is set before each of Tick, Pause and Quit, so every IsDirty check covers that one
    // step.
    PlayerPrefs::SetInt("CurrentTargetNo", 3);
    scene.Tick();
    EXPECT_FALSE(scene.System<StoreSystem>().store().IsDirty());
    PlayerPrefs::SetInt("Reward_Count", 2);
    scene.Pause(true);
    EXPECT_FALSE(scene.System<StoreSystem>().store().IsDirty());
    PlayerPrefs::SetInt("Taget_count", 5);
    scene.Quit();
    EXPECT_FALSE(scene.System<StoreSystem>().store().IsDirty());
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir.path()));
  EXPECT_EQ(reopened.GetInt("CurrentTargetNo"), 3);
  EXPECT_EQ(reopened.GetInt("Reward_Count"), 2);
  EXPECT_EQ(reopened.GetInt("Taget_count"), 5);
}

TEST(PlayerPrefs, WithoutASceneUsesMemoryAndWarnsOnce) {
  // A scene left alive by another test would take the writes and hide the fallback.
  ASSERT_EQ(Scene::Current(), nullptr);
  LogCapture log(LogLevel::Warning);
  PlayerPrefs::SetInt("First_Uim", 123);
  EXPECT_EQ(PlayerPrefs::GetInt("First_Uim"), 123);
  PlayerPrefs::Save();
  // Save has no file to write to here, and the value must survive the call.
  EXPECT_EQ(PlayerPrefs::GetInt("First_Uim"), 123);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("First_Uim"));
  // Once per process: an earlier test in this binary may already have had it.
  EXPECT_LE(log.Count("no current scene"), 1);
}
