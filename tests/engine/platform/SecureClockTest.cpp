// The tamper-resistant clock: winding the wall clock within a boot does not move it, a reboot
// falls back to wall time, saved state carries the anchor across restarts, bad state is ignored.
// Also the packed date-time form the game stores.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/SecureClock.h"

// Checks SecureClock against a ManualClock whose wall time, boot time and boot id the tests move
// by hand. The first Now pairs the wall time with the boot time as an anchor, and later calls add
// the boot time elapsed since then, so changes to the wall clock alone have no effect. SaveState
// writes the anchor with its boot id, and LoadState hands it to another instance, which uses it
// only while the boot id matches. The last tests cover the DateTime and TimeSpan arithmetic
// underneath.
TEST(SecureClock, WindingTheWallClockWithinABootDoesNotMoveNow) {
  ManualClock m;
  SecureClock clock(m.Sources());
  const DateTime start = clock.Now();
  EXPECT_EQ(start, m.wall);

  m.Advance(90);
  EXPECT_EQ(clock.Now() - start, TimeSpan::FromSeconds(90)) << "real time still counts";

  m.wall = m.wall + TimeSpan::FromHours(30);  // the player winds the clock forward
  EXPECT_EQ(clock.Now() - start, TimeSpan::FromSeconds(90));
  m.wall = m.wall - TimeSpan::FromHours(60);  // ... and back
  m.Advance(10);
  EXPECT_EQ(clock.Now() - start, TimeSpan::FromSeconds(100));
}

TEST(SecureClock, SavedStateSurvivesARestartInTheSameBoot) {
  ManualClock m;
  std::string saved;
  DateTime before;
  {
    SecureClock first(m.Sources());
    before = first.Now();
    saved = first.SaveState();
  }
  // Advance moves wall and boot time together, while the next line moves the wall alone. Of the 23
  // hours the wall gains, only these 3 may appear in Now.
  m.Advance(3 * 3600);
  m.wall = m.wall + TimeSpan::FromHours(20);  // wound while the game was closed

  SecureClock second(m.Sources());
  ASSERT_TRUE(second.LoadState(saved));
  EXPECT_EQ(second.Now() - before, TimeSpan::FromHours(3));
  EXPECT_EQ(second.SaveState(), saved) << "reading does not move the anchor";
}

TEST(SecureClock, AfterARebootFallsBackToWallTime) {
  ManualClock m;
  SecureClock first(m.Sources());
  // Called for its side effect: it sets the anchor. Without it SaveState would return an empty
  // string and the load below would fail.
  first.Now();
  const std::string saved = first.SaveState();

  m.bootId = "boot-2";
  m.bootNs = 5'000'000'000;  // the boot clock starts again
  m.wall = m.wall + TimeSpan::FromHours(5);

  SecureClock second(m.Sources());
  // Loading succeeds even though the boot id differs, since the text is well formed. The mismatch
  // is acted on in Now, which is why the log capture can start after this line.
  ASSERT_TRUE(second.LoadState(saved));
  LogCapture log;
  EXPECT_EQ(second.Now(), m.wall);
  EXPECT_TRUE(log.Contains("new boot"));
  // From there the new boot anchors the clock: winding is caught again.
  m.Advance(60);
  m.wall = m.wall + TimeSpan::FromHours(1);
  EXPECT_EQ(second.Now(), m.wall - TimeSpan::FromHours(1));
}

TEST(SecureClock, UnreadableStateIsIgnoredWithOneWarning) {
  // Each entry breaks one rule of the form tag;boot id;number;number: missing or extra fields, a
  // non-number, a negative, another tag, an empty id, a space in the id, or a number too large for
  // 64 bits.
  const char* bad[] = {
      "garbage",          "sc1;boot-1;12;",
      "sc1;boot-1;abc;5", "sc1;boot-1;-4;5",
      "sc1;boot-1;4;-5",  "sc2;boot-1;4;5",
      "sc1;;4;5",         "sc1;boot 1;4;5",
      "sc1;boot-1;4;5;6", "sc1;boot-1;99999999999999999999999;5",
  };
  for (const char* text : bad) {
    ManualClock m;
    SecureClock clock(m.Sources());
    LogCapture log;
    EXPECT_FALSE(clock.LoadState(text)) << text;
    EXPECT_EQ(log.Count("saved clock state unreadable"), 1) << text;
    // A rejected state must leave no partial anchor behind, so the first Now starts from the wall
    // time.
    EXPECT_EQ(clock.Now(), m.wall) << text;
  }
}

TEST(SecureClock, EmptyStateMeansNothingSavedAndLogsNothing) {
  ManualClock m;
  SecureClock clock(m.Sources());
  // No Now call has set an anchor yet, so there is nothing to save.
  EXPECT_EQ(clock.SaveState(), "");
  LogCapture log;
  EXPECT_FALSE(clock.LoadState(""));
  EXPECT_EQ(log.Lines(), 0);
}

TEST(SecureClock, UnknownBootIdTrustsOnlyThisProcess) {
  ManualClock m;
  m.bootId = "";
  SecureClock clock(m.Sources());
  const DateTime start = clock.Now();
  m.Advance(5);
  m.wall = m.wall + TimeSpan::FromHours(2);
  EXPECT_EQ(clock.Now() - start, TimeSpan::FromSeconds(5)) << "within the process the boot clock holds";

  SecureClock restarted(m.Sources());
  // The text is valid and loads, but an empty boot id matches no saved one, so Now returns the
  // wall time, including the two hours it was wound.
  ASSERT_TRUE(restarted.LoadState("sc1;boot-1;1000;5"));
  EXPECT_EQ(restarted.Now(), m.wall) << "a saved anchor cannot be matched without a boot id";
}

TEST(SecureClock, SystemSourcesGiveAPlausibleNow) {
  SecureClock clock(ClockSources::System());
  const DateTime a = clock.Now();
  const DateTime b = clock.Now();
  EXPECT_GE(b, a);
  EXPECT_LT((DateTime::UtcNow() - a).TotalSeconds(), 60.0);
  SecureClock again(ClockSources::System());
  ASSERT_TRUE(again.LoadState(clock.SaveState()));
  EXPECT_LT((again.Now() - b).TotalSeconds(), 60.0);
}

TEST(DateTime, PackedFormRoundTripsAndKeepsTheKind) {
  const DateTime utc = DateTime::FromUnixSeconds(1'766'464'200);  // 2025-12-23 04:30:00
  EXPECT_EQ(utc.ToString(), "2025-12-23 04:30:00");
  EXPECT_EQ(utc.Hour(), 4);
  const std::int64_t packed = utc.ToBinary();
  // The unsigned shift leaves just the top two bits, which hold the kind: 01 for UTC. The ticks
  // sit below them.
  EXPECT_EQ(static_cast<std::uint64_t>(packed) >> 62, 1u) << "UTC flag in the top bits";
  EXPECT_EQ(DateTime::FromBinary(packed), utc);
  EXPECT_EQ(DateTime::FromBinary(packed).kind(), DateTime::Kind::Utc);

  const DateTime local(utc.Ticks(), DateTime::Kind::Local);
  EXPECT_LT(local.ToBinary(), 0) << "local kind sets the sign bit";
  EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).Ticks(), utc.Ticks());
  // Plain ticks have both kind bits clear, which reads back as Unspecified.
  EXPECT_EQ(DateTime::FromBinary(utc.Ticks()).kind(), DateTime::Kind::Unspecified);
  EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks).ToString(), "1970-01-01 00:00:00");
  EXPECT_EQ(DateTime(0).ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(DateTime(DateTime::kMaxTicks).ToString(), "9999-12-31 23:59:59");
  EXPECT_EQ(DateTime(-5).Ticks(), 0) << "clamped";
}

TEST(DateTime, SpanComponentsTruncateTowardZero) {
  struct Case {
    double hours;
    int days, hoursPart;
  };
  // Days and hours carry the same sign: -25 hours is -1 day and -1 hour, not -2 days and 23 hours,
  // and -3.5 hours gives -3.
  const Case cases[] = {{3.0, 0, 3},     {24.0, 1, 0},  {25.0, 1, 1},
                        {-25.0, -1, -1}, {-3.5, 0, -3}, {0.99, 0, 0}};
  for (const Case& c : cases) {
    const TimeSpan s = TimeSpan::FromHours(c.hours);
    EXPECT_EQ(s.Days(), c.days) << c.hours;
    EXPECT_EQ(s.Hours(), c.hoursPart) << c.hours;
  }
  // 3725 seconds is 1 hour, 2 minutes and 5 seconds. Minutes returns the 2 left over after whole
  // hours, not the total of 62.
  EXPECT_EQ(TimeSpan::FromSeconds(3725).Minutes(), 2);
  EXPECT_EQ(TimeSpan::FromSeconds(3725).Seconds(), 5);
}
