// Whether the device has a network, as the game's connectivity check asks it every few seconds.
// Process-wide (there is one machine); `--network` picks the mode, tests inject the OS view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Named after the states a phone reports: no network, mobile data, Wi-Fi / wired.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// `--network online|offline|auto`.
enum class NetworkMode { Online, Offline, Auto };

/// One interface as getifaddrs lists it (an interface with several addresses appears once per
/// address; that does not change the answer).
struct NetworkInterface {
  std::string name;
  unsigned flags = 0;  // IFF_* bits from <net/if.h>
};

/// How Auto mode looks at the machine. An empty member keeps the real one.
struct NetworkProbe {
  /// The interface list now, uncached; the real one walks getifaddrs. False when the OS could
  /// not be asked (treated as not reachable, with one warning line).
  std::function<bool(std::vector<NetworkInterface>&)> interfaces;
  /// Monotonic milliseconds, for the cache's age; the real one is the steady clock.
  std::function<std::int64_t()> monotonicMs;
};

class Reachability {
 public:
  /// Online: ReachableViaLocalAreaNetwork. Offline: NotReachable. Auto: whether any interface
  /// that is up and running and not loopback exists (a cellular-looking name counts as carrier
  /// data); the OS is asked at most once per kCacheMs.
  static NetworkReachability Current();
  static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }

  /// Default Online, so tests and headless runs never depend on the machine's network; the app
  /// sets what `--network` says. Changing the mode drops the Auto cache.
  static void SetMode(NetworkMode mode);
  static NetworkMode Mode();
  /// "online", "offline", "auto"; false (out untouched) on anything else.
  static bool ParseMode(std::string_view text, NetworkMode& out);
  static const char* ModeName(NetworkMode mode);
  static const char* Name(NetworkReachability r);

  /// Replaces the OS probe (tests); a default-constructed probe restores the real one. Drops the cache.
  static void SetProbe(NetworkProbe probe);

  /// The classification Auto mode applies to an interface list.
  static NetworkReachability Classify(const std::vector<NetworkInterface>& list);

  /// Times the OS has been asked since start (tests check the cache with it).
  static std::int64_t QueryCount();

  static constexpr std::int64_t kCacheMs = 2000;
};
