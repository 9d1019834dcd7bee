/*
 * Converts moments between tick counts, a packed 64-bit value and text. The clock reading goes
 * through nanoseconds to ticks; packing puts the kind above the ticks, and unpacking goes through
 * the constructor, which clamps. Text splits the ticks into whole days, turned into a calendar
 * date, and the remainder within the day.
 */
#include "engine/platform/DateTime.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

// Days since 0001-01-01 to a proleptic Gregorian civil date (Howard Hinnant's algorithm, shifted
// from the 1970 epoch).
void CivilFromDays(std::int64_t daysSince0001, int& y, unsigned& m, unsigned& d) {
  // Years are counted from 1 March so that the leap day falls last. Day 0 gives z = 306, doy 306
  // and mp 10, hence d 1 and m 1.
  std::int64_t z = daysSince0001 - 719162 + 719468;  // to days since 1970, then to 0000-03-01
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they take the next civil year: day 0 gives
  // 0 + 1.
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  return FromUnixNanoseconds(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
}

std::int64_t DateTime::ToBinary() const {
  std::uint64_t flags = 0;
  if (m_kind == Kind::Utc)
    flags = std::uint64_t{1} << 62;
  else if (m_kind == Kind::Local)
    flags = std::uint64_t{2} << 62;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(m_ticks) | flags);
}

DateTime DateTime::FromBinary(std::int64_t packed) {
  const std::uint64_t bits = static_cast<std::uint64_t>(packed);
  // Shifting the unsigned copy brings in zeros, although a Local value is negative when signed.
  const unsigned flags = static_cast<unsigned>(bits >> 62);
  const Kind kind = flags == 1 ? Kind::Utc : flags >= 2 ? Kind::Local : Kind::Unspecified;
  return DateTime(static_cast<std::int64_t>(bits & kTicksMask), kind);
}

std::string DateTime::ToString() const {
  int y;
  unsigned mo, d;
  CivilFromDays(m_ticks / TimeSpan::kTicksPerDay, y, mo, d);
  const std::int64_t inDay = m_ticks % TimeSpan::kTicksPerDay;
  const int h = static_cast<int>(inDay / TimeSpan::kTicksPerHour);
  const int mi = static_cast<int>(inDay / TimeSpan::kTicksPerMinute % 60);
  const int s = static_cast<int>(inDay / TimeSpan::kTicksPerSecond % 60);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", y, mo, d, h, mi, s);
  return buf;
}
