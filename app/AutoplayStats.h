// The autoplay bot's late-game figures: how full the shop runs. Once a simulated minute the bot
// hands in what it reads off the shop (bought beds, empty ones, pets waiting at the receptions,
// pets served since the last reading); this keeps the readings and sums them over the whole run
// and over its last stretch, the figures balancing and the bot's checks look at.
#pragma once

#include <array>
#include <string>
#include <vector>

/// One reading of one map.
struct AutoplayMapReading {
  int beds = 0;
  int emptyBeds = 0;
  int waiting = 0;
  /// Pets that left their bed served since the previous reading.
  int served = 0;
};

/// One reading of the whole shop, at one simulated minute.
struct AutoplayReading {
  int minute = 0;
  std::array<AutoplayMapReading, 2> maps{};
  /// Ticks since the previous reading, and of them those the bot spent on the way to or at the
  /// upgrade-and-hire table, and with nothing to do.
  int ticks = 0;
  int panelTicks = 0;
  int idleTicks = 0;
};

/// Figures over a run of readings (both maps together, or one map).
struct AutoplayFigures {
  int samples = 0;
  /// Share of bought beds standing empty: empty beds over bought beds, both summed over the
  /// readings (0 with no bed bought).
  double emptyShare = 0;
  /// Means per reading.
  double emptyBeds = 0;
  double beds = 0;
  double waiting = 0;
  /// Pets served per simulated minute.
  double servedPerMinute = 0;
  /// Shares of the time the bot spent on the upgrade-and-hire table and idle (both maps only).
  double panelShare = 0;
  double idleShare = 0;
};

class AutoplayStats {
 public:
  /// The stretch the late-game figures cover, in readings (one a minute).
  static constexpr int kLateReadings = 30;

  void Add(const AutoplayReading& reading) { m_readings.push_back(reading); }
  const std::vector<AutoplayReading>& readings() const { return m_readings; }

  /// Over readings [from, to) of `map` (1 or 2), or of both maps with map 0.
  AutoplayFigures Over(size_t from, size_t to, int map = 0) const;
  AutoplayFigures Whole(int map = 0) const { return Over(0, m_readings.size(), map); }
  /// Over the last kLateReadings readings (all of them in a shorter run).
  AutoplayFigures Late(int map = 0) const;
  /// Over the readings of minutes [first, last] (both ends counted), e.g. 91..120.
  AutoplayFigures Minutes(int first, int last, int map = 0) const;

  /// "empty_share 0.42 | empty_beds 5.1 | ... | empty_share_last30 0.30 | ..." for the summary line.
  std::string SummaryFields() const;

 private:
  std::vector<AutoplayReading> m_readings;
};
