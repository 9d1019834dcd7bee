// A "now" the player cannot wind forward by changing the system clock: the time away from the
// game may be worth a reward, so whatever pays for time away reads this clock, not the wall clock.
//
// How: the clock keeps an anchor (a wall reading, the boot clock at that moment and the boot
// id). Within the same boot, now = anchor wall + boot-clock time elapsed since the anchor; the
// boot clock (CLOCK_BOOTTIME) runs through suspend and no user setting moves it. The anchor
// survives restarts of the game through SaveState/LoadState (the game keeps the text in its
// preferences). After a reboot the boot clock starts again from zero, so the clock falls back to
// the wall time of that moment and anchors anew: a wound clock plus a reboot is not caught.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/platform/DateTime.h"

/// Where the clock reads time. Tests and the scenario runner install their own.
struct ClockSources {
  std::function<DateTime()> wall;        // the system's wall clock, UTC
  std::function<std::int64_t()> bootNs;  // nanoseconds since boot, suspend included
  std::function<std::string()> bootId;   // differs after every boot; "" when unknown
  /// The machine's clocks and /proc/sys/kernel/random/boot_id.
  static ClockSources System();
};

/// Clock sources a test moves by hand.
struct ManualClock {
  DateTime wall = DateTime::FromUnixSeconds(1'800'000'000);
  std::int64_t bootNs = 1'000'000'000;
  std::string bootId = "boot-1";
  void Advance(double seconds) {
    wall = wall.AddSeconds(seconds);
    bootNs += static_cast<std::int64_t>(seconds * 1e9);
  }
  /// Sources that read this object; it must outlive the clock that uses them.
  ClockSources Sources();
};

class SecureClock : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Input;
  explicit SecureClock(Scene&);
  explicit SecureClock(ClockSources sources);
  void Tick() override {}

  /// The tamper-resistant moment (UTC). Anchors to the wall clock on first use in a boot.
  DateTime Now();

  /// The anchor as one line of text ("" before the first Now or LoadState).
  std::string SaveState() const;
  /// Takes an anchor saved earlier. "" (nothing saved) is ignored quietly; anything unreadable is
  /// ignored with one warning line and the clock keeps what it had (wall time when nothing).
  /// True when the text was taken.
  bool LoadState(std::string_view text);

  void SetSources(ClockSources sources);
  /// Sources that new scenes' clocks start with (System() until set).
  static void SetDefaultSources(ClockSources sources);

  bool anchored() const { return m_anchored; }

 private:
  ClockSources m_sources;
  bool m_anchored = false;
  bool m_anchorMadeHere = false;  // made by this process (trusted without a boot id)
  std::string m_bootId;
  std::int64_t m_wallTicks = 0;
  std::int64_t m_bootNs = 0;
};
