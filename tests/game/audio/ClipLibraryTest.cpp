// The synthesised clips: every sound the game names exists, is audible, stays in range and starts
// and ends quietly; unknown names fall back to silence with one warning per name.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "game/core/ShopSounds.h"

TEST(ClipLibrary, EveryGameClipIsAudibleInRangeAndClickFree) {
  const ClipLibrary& lib = ShopSounds::Library();
  // This list has to match the library exactly: the size checks at the end fail if a clip is added
  // there but not here.
  const std::string_view names[] = {ShopSounds::kBedBought, ShopSounds::kAchievement, ShopSounds::kClick,
                                    ShopSounds::kMoneyGive, ShopSounds::kFootRight,   ShopSounds::kFootLeft,
                                    ShopSounds::kHover,     ShopSounds::kItemCollect, ShopSounds::kItemGive,
                                    ShopSounds::kMoney,     ShopSounds::kTyping};
  std::set<int> ids;
  for (std::string_view name : names) {
    const AudioClip* clip = lib.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    // Id 0 belongs to the silent fallback clip, so real clips need positive ids.
    EXPECT_GT(clip->id(), 0);
    ids.insert(clip->id());
    EXPECT_GT(clip->duration(), 0.02f) << name;
    EXPECT_LT(clip->duration(), 2.0f) << name;
    float peak = 0;
    double energy = 0;
    for (float s : clip->samples()) {
      // Checked before the peak is taken, because std::max(peak, NaN) keeps the old peak and would
      // hide a bad sample.
      ASSERT_TRUE(std::isfinite(s)) << name;
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.5f) << name << " is too quiet";
    // The mean of the squared samples must exceed 1e-4, an RMS level of 0.01. A single loud spike
    // in a silent clip could pass the peak check but not this one.
    EXPECT_GT(energy / clip->samples().size(), 1e-4) << name << " is mostly silence";
    EXPECT_LT(std::fabs(clip->samples().front()), 0.01f) << name << " starts with a click";
    EXPECT_LT(std::fabs(clip->samples().back()), 0.01f) << name << " ends with a click";
    ASSERT_EQ(clip->pcm16().size(), clip->samples().size());
    // Spot-checks one sample a third of the way in. The tolerance of 1e-4 is about three 16-bit
    // steps, since one step is 1/32767.
    EXPECT_NEAR(clip->pcm16()[clip->samples().size() / 3] / 32767.0f,
                clip->samples()[clip->samples().size() / 3], 1e-4f);
  }
  EXPECT_EQ(ids.size(), std::size(names)) << "ids are unique";
  EXPECT_EQ(lib.Names().size(), std::size(names));
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
  // Two separate libraries are filled, so the synthesis really runs twice; the shared library
  // would only be compared with itself.
  ClipLibrary a, b;
  ShopSounds::AddTo(a);
  ShopSounds::AddTo(b);
  ASSERT_FALSE(a.Names().empty());
  for (const std::string& name : a.Names()) EXPECT_EQ(a.Get(name).samples(), b.Get(name).samples()) << name;
  EXPECT_NE(a.Get(ShopSounds::kFootLeft).samples(), a.Get(ShopSounds::kFootRight).samples());
}

TEST(ClipLibrary, UnknownNameGivesSilenceAndWarnsOncePerName) {
  ClipLibrary lib;
  // The capture has to exist before the first lookup, because a name's only warning comes then.
  LogCapture log;
  const AudioClip& a = lib.Get("Bad_Sond");
  lib.Get("Bad_Sond");
  lib.Get("Other");
  EXPECT_EQ(&a, &lib.Silent());
  EXPECT_EQ(a.id(), 0);
  EXPECT_FALSE(a.empty());
  for (float s : a.samples()) ASSERT_EQ(s, 0.0f);
  EXPECT_EQ(log.Count("no clip named \"Bad_Sond\""), 1);
  EXPECT_EQ(log.Count("no clip named \"Other\""), 1);
  EXPECT_EQ(lib.Find("Bad_Sond"), nullptr);
}

TEST(AudioClip, ClampsOutOfRangeAndNonFiniteSamples) {
  AudioClip clip(7, "x", {2.0f, -3.0f, NAN, 0.5f});
  EXPECT_EQ(clip.samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
  // Full scale is 32767 both ways, so -1.0 gives -32767 and never -32768. 0.5 x 32767 = 16383.5 is
  // rounded up to 16384.
  EXPECT_EQ(clip.pcm16(), (std::vector<std::int16_t>{32767, -32767, 0, 16384}));
  EXPECT_FLOAT_EQ(clip.duration(), 4.0f / 44100.0f);
}
