#include "engine/platform/SecureClock.h"

#include <time.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace {

std::int64_t BootTimeNs() {
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The boot id cannot change while the process runs, so it is read once.
const std::string& SystemBootId() {
  static const std::string id = [] {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string line;
    if (!in || !std::getline(in, line))
      Log::Warning("clock: no boot id; saved clock state cannot be trusted");
    return line;
  }();
  return id;
}

ClockSources& DefaultSources() {
  static ClockSources s = ClockSources::System();
  return s;
}

bool ParseInt(std::string_view s, std::int64_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

bool PlainId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

constexpr std::string_view kVersion = "sc1";

}  // namespace

ClockSources ClockSources::System() {
  return {[] { return DateTime::UtcNow(); }, [] { return BootTimeNs(); }, [] { return SystemBootId(); }};
}

ClockSources ManualClock::Sources() {
  return {[this] { return wall; }, [this] { return bootNs; }, [this] { return bootId; }};
}

SecureClock::SecureClock(Scene&) : m_sources(DefaultSources()) {}
SecureClock::SecureClock(ClockSources sources) : m_sources(std::move(sources)) {}

void SecureClock::SetDefaultSources(ClockSources sources) {
  DefaultSources() = std::move(sources);
}
void SecureClock::SetSources(ClockSources sources) {
  m_sources = std::move(sources);
}

DateTime SecureClock::Now() {
  const std::string id = m_sources.bootId ? m_sources.bootId() : std::string();
  const std::int64_t boot = m_sources.bootNs ? m_sources.bootNs() : 0;
  if (m_anchored && id == m_bootId && (!id.empty() || m_anchorMadeHere)) {
    if (boot >= m_bootNs) return DateTime(m_wallTicks + (boot - m_bootNs) / 100);
    Log::Warning("clock: boot clock went backwards; using wall time");
  } else if (m_anchored) {
    Log::Info("clock: new boot; using wall time");
  }
  const DateTime wall = m_sources.wall ? m_sources.wall() : DateTime::UtcNow();
  m_anchored = true;
  m_anchorMadeHere = true;
  m_bootId = id;
  m_wallTicks = wall.Ticks();
  m_bootNs = boot;
  return wall;
}

std::string SecureClock::SaveState() const {
  if (!m_anchored) return {};
  return std::string(kVersion) + ";" + m_bootId + ";" + std::to_string(m_wallTicks) + ";" +
         std::to_string(m_bootNs);
}

bool SecureClock::LoadState(std::string_view text) {
  if (text.empty()) return false;
  const auto parts = Split(text, ';');
  std::int64_t wallTicks = 0, bootNs = 0;
  if (parts.size() != 4 || parts[0] != kVersion || !PlainId(parts[1]) || !ParseInt(parts[2], wallTicks) ||
      !ParseInt(parts[3], bootNs) || wallTicks < 0 || wallTicks > DateTime::kMaxTicks || bootNs < 0) {
    Log::Warning("clock: saved clock state unreadable; using wall time");
    return false;
  }
  m_anchored = true;
  m_anchorMadeHere = false;
  m_bootId = std::string(parts[1]);
  m_wallTicks = wallTicks;
  m_bootNs = bootNs;
  return true;
}
