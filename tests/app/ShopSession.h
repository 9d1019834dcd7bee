// The real shop on a save directory of its own, started and quit the way the front ends do, for
// the robustness tests that throw bad saves and a random player at it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "scene/Shop.h"

namespace robustness {

/// How many seeded random runs a test makes: `fallback` in the suite, more for long runs by hand
/// (TUFTWICK_MONKEY_SEEDS=200 build/asan/tests/tuftwick_app_tests ...).
inline int SeedCount(int fallback) {
  if (const char* env = std::getenv("TUFTWICK_MONKEY_SEEDS")) {
    int n = std::atoi(env);
    if (n > 0) return n;
  }
  return fallback;
}

/// A fresh directory under /tmp, removed with everything in it at the end.
class TempSaveDir {
 public:
  TempSaveDir() {
    char pattern[] = "/tmp/tuftwick-robust-XXXXXX";
    if (char* d = mkdtemp(pattern)) m_path = d;
  }
  ~TempSaveDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  TempSaveDir(const TempSaveDir&) = delete;
  TempSaveDir& operator=(const TempSaveDir&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

/// Every key the game keeps: the loose ones and the composed ones for every real map and station
/// id (and a few past them). `string` marks the keys the game stores text under.
struct KnownKey {
  std::string name;
  bool string = false;
};

inline std::vector<KnownKey> AllKnownKeys() {
  namespace K = PrefKeys;
  std::vector<KnownKey> keys;
  for (std::string_view k : {K::First_User,
                             K::SecondTable_Open,
                             K::TheirdTable_Open,
                             K::Bath_TubeFirstOpen,
                             K::Hair_TubeFirstOpen,
                             K::Seconde_Map_Open,
                             K::Update_Hire,
                             K::Free_hireOpen,
                             K::Drwa_Linr,
                             K::No_Bill,
                             K::Demo_upgrade,
                             K::First_Uim,
                             K::Sound,
                             K::Vibe,
                             K::Map2Open_Table2,
                             K::Map2Open_Table3,
                             K::Map2_upgradeTable,
                             K::PuppySpeed,
                             K::Player_StackCapacity,
                             K::ExtraMoneyup,
                             K::Temp_upgrade,
                             K::Free_Hire,
                             K::AD_Type,
                             K::Free_ad_,
                             K::AD_Type_welcome,
                             K::Target_Ad,
                             K::CurrentTargetNo,
                             K::Complited_TargetNo,
                             K::Target_LastMoney,
                             K::Rate_Us,
                             K::BuyCompleteCount,
                             K::GameRound,
                             K::Reward_Count,
                             K::Taget_count,
                             K::IntAd_count})
    keys.push_back({std::string(k), false});
  for (std::string_view k : {K::TuftwickAndroid, K::TuftwickAndroid_unreadable, K::unbiasedTimer,
                             K::unbiasedTimerClock, K::LastDay, K::Tuftwick_Language})
    keys.push_back({std::string(k), true});
  for (std::string_view p :
       {K::Prefix::First, K::Prefix::Room_First, K::Prefix::RoomBuyPrize, K::Prefix::BuyFirst,
        K::Prefix::AssitancePrize, K::Prefix::Assistance_LvL, K::Prefix::Opne_counter, K::Prefix::BadPrize,
        K::Prefix::Bad_SliderMax, K::Prefix::Bad_SliderMin, K::Prefix::First_BuyBad})
    for (int map = 1; map <= 2; ++map)
      for (int id = 0; id <= 12; ++id) keys.push_back({K::Compose(p, map, id), false});
  for (std::string_view p :
       {K::Prefix::First_BathTube, K::Prefix::Bath_tube, K::Prefix::Bath_tubeBuy, K::Prefix::WorkerLvL,
        K::Prefix::Ai_Assestence_Speed, K::Prefix::Ai_Assistence_StackCapacity, K::Prefix::Ai_Player})
    for (int id = 0; id <= 12; ++id) keys.push_back({K::Compose(p, id), false});
  return keys;
}

/// What the store holds under every known key, as comparable text ("i:5", "s:abc", absent keys left out).
inline std::map<std::string, std::string> Snapshot(const PreferenceStore& store) {
  std::map<std::string, std::string> out;
  for (const KnownKey& k : AllKnownKeys()) {
    switch (store.KindOf(k.name)) {
      case PrefKind::Int:
        out[k.name] = "i:" + std::to_string(store.GetInt(k.name));
        break;
      case PrefKind::String:
        out[k.name] = "s:" + store.GetString(k.name);
        break;
      case PrefKind::None:
        break;
    }
  }
  return out;
}

/// What is on disk right now, read by a store of its own.
inline std::map<std::string, std::string> SnapshotOnDisk(const std::string& dir) {
  PreferenceStore store;
  store.Open(dir);
  return Snapshot(store);
}

/// One run of the game on a save directory: Init and Begin as the headless runner does them.
class ShopSession {
 public:
  ShopSession(const std::string& dir, std::uint64_t seed, const std::string& network = "online") {
    Options o;
    o.mode = Options::Mode::Headless;
    o.saveDir = dir;
    o.seed = seed;
    o.network = network;
    m_app = std::make_unique<GameApp>(o);
    std::string error;
    m_started = m_app->Init(error);
    EXPECT_TRUE(m_started) << error;
  }
  ~ShopSession() { Quit(); }
  ShopSession(const ShopSession&) = delete;
  ShopSession& operator=(const ShopSession&) = delete;

  bool started() const { return m_started; }
  GameApp& app() { return *m_app; }
  Scene& scene() { return m_app->scene(); }
  Shop* shop() { return m_started ? Shop::Of(m_app->scene()) : nullptr; }
  PreferenceStore& store() { return PlayerPrefs::Store(); }

  void Begin() {
    if (m_started) m_app->Begin();
  }
  /// Quits as a player closing the game would; the store's final commit is done when it returns.
  void Quit() {
    if (m_app && m_started && !m_quit) {
      m_app->Quit();
      m_quit = true;
    }
  }

 private:
  std::unique_ptr<GameApp> m_app;
  bool m_started = false;
  bool m_quit = false;
};

}  // namespace robustness
