// The game's mix: a sound alone comes out as it was made (only quieter by the headroom), voices
// start, stop, loop and pause as the audio system asks, and however many pile up no sample reaches
// the 16-bit rail while the mix stays loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/VoiceMixer.h"
#include "game/core/ShopSounds.h"

namespace {
const AudioClip& Clip(std::string_view name) {
  return ShopSounds::Library().Get(name);
}

// Only the clip's address is stored, so the clip must outlive the voice. Library clips do.
VoiceStart Start(AudioVoice id, const AudioClip& clip, float volume = 1.0f, bool loop = false) {
  VoiceStart s;
  s.voice = id;
  s.clip = &clip;
  s.volume = volume;
  s.loop = loop;
  return s;
}

// Renders in blocks as an audio device would, with the last one cut to fit: 1000 frames at 512 are
// asked for as 512 and 488. The block must not be 0, or the loop would never advance.
std::vector<std::int16_t> Pull(VoiceMixer& mix, size_t frames, size_t block = 512) {
  std::vector<std::int16_t> out(frames);
  for (size_t at = 0; at < frames; at += block) mix.Render(out.data() + at, std::min(block, frames - at));
  return out;
}

int Peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// -32767 counts as the rail because samples are scaled by 32767 on both sides.
bool AtTheRail(std::int16_t v) {
  return v >= 32767 || v <= -32767;
}

// The cast drops the fraction, so one is added to let a sample rounded up to the ceiling pass.
constexpr int kCeilingSample = static_cast<int>(VoiceMixer::kCeiling * 32767.0f) + 1;
}  // namespace

TEST(VoiceMixer, ASoundAloneIsTheClipAtHeadroomLevel) {
  for (const std::string& name : ShopSounds::Library().Names()) {
    for (float volume : {1.0f, 0.35f}) {
      SCOPED_TRACE(name + " at " + std::to_string(volume));
      const AudioClip& clip = Clip(name);
      VoiceMixer mix;
      mix.Play(Start(1, clip, volume));
      // The 100 frames past the clip's end show that the voice leaves silence behind and is
      // removed.
      const std::vector<std::int16_t> out = Pull(mix, clip.samples().size() + 100, 441);
      int worst = 0;
      for (size_t i = 0; i < clip.samples().size(); ++i) {
        // The expected sample is worked out directly from the clip, so any limiting would show as
        // a difference. One step is allowed for rounding.
        const long want = std::lrint(clip.samples()[i] * volume * VoiceMixer::kHeadroom * 32767.0f);
        worst = std::max(worst, static_cast<int>(std::labs(want - out[i])));
      }
      EXPECT_LE(worst, 1) << "a lone sound must not be limited or rescaled";
      for (size_t i = clip.samples().size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
      EXPECT_EQ(mix.voiceCount(), 0u) << "a one-shot ends by itself";
      EXPECT_FLOAT_EQ(mix.limiterGain(), 1.0f);
    }
  }
}

TEST(VoiceMixer, StopVolumeLoopAndPauseDoWhatTheAudioSystemAsks) {
  const AudioClip& hum = Clip(ShopSounds::kHover);
  VoiceMixer mix;
  mix.Play(Start(7, hum, 1.0f, true));
  const size_t len = hum.samples().size();
  std::vector<std::int16_t> twice = Pull(mix, 2 * len);
  EXPECT_EQ(mix.voiceCount(), 1u) << "a loop keeps sounding";
  EXPECT_EQ(twice[len + len / 3], twice[len / 3]) << "the second round is the first again";

  // Paused: silence, and the sound resumes where it stood rather than starting over.
  mix.SetPaused(true);
  EXPECT_EQ(Peak(Pull(mix, 4096)), 0);
  mix.SetPaused(false);
  std::vector<std::int16_t> after = Pull(mix, len / 3);
  // Two whole rounds left the voice at the clip's start, so the first third comes next. Had the
  // 4096 paused frames moved the position, the samples would be shifted.
  EXPECT_EQ(after, std::vector<std::int16_t>(twice.begin(), twice.begin() + static_cast<long>(len / 3)));

  mix.SetVolume(7, 0.5f);
  const int full = Peak(std::vector<std::int16_t>(twice.begin(), twice.begin() + static_cast<long>(len)));
  // The voice now stands a third into the clip, but a pull of one full length wraps round and
  // covers every sample, so its peak can be compared with that of a whole round.
  const int half = Peak(Pull(mix, len));
  EXPECT_NEAR(half, full / 2, 2);
  mix.SetVolume(99, 1.0f);  // a voice that is gone: nothing happens
  mix.Stop(99);
  EXPECT_EQ(mix.voiceCount(), 1u);
  mix.Stop(7);
  EXPECT_EQ(mix.voiceCount(), 0u);
  EXPECT_EQ(Peak(Pull(mix, 1024)), 0);

  // A missing clip is never a voice.
  VoiceStart none;
  none.voice = 9;
  mix.Play(none);
  EXPECT_EQ(mix.voiceCount(), 0u);
}

TEST(VoiceMixer, PilesOfSoundsNeverReachTheRailAndStayLoud) {
  // One case of the pile-up test: the clips are all started in turn, and that is repeated for the
  // given number of copies. A stagger of 44 samples is about a millisecond at 44100 a second.
  struct Pile {
    const char* name;
    std::vector<std::string> clips;
    size_t copies;
    size_t staggerSamples;  // between one start and the next
  };
  const std::vector<std::string> all = ShopSounds::Library().Names();
  const Pile piles[] = {
      {"a whole purchase at once", {std::string(ShopSounds::kMoneyGive)}, VoiceMixer::kMaxVoices, 0},
      {"notes landing a millisecond apart",
       {std::string(ShopSounds::kMoneyGive)},
       VoiceMixer::kMaxVoices,
       44},
      {"every sound together", all, 2, 0},
      {"every sound, staggered", all, 3, 300},
      {"more voices than there are", {std::string(ShopSounds::kAchievement)}, VoiceMixer::kMaxVoices + 8, 0},
  };
  for (const Pile& pile : piles) {
    SCOPED_TRACE(pile.name);
    VoiceMixer mix;
    std::vector<std::int16_t> out;
    AudioVoice id = 1;
    for (size_t c = 0; c < pile.copies; ++c)
      for (const std::string& name : pile.clips) {
        // Each start takes a new id, so copies of the same clip are separate voices that add up.
        mix.Play(Start(id++, Clip(name)));
        if (pile.staggerSamples) {
          std::vector<std::int16_t> step = Pull(mix, pile.staggerSamples, 64);
          // What sounds between two starts is kept, so the checks below cover the build-up of the
          // pile as well as its end.
          out.insert(out.end(), step.begin(), step.end());
        }
      }
    // One pile asks for eight voices more than the maximum, so the mixer has to hold the limit
    // itself.
    EXPECT_LE(mix.voiceCount(), VoiceMixer::kMaxVoices);
    // Three seconds outlast the clips, which are under two seconds each, and leave the limiter
    // time to recover before its gain is checked.
    std::vector<std::int16_t> rest = Pull(mix, 3 * AudioClip::kSampleRate, 1024);
    out.insert(out.end(), rest.begin(), rest.end());
    // Guards the test itself: if the unlimited sum stayed within 1.0, the rail checks would pass
    // without the limiter doing anything.
    EXPECT_GT(mix.meter().peakSum, 1.0f) << "the pile would clip without the limiter";
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), AtTheRail));
    EXPECT_LE(Peak(out), kCeilingSample);
    // The lower bound is nine tenths of the ceiling, so a limiter that turned the pile down too
    // far would fail here.
    EXPECT_GT(Peak(out), kCeilingSample * 9 / 10) << "limited, not muted";
    EXPECT_EQ(mix.voiceCount(), 0u);
    EXPECT_GT(mix.limiterGain(), 0.99f) << "the level comes back once the pile is over";
  }
}
