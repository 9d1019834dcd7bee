// Reachability through getifaddrs, cached for a short while because the game polls every five
// seconds and the scenario runner may ask every tick.
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>

#include "engine/core/Log.h"

namespace {

bool LooksCellular(std::string_view name) {
  for (std::string_view prefix : {"wwan", "rmnet", "ccmni", "ppp"})
    if (name.substr(0, prefix.size()) == prefix) return true;
  return false;
}

bool ListInterfaces(std::vector<NetworkInterface>& out) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* a = list; a; a = a->ifa_next) out.push_back({a->ifa_name ? a->ifa_name : "", a->ifa_flags});
  freeifaddrs(list);
  return true;
}

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct NetworkState {
  NetworkMode mode = NetworkMode::Online;
  NetworkProbe probe;
  bool cached = false;
  std::int64_t cachedAtMs = 0;
  NetworkReachability cachedValue = NetworkReachability::NotReachable;
  std::int64_t queries = 0;
};

NetworkState& State() {
  static NetworkState s;
  return s;
}

}  // namespace

NetworkReachability Reachability::Classify(const std::vector<NetworkInterface>& list) {
  NetworkReachability best = NetworkReachability::NotReachable;
  for (const NetworkInterface& i : list) {
    if ((i.flags & IFF_LOOPBACK) || !(i.flags & IFF_UP) || !(i.flags & IFF_RUNNING)) continue;
    if (!LooksCellular(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  return best;
}

NetworkReachability Reachability::Current() {
  NetworkState& s = State();
  switch (s.mode) {
    case NetworkMode::Online:
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    case NetworkMode::Offline:
      return NetworkReachability::NotReachable;
    case NetworkMode::Auto:
      break;
  }
  const std::int64_t now = s.probe.monotonicMs ? s.probe.monotonicMs() : SteadyMs();
  // A clock that went backwards (an injected one) also refreshes, rather than freezing the cache.
  if (s.cached && now >= s.cachedAtMs && now - s.cachedAtMs < kCacheMs) return s.cachedValue;
  std::vector<NetworkInterface> list;
  const bool ok = s.probe.interfaces ? s.probe.interfaces(list) : ListInterfaces(list);
  ++s.queries;
  if (!ok) Log::Warning("network: cannot list interfaces; treating as not reachable");
  const NetworkReachability value = ok ? Classify(list) : NetworkReachability::NotReachable;
  if (s.cached && value != s.cachedValue) Log::Info("network: now ", Name(value));
  s.cachedValue = value;
  s.cachedAtMs = now;
  s.cached = true;
  return value;
}

void Reachability::SetMode(NetworkMode mode) {
  State().mode = mode;
  State().cached = false;
}

NetworkMode Reachability::Mode() {
  return State().mode;
}

bool Reachability::ParseMode(std::string_view text, NetworkMode& out) {
  if (text == "online")
    out = NetworkMode::Online;
  else if (text == "offline")
    out = NetworkMode::Offline;
  else if (text == "auto")
    out = NetworkMode::Auto;
  else
    return false;
  return true;
}

const char* Reachability::ModeName(NetworkMode mode) {
  switch (mode) {
    case NetworkMode::Online:
      return "online";
    case NetworkMode::Offline:
      return "offline";
    case NetworkMode::Auto:
      return "auto";
  }
  return "?";
}

const char* Reachability::Name(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return "?";
}

void Reachability::SetProbe(NetworkProbe probe) {
  State().probe = std::move(probe);
  State().cached = false;
}

std::int64_t Reachability::QueryCount() {
  return State().queries;
}
