// Settings switches, the no-internet panel and the back key.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/InputState.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/expansion/UiManagerFixture.h"

namespace {
// Runs a UiManager in a ticking test scene and checks three things that have to agree: the values
// in PlayerPrefs, the objects shown, and the panel named by the manager's Back state. Each test
// makes its TempDir first, builds a PanelsRun on that path and calls StartPanels before touching
// the manager. A back press is only queued as input, so Back ticks the scene once to have it
// handled. Fades and pulses need further scene time, which is why tests call RunFor before
// checking how a panel ends up.
void Back(PanelsRun& run) {
  run.scene.System<InputState>().QueueBack();
  run.scene.Tick();
}
}  // namespace

TEST(UiManager_Settings, FirstStartSoundsOnVibrationOff) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Vibe), 0);
  // The start records that the first-start defaults were written, so later starts read the stored
  // switches instead.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::First_Uim), PrefKeys::kDone);
  EXPECT_TRUE(ui.SoundOn->activeSelf());
  EXPECT_FALSE(ui.SoundOff->activeSelf());
  EXPECT_FALSE(ui.VibrationOn->activeSelf());
  EXPECT_TRUE(ui.VibrationOff->activeSelf());
}

TEST(UiManager_Settings, StoredSwitchesAreShownAndKept) {
  struct Case {
    int sound, vibe;
  };
  // The last pair holds neither 0 nor 1: 7 and -3 both count as off, so both keys must read 0
  // after the start and both Off objects must show.
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{7, -3}}) {
    SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.vibe));
    TempDir dir;
    PanelsRun run(dir.path());
    run.StartPanels({.beforeStart = [c](PanelsRun&) {
      // Marks the first start as done. Without it the defaults, sound 1 and vibration 0, would
      // replace the values set on the next two lines.
      PlayerPrefs::SetInt(PrefKeys::First_Uim, PrefKeys::kDone);
      PlayerPrefs::SetInt(PrefKeys::Sound, c.sound);
      PlayerPrefs::SetInt(PrefKeys::Vibe, c.vibe);
    }});
    UiManager& ui = *run.ui;
    // Anything but 1 reads as off, and is stored as 0 from then on.
    const bool soundOn = c.sound == 1, vibeOn = c.vibe == 1;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound), soundOn ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Vibe), vibeOn ? 1 : 0);
    // Each switch is a pair of objects of which exactly one is active, so both halves are checked.
    EXPECT_EQ(ui.SoundOn->activeSelf(), soundOn);
    EXPECT_EQ(ui.SoundOff->activeSelf(), !soundOn);
    EXPECT_EQ(ui.VibrationOn->activeSelf(), vibeOn);
    EXPECT_EQ(ui.VibrationOff->activeSelf(), !vibeOn);
  }
}

TEST(UiManager_Settings, SwitchesPersistAndGateTheManagersSoundsAndHaptics) {
  // Declared outside the inner block so that the folder outlives the first run and the second run
  // starts from what the first one stored.
  TempDir dir;
  {
    PanelsRun run(dir.path());
    run.StartPanels();
    UiManager& ui = *run.ui;
    // The argument says whether to switch off: true silences the sound and false brings it back.
    // VibrationOnOff works the same way round.
    ui.SoundOffOn(true);
    EXPECT_FALSE(ui.SoundOn->activeSelf());
    EXPECT_TRUE(ui.SoundOff->activeSelf());
    const int clicks = run.Clicks();
    run.gm->Sound_call(3);
    run.scene.Tick();
    EXPECT_EQ(run.Clicks(), clicks) << "silent";
    Haptics& haptics = run.scene.System<Haptics>();
    // Vibration(0) maps to a light impact and Vibration(1), used further down, to a soft one.
    run.gm->Vibration(0);
    EXPECT_EQ(haptics.Count(HapticType::LightImpact), 0) << "vibration starts off";
    ui.VibrationOnOff(false);
    EXPECT_TRUE(ui.VibrationOn->activeSelf());
    run.gm->Vibration(0);
    EXPECT_EQ(haptics.Count(HapticType::LightImpact), 1);
    run.scene.Tick();
  }
  // The first run is destroyed by now, so the switches checked below can only have come from the
  // store.
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Vibe), 1);
  EXPECT_TRUE(ui.SoundOff->activeSelf());
  EXPECT_TRUE(ui.VibrationOn->activeSelf());
  ui.VibrationOnOff(true);
  run.gm->Vibration(1);
  EXPECT_EQ(run.scene.System<Haptics>().Count(HapticType::SoftImpact), 0);
  ui.SoundOffOn(false);
  const int clicks = run.Clicks();
  run.gm->Sound_call(3);
  run.scene.Tick();
  // The same call that was silent above now adds one click, which shows that the earlier silence
  // came from the switch.
  EXPECT_EQ(run.Clicks(), clicks + 1);
}

TEST(UiManager_Settings, SettingsPanelOpensAndTheBackKeyClosesIt) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  DesktopChannelSdk& channel = run.channel();
  // Gives the channel time to load its adverts; the big native advert is expected once the panel
  // is open.
  run.scene.RunFor(2.5);

  // The back key with nothing open does nothing.
  Back(run);
  EXPECT_EQ(ui.Back, SystemBack::none);
  EXPECT_FALSE(ui.Setting_Panel->activeSelf());

  // The HUD button: pulse, click, then the panel.
  const int clicks = run.Clicks();
  ASSERT_TRUE(run.scene.System<UiSystem>().ClickObject(*ui.SettingButton));
  // Long enough for the pulse to end, the click to sound and the panel to become active; the fade
  // and the pop-up's growth get another 0.4 seconds below.
  run.scene.RunFor(0.3);
  EXPECT_EQ(run.Clicks(), clicks + 1);
  EXPECT_TRUE(ui.Setting_Panel->activeSelf());
  run.scene.RunFor(0.4);
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.Setting_Panel), 1);
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(ui.Setting_Popup), 1);
  // The pulse must finish at full size even though the button is then hidden, or it would come
  // back shrunken.
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(ui.SettingButton), 1);
  EXPECT_FALSE(ui.SettingButton->activeSelf());
  EXPECT_EQ(ui.Back, SystemBack::Setting);
  EXPECT_TRUE(channel.bigNativeShown());

  // The switch in the open panel is tappable.
  ASSERT_TRUE(run.scene.System<UiSystem>().ClickObject(*ui.VibrationOff));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Vibe), 1);
  EXPECT_TRUE(ui.VibrationOn->activeSelf());

  Back(run);
  // The button returns in the tick that handles the key, while the panel stays until its closing
  // animation ends.
  EXPECT_TRUE(ui.SettingButton->activeSelf());
  run.scene.RunFor(0.7);
  EXPECT_FALSE(ui.Setting_Panel->activeSelf());
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.Setting_Panel), 0);
  // A closed pop-up rests at 0.8 of its size, not at 0.
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(ui.Setting_Popup), 0.8f);
  EXPECT_EQ(ui.Back, SystemBack::none);
  EXPECT_TRUE(channel.bannerShown());
}

TEST(UiManager_Settings, BackKeyClosesTheUpgradePanel) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  ui.StartRoutine(ui.UpgradeNadHireOpen());
  run.scene.RunFor(0.5);
  // Back names the panel only after the fade, so a key pressed earlier would not find it.
  ASSERT_EQ(ui.Back, SystemBack::UpgardeAndHire);
  Back(run);
  EXPECT_FALSE(ui.Is_open);
  run.scene.RunFor(0.7);
  EXPECT_FALSE(ui.UpgradeAndHire_Panel->activeSelf());
  EXPECT_EQ(ui.Back, SystemBack::none);
}

TEST(UiManager_Settings, NoInternetPanelWhileOffline) {
  TempDir dir;
  PanelsRun run(dir.path());
  run.StartPanels();
  UiManager& ui = *run.ui;
  DesktopChannelSdk& channel = run.channel();
  run.scene.RunFor(2.5);
  EXPECT_FALSE(ui.NoInterNet_Panel->activeSelf());

  Reachability::SetMode(NetworkMode::Offline);
  // One full check period, plus half a second for the panel to fade in and grow.
  run.scene.RunFor(UiManager::kConnectionCheckSeconds + 0.5);
  EXPECT_TRUE(ui.NoInterNet_Panel->activeSelf());
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.NoInterNet_Panel), 1);
  EXPECT_FLOAT_EQ(PanelsRun::ScaleOf(ui.NoInterNet_Popup), 1);
  EXPECT_EQ(ui.Back, SystemBack::NoInternet);
  EXPECT_FALSE(ui.SettingButton->activeSelf());
  run.scene.RunFor(10);
  EXPECT_TRUE(ui.NoInterNet_Panel->activeSelf()) << "stays while offline";
  EXPECT_FALSE(run.gm->IS_Game_Start);

  // Back online: the game manager's retry closes it, without asking for the banner.
  SDKManager::Instance().HidenBanner();  // so that a banner request would show
  ASSERT_FALSE(channel.bannerShown());
  Reachability::SetMode(NetworkMode::Online);
  run.scene.RunFor(6);
  EXPECT_FALSE(ui.NoInterNet_Panel->activeSelf());
  EXPECT_FLOAT_EQ(PanelsRun::Alpha(ui.NoInterNet_Panel), 0);
  EXPECT_EQ(ui.Back, SystemBack::none);
  EXPECT_TRUE(ui.SettingButton->activeSelf());
  EXPECT_TRUE(run.gm->IS_Game_Start);
  EXPECT_FALSE(channel.bannerShown());

  // Later polls that find the connection leave an open settings panel alone.
  ui.StartRoutine(ui.SettingOpen());
  run.scene.RunFor(11);
  // A poll that closed the no-internet panel without looking at what is open would reset Back to
  // none and show the settings button again; these two checks catch that.
  EXPECT_EQ(ui.Back, SystemBack::Setting);
  EXPECT_FALSE(ui.SettingButton->activeSelf());
}

TEST(UiManager_Settings, NoInternetPanelClosesByBackKeyAndWaitsForTheTutorial) {
  {
    TempDir dir;
    PanelsRun run(dir.path());
    run.StartPanels();
    UiManager& ui = *run.ui;
    Reachability::SetMode(NetworkMode::Offline);
    run.scene.RunFor(UiManager::kConnectionCheckSeconds + 0.5);
    ASSERT_EQ(ui.Back, SystemBack::NoInternet);
    // The network is still offline here, so it is the key and not a regained connection that
    // closes the panel.
    Back(run);
    run.scene.RunFor(0.7);
    EXPECT_FALSE(ui.NoInterNet_Panel->activeSelf());
    EXPECT_EQ(ui.Back, SystemBack::none);
  }
  {
    // During the tutorial nothing would close it again, so it does not come up.
    TempDir dir;
    PanelsRun run(dir.path());
    run.StartPanels({.tutorialDone = false});
    Reachability::SetMode(NetworkMode::Offline);
    // Three check periods, so a poll that ignored the tutorial would have had time to open the
    // panel.
    run.scene.RunFor(UiManager::kConnectionCheckSeconds * 3);
    EXPECT_FALSE(run.ui->NoInterNet_Panel->activeSelf());
  }
}
