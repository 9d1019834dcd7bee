/*
 * Boils the stored readings down to shares and means. Late and Minutes only pick a half-open index
 * range and hand it to Over, which does all the summing; SummaryFields formats the whole run, then
 * the last stretch. None of them changes the readings.
 */
#include "app/AutoplayStats.h"

#include <algorithm>
#include <cstdio>

AutoplayFigures AutoplayStats::Over(size_t from, size_t to, int map) const {
  AutoplayFigures f;
  to = std::min(to, m_readings.size());
  long beds = 0, empty = 0, waiting = 0, served = 0, ticks = 0, panel = 0, idle = 0;
  for (size_t i = from; i < to; ++i) {
    ticks += m_readings[i].ticks;
    panel += m_readings[i].panelTicks;
    idle += m_readings[i].idleTicks;
    for (int m = 1; m <= 2; ++m) {
      if (map != 0 && m != map) continue;
      const AutoplayMapReading& r = m_readings[i].maps[m - 1];
      beds += r.beds;
      empty += r.emptyBeds;
      waiting += r.waiting;
      served += r.served;
    }
    ++f.samples;
  }
  if (f.samples == 0) return f;
  const double n = f.samples;
  // A ratio of sums, not a mean of ratios: 1 of 2 beds empty, then 1 of 8, gives 2/10 = 0.2, not
  // 0.31.
  f.emptyShare = beds > 0 ? static_cast<double>(empty) / static_cast<double>(beds) : 0;
  f.emptyBeds = static_cast<double>(empty) / n;
  f.beds = static_cast<double>(beds) / n;
  f.waiting = static_cast<double>(waiting) / n;
  // A reading counts the pets served in the minute before it.
  f.servedPerMinute = static_cast<double>(served) / n;
  // Ticks belong to the whole shop, so a single map's figures keep both shares at 0.
  if (map == 0 && ticks > 0) {
    f.panelShare = static_cast<double>(panel) / static_cast<double>(ticks);
    f.idleShare = static_cast<double>(idle) / static_cast<double>(ticks);
  }
  return f;
}

AutoplayFigures AutoplayStats::Late(int map) const {
  const size_t n = m_readings.size();
  // The indices are unsigned: with 12 readings, 12 - 30 would wrap round, hence the test first.
  return Over(n > kLateReadings ? n - kLateReadings : 0, n, map);
}

AutoplayFigures AutoplayStats::Minutes(int first, int last, int map) const {
  // Starts inverted, so no match leaves from >= to and yields empty figures. Everything between
  // the first and last match counts, which relies on readings being in minute order.
  size_t from = m_readings.size(), to = 0;
  for (size_t i = 0; i < m_readings.size(); ++i)
    if (m_readings[i].minute >= first && m_readings[i].minute <= last) {
      from = std::min(from, i);
      to = i + 1;
    }
  return from < to ? Over(from, to, map) : AutoplayFigures{};
}

std::string AutoplayStats::SummaryFields() const {
  std::string out;
  char part[300];
  auto add = [&](const AutoplayFigures& f, const char* suffix) {
    std::snprintf(part, sizeof part,
                  "empty_share%s %.2f | empty_beds%s %.1f | bought_beds%s %.1f | waiting%s %.1f | "
                  "served_per_min%s %.2f | panel_share%s %.2f | idle_share%s %.2f",
                  suffix, f.emptyShare, suffix, f.emptyBeds, suffix, f.beds, suffix, f.waiting, suffix,
                  f.servedPerMinute, suffix, f.panelShare, suffix, f.idleShare);
    out += out.empty() ? "" : " | ";
    out += part;
  };
  add(Whole(), "");
  add(Late(), "_last30");
  return out;
}
