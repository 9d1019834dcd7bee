// The bot's late-game figures from its minute readings: shares summed before dividing, means per
// reading, windows by count and by minute.
#include <gtest/gtest.h>

#include "app/AutoplayStats.h"

namespace {

AutoplayReading Reading(int minute, AutoplayMapReading map1, AutoplayMapReading map2 = {}) {
  AutoplayReading r;
  r.minute = minute;
  r.maps = {map1, map2};
  r.ticks = 3600;
  return r;
}

}  // namespace

TEST(AutoplayStats, FiguresOverReadings) {
  AutoplayStats stats;
  // Minutes 1-10 with a small shop of map 1 mostly empty; 11-40 with both maps, fuller.
  for (int m = 1; m <= 10; ++m) stats.Add(Reading(m, {4, 3, 0, 1}));
  for (int m = 11; m <= 40; ++m) {
    AutoplayReading r = Reading(m, {10, 2, 5, 6}, {10, 6, 7, 2});
    r.panelTicks = 360;
    r.idleTicks = m == 40 ? 3600 : 0;
    stats.Add(r);
  }

  struct Case {
    const char* what;
    AutoplayFigures got;
    int samples;
    double emptyShare, waiting, served, panel, idle;
  };
  const Case cases[] = {
      // Empty over bought, each summed: (30 + 240) / (40 + 600), not the mean of the shares.
      {"the whole run", stats.Whole(), 40, 270.0 / 640.0, 360.0 / 40, 250.0 / 40, 10800.0 / 144000,
       3600.0 / 144000},
      {"the last 30 readings", stats.Late(), 30, 240.0 / 600.0, 12, 8, 0.1, 1.0 / 30},
      {"map 2 alone", stats.Late(2), 30, 0.6, 7, 2, 0, 0},
      {"minutes 5 to 12", stats.Minutes(5, 12), 8, (6 * 3 + 2 * 8.0) / (6 * 4 + 2 * 20.0), 24.0 / 8,
       (6 + 16.0) / 8, 720.0 / (8 * 3600), 0},
      {"minutes no reading covers", stats.Minutes(50, 60), 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.samples, c.samples) << c.what;
    EXPECT_NEAR(c.got.emptyShare, c.emptyShare, 1e-9) << c.what;
    EXPECT_NEAR(c.got.waiting, c.waiting, 1e-9) << c.what;
    EXPECT_NEAR(c.got.servedPerMinute, c.served, 1e-9) << c.what;
    EXPECT_NEAR(c.got.panelShare, c.panel, 1e-9) << c.what;
    EXPECT_NEAR(c.got.idleShare, c.idle, 1e-9) << c.what;
  }
}

TEST(AutoplayStats, ShortRunsAndNoBeds) {
  AutoplayStats stats;
  EXPECT_EQ(stats.Late().samples, 0);
  EXPECT_EQ(stats.Late().emptyShare, 0);
  // No bed bought yet: nothing stands empty, and the late window is the whole short run.
  stats.Add(Reading(1, {0, 0, 2, 0}));
  stats.Add(Reading(2, {2, 1, 3, 0}));
  EXPECT_EQ(stats.Late().samples, 2);
  EXPECT_DOUBLE_EQ(stats.Late().emptyShare, 0.5);
  EXPECT_DOUBLE_EQ(stats.Whole().waiting, 2.5);
  // The summary reads the run and its last stretch, each field once under its own name.
  const std::string fields = stats.SummaryFields();
  EXPECT_NE(fields.find("empty_share 0.50 |"), std::string::npos) << fields;
  EXPECT_NE(fields.find("| empty_share_last30 0.50 |"), std::string::npos) << fields;
  EXPECT_NE(fields.find("| served_per_min_last30 0.00"), std::string::npos) << fields;
}
