// The real shop played by the bot, its sounds going through the same mix the window plays: over
// minutes of coins, notes, steps and purchases piling up, no sample reaches the 16-bit rail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/Autoplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/app/ShopSession.h"

TEST(BusyShopSound, MinutesOfBotPlayNeverClip) {
  robustness::TempSaveDir dir;
  robustness::ShopSession session(dir.path(), 3);
  ASSERT_TRUE(session.started());
  VoiceMixer mix;
  AudioSystem& audio = session.scene().System<AudioSystem>();
  audio.SetOutput(&mix);
  session.Begin();
  Autoplay bot(session.app());

  // The mix runs in step with the ticks: one tick's worth of samples after each tick, as the
  // device pulls them in real time.
  constexpr size_t kPerTick = AudioClip::kSampleRate / kTicksPerSecond;
  constexpr int kMinutes = 6;
  std::vector<std::int16_t> block(kPerTick);
  std::vector<int> peakPerMinute(kMinutes, 0);
  std::int64_t railHits = 0;
  for (int minute = 0; minute < kMinutes; ++minute)
    for (int t = 0; t < 60 * kTicksPerSecond; ++t) {
      bot.BeforeTick();
      session.app().Tick();
      mix.Render(block.data(), block.size());
      for (std::int16_t s : block) {
        railHits += s >= 32767 || s <= -32767;
        peakPerMinute[static_cast<size_t>(minute)] =
            std::max(peakPerMinute[static_cast<size_t>(minute)], std::abs(static_cast<int>(s)));
      }
    }
  audio.SetOutput(nullptr);

  const VoiceMixer::Meter m = mix.meter();
  EXPECT_EQ(railHits, 0);
  EXPECT_LE(*std::max_element(peakPerMinute.begin(), peakPerMinute.end()),
            static_cast<int>(VoiceMixer::kCeiling * 32767.0f) + 1);
  // The run was busy enough to matter: sounds overlapped past full scale, which a plain sum clips.
  EXPECT_GT(m.peakSum, 1.0f);
  EXPECT_GE(m.mostVoices, 4u);
  // And the limiter stayed an exception, not a lid on everything.
  EXPECT_LT(static_cast<double>(m.limited) / static_cast<double>(m.rendered), 0.05);
  for (int minute = 1; minute < kMinutes; ++minute)
    EXPECT_GT(peakPerMinute[static_cast<size_t>(minute)], 3000) << "minute " << minute << " is heard";
}
