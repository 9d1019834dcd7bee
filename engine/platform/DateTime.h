// A calendar moment as the game stores it: 100 ns ticks since 0001-01-01 00:00, with the kind
// flags in the top two bits of the packed 64-bit form ("unbiasedTimer" keeps that packed value as
// decimal text). Only UTC moments are made here; differences are what the game uses.
#pragma once

#include <cstdint>
#include <string>

/// A signed span in 100 ns ticks; the component accessors truncate toward zero, so a span of
/// -25 h has Days() -1 and Hours() -1.
struct TimeSpan {
  std::int64_t ticks = 0;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  static constexpr TimeSpan FromSeconds(double s) { return {static_cast<std::int64_t>(s * kTicksPerSecond)}; }
  static constexpr TimeSpan FromHours(double h) { return {static_cast<std::int64_t>(h * kTicksPerHour)}; }

  int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  /// Ticks at 1970-01-01 00:00 UTC.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  /// Ticks are clamped to [0, kMaxTicks].
  constexpr explicit DateTime(std::int64_t ticks, Kind kind = Kind::Utc)
      : m_ticks(ticks < 0           ? 0
                : ticks > kMaxTicks ? kMaxTicks
                                    : ticks),
        m_kind(kind) {}

  static DateTime FromUnixNanoseconds(std::int64_t ns) { return DateTime(kUnixEpochTicks + ns / 100); }
  static DateTime FromUnixSeconds(std::int64_t s) {
    return DateTime(kUnixEpochTicks + s * TimeSpan::kTicksPerSecond);
  }
  /// The system's wall clock (the one a user can wind).
  static DateTime UtcNow();

  /// Packed form: ticks in the low 62 bits, kind in the top two (Utc 0b01, Local 0b10).
  std::int64_t ToBinary() const;
  /// Inverse of ToBinary. Out-of-range ticks are clamped.
  static DateTime FromBinary(std::int64_t packed);

  std::int64_t Ticks() const { return m_ticks; }
  Kind kind() const { return m_kind; }
  /// Hour of the day, 0 to 23.
  int Hour() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerHour) % 24); }

  DateTime operator+(TimeSpan s) const { return DateTime(m_ticks + s.ticks, m_kind); }
  DateTime operator-(TimeSpan s) const { return DateTime(m_ticks - s.ticks, m_kind); }
  TimeSpan operator-(DateTime o) const { return {m_ticks - o.m_ticks}; }
  DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
  bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
  auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }

  /// "2026-12-23 04:30:00" (for log lines).
  std::string ToString() const;

 private:
  std::int64_t m_ticks = 0;
  Kind m_kind = Kind::Utc;
};
