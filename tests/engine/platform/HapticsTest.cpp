// Haptics: nothing plays until the library is switched on, impulses are recorded with their tick
// and reach the sink, and the default sink is a debug line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"

// Each test takes the Haptics system from its own Scene, sends impulses through the named calls or
// through Play, and reads the outcome from the played list, the counts per type, a sink or the
// captured log. The on/off switch belongs to the scene's system, while the default sink is static
// and outlives any one scene.
TEST(Haptics, ImpulsesNeedTheLibrarySwitchedOn) {
  Scene scene;
  Haptics& h = scene.System<Haptics>();
  LogCapture log;
  h.LightImpact();
  EXPECT_TRUE(h.played().empty());
  EXPECT_EQ(h.activations(), 0);
  EXPECT_TRUE(log.Contains("light impact dropped"));

  h.SetHapticsActive(true);
  h.SoftImpact();
  EXPECT_EQ(h.activations(), 1);
  EXPECT_EQ(h.Count(HapticType::SoftImpact), 1);
  h.SetHapticsActive(false);
  h.SoftImpact();
  EXPECT_EQ(h.Count(HapticType::SoftImpact), 1);
}

TEST(Haptics, RecordsInOrderWithTicksAndFeedsTheSink) {
  Scene scene;
  Haptics& h = scene.System<Haptics>();
  std::vector<HapticType> sunk;
  h.SetSink([&](HapticType t) { sunk.push_back(t); });
  h.SetHapticsActive(true);
  h.LightImpact();
  scene.RunTicks(3);
  h.SoftImpact();
  // Play with a type has to take the same path as the named calls, so it adds a third record and
  // reaches the sink too.
  h.Play(HapticType::LightImpact);

  ASSERT_EQ(h.played().size(), 3u);
  EXPECT_EQ(h.played()[0].tick, 0);
  EXPECT_EQ(h.played()[1].tick, 3);
  EXPECT_EQ(h.played()[1].type, HapticType::SoftImpact);
  EXPECT_EQ(sunk, (std::vector<HapticType>{HapticType::LightImpact, HapticType::SoftImpact,
                                           HapticType::LightImpact}));
  EXPECT_EQ(h.Count(HapticType::LightImpact), 2);
  EXPECT_EQ(static_cast<int>(HapticType::LightImpact), 4);
  EXPECT_EQ(static_cast<int>(HapticType::SoftImpact), 8);
}

TEST(Haptics, DefaultSinkLogsAndUnknownTypesAreIgnored) {
  Scene scene;
  Haptics& h = scene.System<Haptics>();
  h.SetHapticsActive(true);
  LogCapture log;
  h.SoftImpact();
  EXPECT_TRUE(log.Contains("haptics: soft impact"));
  // 5 is neither LightImpact (4) nor SoftImpact (8), so it is logged and leaves the played list at
  // one entry.
  h.Play(static_cast<HapticType>(5));
  EXPECT_TRUE(log.Contains("unknown type 5"));
  EXPECT_EQ(h.played().size(), 1u);
}

TEST(Haptics, NewScenesTakeTheDefaultSink) {
  int rumbles = 0;
  Haptics::SetDefaultSink([&](HapticType) { ++rumbles; });
  {
    Scene scene;
    Haptics& h = scene.System<Haptics>();
    h.SetHapticsActive(true);
    h.LightImpact();
  }
  // The sink refers to a local of this test and is held statically, so it must be cleared before
  // the test returns.
  Haptics::SetDefaultSink({});
  EXPECT_EQ(rumbles, 1);
}
