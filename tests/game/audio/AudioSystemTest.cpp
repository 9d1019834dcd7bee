// Audio sources and the audio system: what reaches the backend, in which order and tick, how long
// a sound counts as playing, and what stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scene.h"
#include "game/core/ShopSounds.h"

namespace {
using Kind = RecordingAudioBackend::Event::Kind;
using Names = std::vector<std::string>;

// Members are built in the order declared, and each initialiser uses the one before it: the scene
// makes the object, the object makes the source. Reordering them would read a member before it
// exists. Every test gets a fresh fixture, so ticks and recorded events start anew.
struct AudioFixture : ::testing::Test {
  Scene scene;
  GameObject& object = scene.CreateObject("Play_Sound");
  AudioSource& source = object.AddComponent<AudioSource>();
  const ClipLibrary& lib = ShopSounds::Library();
  RecordingAudioBackend& rec() { return scene.System<AudioSystem>().recorder(); }
  // A clip of exactly `ticks` ticks.
  static AudioClip ClipOfTicks(int ticks, const char* name) {
    // At 44100 samples a second a tick is exactly 735 samples, so ten ticks make 7350 samples with
    // no rounding. Tests that count ticks to the end of a clip rely on this.
    return AudioClip(99, name,
                     std::vector<float>(static_cast<size_t>(ticks) * AudioClip::kSampleRate / 60, 0.1f));
  }
};

// Plays a one-shot in its update, as the game manager's sound call does.
struct Caller : Component {
  AudioSource* source = nullptr;
  // Holds addresses, so the clips must live until the next update. The list is emptied after
  // playing, which makes each entry sound once.
  std::vector<const AudioClip*> toPlay;
  void Update() override {
    for (const AudioClip* c : toPlay) source->PlayOneShot(*c, 0.5f);
    toPlay.clear();
  }
};
}  // namespace

TEST_F(AudioFixture, OneShotsReachTheBackendInCallOrderWithTheirTick) {
  auto& caller = scene.CreateObject("manager").AddComponent<Caller>();
  caller.source = &source;
  scene.RunTicks(2);
  caller.toPlay = {&lib.Get(ShopSounds::kClick), &lib.Get(ShopSounds::kMoneyGive)};
  scene.Tick();
  source.PlayOneShot(lib.Get(ShopSounds::kAchievement));  // between ticks: heard in the next one
  scene.Tick();

  EXPECT_EQ(rec().PlayedNames(), (Names{"Button_Clip", "Money_GiveClip", "Achivment_Sound"}));
  ASSERT_EQ(rec().events().size(), 3u);
  // Ticks count from 1: two idle ticks pass, then the caller's update runs in tick 3. The
  // achievement sound, asked for after tick 3 has finished, is stamped 4.
  EXPECT_EQ(rec().events()[0].tick, 3);
  EXPECT_FLOAT_EQ(rec().events()[0].volume, 0.5f);
  EXPECT_EQ(rec().events()[2].tick, 4);
  EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's clip";
}

// Starts the source's clip in the update of one chosen tick and notes what updates see.
struct Player : Component {
  AudioSource* source = nullptr;
  std::int64_t playAt = -1;
  std::vector<std::int64_t> playingTicks;
  void Update() override {
    // Play comes before the isPlaying check, so the starting tick is noted too. The default of -1
    // matches no tick that gets run.
    if (scene().tick() == playAt) source->Play();
    if (source->isPlaying()) playingTicks.push_back(scene().tick());
  }
};

TEST_F(AudioFixture, ClipStartedInAnUpdateLastsExactlyItsTicks) {
  const AudioClip clip = ClipOfTicks(10, "ten");
  source.clip = &clip;
  auto& player = scene.CreateObject("player").AddComponent<Player>();
  player.source = &source;
  player.playAt = 5;
  scene.RunTicks(20);
  ASSERT_EQ(player.playingTicks.size(), 10u);
  EXPECT_EQ(player.playingTicks.front(), 5);
  // The starting tick counts as one of the ten: 5 + 10 - 1 = 14.
  EXPECT_EQ(player.playingTicks.back(), 14);
  EXPECT_EQ(rec().events()[0].tick, 5);
}

TEST_F(AudioFixture, PlayLastsTheClipLengthInTicksUnlessLooping) {
  const AudioClip clip = ClipOfTicks(10, "ten");
  source.clip = &clip;
  scene.Tick();
  source.Play();
  EXPECT_TRUE(source.isPlaying()) << "at once, as a caller checks right after Play";
  // The clip was started between ticks 1 and 2, so its ten ticks are 2 to 11. It still plays after
  // tick 11 and is over in tick 12, unlike a clip started inside an update, whose own tick counts.
  scene.RunTicks(10);
  EXPECT_TRUE(source.isPlaying());
  scene.Tick();
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  scene.RunTicks(100);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  scene.Tick();
  EXPECT_EQ(rec().events().back().kind, Kind::Stop);
  // Event 0 is the first, unlooped start. The looped start follows directly as event 1, so a clip
  // that runs out by itself sends no Stop.
  EXPECT_TRUE(rec().events()[1].loop);
}

TEST_F(AudioFixture, StopEndsClipAndOneShotsAndPlayRestarts) {
  source.clip = &lib.Get(ShopSounds::kTyping);
  source.loop = true;
  source.Play();
  source.PlayOneShot(lib.Get(ShopSounds::kClick));
  scene.Tick();
  source.Play();  // restart: the old run stops, a new one starts
  scene.Tick();
  source.Stop();
  scene.Tick();
  std::vector<Kind> kinds;
  for (const auto& e : rec().events()) kinds.push_back(e.kind);
  // Tick 1 sends the clip and the one-shot. Tick 2 sends Stop and Play for the restarted clip
  // only; the one-shot sounds on. The last two Stops are for the new run and that one-shot.
  EXPECT_EQ(kinds,
            (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Stop, Kind::Play, Kind::Stop, Kind::Stop}));
  EXPECT_EQ(scene.System<AudioSystem>().voiceCount(), 0u);
}

TEST_F(AudioFixture, SoundStartedAndStoppedInOneTickIsNeverSent) {
  // Requests wait for the next tick before they reach the backend, so a Stop in between drops the
  // sound and leaves neither a Play nor a Stop event.
  source.PlayOneShot(lib.Get(ShopSounds::kClick));
  source.Stop();
  scene.Tick();
  EXPECT_TRUE(rec().events().empty());
}

TEST_F(AudioFixture, InactiveOrDisabledSourcesAreSilent) {
  source.clip = &lib.Get(ShopSounds::kHover);
  source.loop = true;
  source.Play();
  scene.Tick();
  object.SetActive(false);  // silences what plays
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(lib.Get(ShopSounds::kClick));
  source.Play();
  scene.Tick();
  // The object is made active again so that the disabled component alone accounts for the silence
  // of the next one-shot.
  object.SetActive(true);
  source.SetEnabled(false);
  source.PlayOneShot(lib.Get(ShopSounds::kClick));
  scene.Tick();
  // Requests made while the source is inactive or disabled are dropped, not queued: neither the
  // clicks nor the second Play turn up after reactivation.
  EXPECT_EQ(rec().PlayedNames(), (Names{"Hover_Clip"}));
  EXPECT_EQ(rec().events().back().kind, Kind::Stop);
}

TEST_F(AudioFixture, MuteAndVolumeReachSoundsAlreadyPlaying) {
  // Sixty ticks keep the voice sounding through all four ticks below, so the volume changes have
  // something to act on.
  const AudioClip clip = ClipOfTicks(60, "long");
  source.volume = 0.8f;
  source.PlayOneShot(clip, 0.5f);
  scene.Tick();
  source.mute = true;
  scene.Tick();
  source.mute = false;
  source.volume = 2.0f;  // clamped
  scene.Tick();
  scene.Tick();  // nothing changed: nothing sent
  ASSERT_EQ(rec().events().size(), 3u);
  // A one-shot's level is the source volume times its own scale, and the scale stays in force
  // while it sounds: 0.8 x 0.5 = 0.4 at the start, 0 when muted, then 2.0 x 0.5 = 1.0.
  EXPECT_FLOAT_EQ(rec().events()[0].volume, 0.4f);
  EXPECT_EQ(rec().events()[1].kind, Kind::Volume);
  EXPECT_FLOAT_EQ(rec().events()[1].volume, 0.0f);
  EXPECT_FLOAT_EQ(rec().events()[2].volume, 1.0f);
}

TEST_F(AudioFixture, OutputBackendHearsWhatTheRecorderHearsAndQuitStopsAll) {
  RecordingAudioBackend output;
  scene.System<AudioSystem>().SetOutput(&output);
  source.clip = &lib.Get(ShopSounds::kHover);
  source.loop = true;
  source.Play();
  source.PlayOneShot(lib.Get(ShopSounds::kMoney));
  scene.Tick();
  scene.Pause(true);
  scene.Pause(false);
  scene.Quit();
  std::vector<Kind> kinds;
  for (const auto& e : output.events()) kinds.push_back(e.kind);
  // Pause and Resume are sent once for the whole backend, while Quit sends one Stop for each of
  // the two voices still sounding.
  EXPECT_EQ(kinds,
            (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Pause, Kind::Resume, Kind::Stop, Kind::Stop}));
  EXPECT_EQ(output.PlayedNames(), rec().PlayedNames());
  // The output is a local, and the fixture's scene outlives the test body, so the pointer has to
  // be cleared before the local is destroyed.
  scene.System<AudioSystem>().SetOutput(nullptr);
}

TEST(AudioSystem, DefaultOutputIsUsedByNewScenesAndStoppedAtTeardown) {
  RecordingAudioBackend output;
  AudioSystem::SetDefaultOutput(&output);
  {
    // The inner block destroys the scene without a call to Quit, so the Stop expected below has to
    // come from teardown itself.
    Scene scene;
    auto& source = scene.CreateObject("s").AddComponent<AudioSource>();
    source.clip = &ShopSounds::Library().Get(ShopSounds::kTyping);
    source.loop = true;
    source.Play();
    scene.Tick();
  }
  // The default is shared by all scenes made later in the process; left set, it would point at a
  // destroyed recorder once this test returns.
  AudioSystem::SetDefaultOutput(nullptr);
  ASSERT_EQ(output.events().size(), 2u);
  EXPECT_EQ(output.events()[0].clip, "Typing_Clip");
  EXPECT_EQ(output.events()[1].kind, Kind::Stop) << "a looping voice must not outlive its scene";
}
