// A seeded monkey on the real shop: random sticks, random taps on whatever can be tapped, the back
// key, losing focus, the network and adverts coming and going, quits and restarts at random
// moments, and now and then a stretch of the bot so money flows and the panels have things to sell.
// Checked every simulated second: money never negative, the stored record reads back to exactly
// what was stored, no pet or owner stands stuck for minutes, and a restart loads what the last run
// saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/SaveAndLoad.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/expansion/Door_Open.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/player/PlayerData.h"
#include "scene/Pilot.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKManager.h"
#include "tests/app/ShopSession.h"

namespace {

using robustness::ShopSession;
using robustness::TempSaveDir;

/// Far longer than any wait the game asks of a pet or an owner that is not on a bed, at a
/// reception point, carried or queued at the till.
constexpr float kStuckSeconds = 240.0f;

/// Watches every pet and owner out of its pool for standing still in one step too long.
class StuckWatch {
 public:
  void Reset() { m_seen.clear(); }

  /// Names of customers stuck since the last call.
  std::vector<std::string> Check(Scene& scene, float now) {
    std::vector<std::string> stuck;
    std::vector<const DogBad_Data*> beds;
    std::vector<const Bad_Area_Call*> points;
    std::vector<const Dog_Handle*> pets;
    std::vector<const Charecter_Handle*> owners;
    for (Component* c : scene.components()) {
      if (auto* b = dynamic_cast<DogBad_Data*>(c))
        beds.push_back(b);
      else if (auto* p = dynamic_cast<Bad_Area_Call*>(c))
        points.push_back(p);
      else if (auto* d = dynamic_cast<Dog_Handle*>(c))
        pets.push_back(d);
      else if (auto* o = dynamic_cast<Charecter_Handle*>(c))
        owners.push_back(o);
    }
    Shop* shop = Shop::Of(scene);
    const PlayerData* stack = shop && shop->player ? shop->player->GetComponent<PlayerData>() : nullptr;
    auto watch = [&](const GameObject& o, int state, bool mayWait) {
      Seen& w = m_seen[o.name() + "#" + std::to_string(reinterpret_cast<std::uintptr_t>(&o))];
      Vector3 p = o.transform().Position();
      if (!o.activeInHierarchy() || mayWait || w.since < 0 || state != w.state ||
          std::hypot(p.x - w.at.x, p.z - w.at.z) > 0.5f) {
        w = {now, state, p, false};
        return;
      }
      if (now - w.since > kStuckSeconds && !w.reported) {
        w.reported = true;
        stuck.push_back(o.name() + " in step " + std::to_string(state));
      }
    };
    for (const Dog_Handle* pet : pets) {
      const GameObject& o = pet->gameObject();
      bool mayWait = false;
      for (const DogBad_Data* bed : beds) mayWait = mayWait || bed->My_Dog == &o;
      for (const Bad_Area_Call* point : points)
        mayWait = mayWait || (point->Dog == &o && point->currentstats == Current_Stats::Full);
      if (stack) mayWait = mayWait || std::count(stack->Dog_List.begin(), stack->Dog_List.end(), &o) > 0;
      watch(o, static_cast<int>(pet->Dogstats), mayWait);
    }
    for (const Charecter_Handle* owner : owners)
      watch(owner->gameObject(), static_cast<int>(owner->charecterState),
            owner->charecterState == Charecter_Stat::Cash_counter);
    return stuck;
  }

 private:
  struct Seen {
    float since = -1;
    int state = 0;
    Vector3 at;
    bool reported = false;
  };
  std::map<std::string, Seen> m_seen;
};

/// Every button a finger could press right now: shown, interactable and not under a pop-up.
std::vector<Button*> PressableButtons(Scene& scene) {
  std::vector<Button*> out;
  UiSystem* ui = scene.FindSystem<UiSystem>();
  if (!ui) return out;
  for (Component* c : scene.components()) {
    auto* b = dynamic_cast<Button*>(c);
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) continue;
    const std::optional<Rect2D> r = UiSystem::DrawnRect(b->gameObject());
    if (r && ui->Raycast(r->Center()).button == b) out.push_back(b);
  }
  return out;
}

class Monkey {
 public:
  Monkey(std::uint64_t seed, int minutes)
      : m_rng(seed), m_seed(seed), m_ticksLeft(minutes * 60 * kTicksPerSecond) {
    // Besides the odd random one, two restarts at random moments of every run.
    for (int i = 0; i < 2; ++i) m_restartAt.push_back(static_cast<int>(m_rng() % m_ticksLeft));
    std::sort(m_restartAt.begin(), m_restartAt.end());
  }

  void Run() {
    ASSERT_FALSE(m_dir.path().empty());
    if (m_seed % 3 == 1) SpoilKeys();
    Start(nullptr);
    if (m_seed % 2 == 0) PlayIntoARichSave();
    while (m_ticksLeft > 0 && !::testing::Test::HasFatalFailure()) {
      if (m_actionTicks <= 0) Choose();
      Step();
    }
    Stop();
    std::string report;
    for (auto& [what, n] : m_done) report += " " + what + " " + std::to_string(n);
    ::testing::Test::RecordProperty("actions", report);
    if (std::getenv("TUFTWICK_MONKEY_VERBOSE")) {
      std::string taps;
      for (auto& [name, n] : m_tapped) taps += " " + name + " " + std::to_string(n);
      std::printf("monkey %llu:%s\n  taps:%s\n", static_cast<unsigned long long>(m_seed), report.c_str(),
                  taps.c_str());
    }
    // A monkey that never reached the panels tested little: every kind of move was made.
    EXPECT_GT(m_done["tap"], 20) << report;
    EXPECT_GT(m_done["restart"], 0) << report;
  }

 private:
  enum class Act { Stick, Release, Tap, TapAnywhere, Back, Pause, Restart, Bot, Platform, Walk };

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
  int Ticks(double seconds) { return std::max(1, static_cast<int>(seconds * kTicksPerSecond)); }

  void Start(const std::string* expectLoaded) {
    m_game = std::make_unique<ShopSession>(m_dir.path(), m_seed + m_sessions++);
    ASSERT_TRUE(m_game->started());
    Shop* shop = m_game->shop();
    ASSERT_NE(shop, nullptr);
    if (expectLoaded) {
      EXPECT_EQ(shop->record.ToJson(), *expectLoaded)
          << "seed " << m_seed << ": the record did not load as saved";
    }
    m_game->Begin();
    m_bot = std::make_unique<Autoplay>(m_game->app());
    m_watch.Reset();
  }

  /// Quits the way a player closing the game does, and checks what reached the disk.
  std::string Stop() {
    m_pilot.reset();
    m_bot.reset();
    m_game->Quit();
    std::string record = m_game->store().GetString(PrefKeys::TuftwickAndroid);
    auto keys = robustness::Snapshot(m_game->store());
    m_game.reset();
    EXPECT_EQ(robustness::SnapshotOnDisk(m_dir.path()), keys) << "seed " << m_seed << ": the disk lost keys";
    return record;
  }

  /// Quits and starts again on the same save; half the time the player comes back hours later.
  void Restart() {
    std::string saved = Stop();
    CheckRecordText(saved, "at quit");
    if (Uniform(0, 1) < 0.5) {
      PreferenceStore store;
      store.Open(m_dir.path());
      const std::string at = store.GetString(PrefKeys::unbiasedTimer, "0");
      if (at != "0") {
        DateTime left = DateTime::FromBinary(std::stoll(at)).AddSeconds(-Uniform(1, 30) * 3600);
        store.SetString(PrefKeys::unbiasedTimer, std::to_string(left.ToBinary()));
        ++m_done["away"];
      }
    }
    // What the next start must load: the text the last run stored, read the one way the game reads it.
    GameData expected = GameDataDefaults::BuiltIn();
    expected.FromJson(saved);
    const std::string expectedText = expected.ToJson();
    Start(&expectedText);
  }

  /// Somewhere a player goes on purpose: the upgrade tables most of all (their panels sell the
  /// most), else any station or pickup on show. The walk ends there and the player stands a while.
  void StartWalk() {
    Shop* shop = m_game->shop();
    std::vector<Vector3> spots;
    auto add = [&](const GameObject* o, Vector3 at, int weight = 1) {
      if (o && o->activeInHierarchy())
        for (int i = 0; i < weight; ++i) spots.push_back(at);
    };
    add(shop->upgradeTable, shop->upgradeTableStandPoint, 6);
    add(shop->upgradeTableMap2, shop->upgradeTableMap2StandPoint, 3);
    for (const ShopCounter& c : shop->counters) {
      add(c.root, c.standPoint);
      add(c.upgradeStation, c.upgradeStandPoint);
    }
    for (const ShopBed& b : shop->beds) add(b.root, b.standPoint);
    for (GameObject* g : shop->gifts) add(g, g->transform().Position(), 2);
    if (shop->reception) add(&shop->reception->gameObject(), shop->receptionStandPoint);
    if (shop->dustbin) add(shop->dustbin, shop->dustbinStandPoint);
    if (shop->door) add(&shop->door->gameObject(), shop->doorStandPoint);
    if (shop->map2Room) add(&shop->map2Room->gameObject(), shop->map2RoomStandPoint, 2);
    m_pilot.reset();
    m_actionTicks = Ticks(Uniform(1, 4));
    if (spots.empty() || !shop->player || !shop->joystick) return;
    m_pilot = std::make_unique<Pilot>(m_game->scene(), shop->player->transform(), *shop->joystick);
    if (!m_pilot->Go(spots[m_rng() % spots.size()])) {
      m_pilot.reset();
      return;
    }
    // Long enough to get there at the first speed, then a stand for the station to take its turn.
    m_actionTicks = Ticks(m_pilot->pathLength() / 60.0 + Uniform(1.5, 6));
  }

  /// Some runs start on a save whose loose keys were spoiled at random, as the hostile saves are.
  void SpoilKeys() {
    const int values[] = {-1, 0, 1, 99, 123, 132, INT_MAX, INT_MIN};
    PreferenceStore store;
    store.Open(m_dir.path());
    for (const robustness::KnownKey& k : robustness::AllKnownKeys())
      if (!k.string && Uniform(0, 1) < 0.15) store.SetInt(k.name, values[m_rng() % std::size(values)]);
    ++m_done["spoiled"];
  }

  /// A save some way into the game: the bot plays past the tutorial, then the purse is filled so
  /// every panel has things the money covers.
  void PlayIntoARichSave() {
    Autoplay& bot = *m_bot;
    for (int t = 0; t < 150 * kTicksPerSecond; ++t) {
      bot.BeforeTick();
      m_game->app().Tick();
    }
    Shop* shop = m_game->shop();
    // Every other rich save has its purse and mission tally at the top of an int, as a damaged
    // save may: every coin that comes in must stop there, not wrap round.
    const bool top = m_seed % 4 == 0;
    shop->record.Money = top ? INT_MAX - 50 : shop->record.Money + 40000;
    if (top) PlayerPrefs::SetInt(PrefKeys::Target_LastMoney, INT_MAX - 50);
    if (shop->save) shop->save->SaveData();
    // The upgrade-and-hire table and the later tables stand revealed, as in a longer game.
    PlayerPrefs::SetInt(PrefKeys::Update_Hire, PrefKeys::kUpdateHireShown);
    for (std::string_view k :
         {PrefKeys::SecondTable_Open, PrefKeys::TheirdTable_Open, PrefKeys::Bath_TubeFirstOpen})
      PlayerPrefs::SetInt(k, PrefKeys::kDone);
    Restart();
  }

  void Choose() {
    if (!m_restartAt.empty() && m_ticksLeft <= m_restartAt.back()) {
      m_restartAt.pop_back();
      m_act = Act::Restart;
      m_actionTicks = 1;
      ++m_done[Name(m_act)];
      Restart();
      return;
    }
    // With a panel up a player mostly taps in it.
    const bool panel = (UiManager::Instance && UiManager::Instance->Is_open) ||
                       (GameManager::Instance && GameManager::Instance->Screen_ui == ScreenUi::Full);
    const double r = panel && Uniform(0, 1) < 0.6 ? 0.5 : Uniform(0, 1);
    m_stick = {};
    m_act = Act::Release;
    m_actionTicks = Ticks(Uniform(0.1, 1.5));
    if (r < 0.28) {
      m_act = Act::Stick;
      double a = Uniform(0, 2 * M_PI), m = Uniform(0.2, 1.0);
      m_stick = {static_cast<float>(std::cos(a) * m), static_cast<float>(std::sin(a) * m)};
      m_actionTicks = Ticks(Uniform(0.1, 3.0));
    } else if (r < 0.36) {
      m_act = Act::Release;
    } else if (r < 0.62) {
      m_act = Act::Tap;
      m_actionTicks = Ticks(Uniform(0.05, 1.0));
      std::vector<Button*> buttons = PressableButtons(m_game->scene());
      if (!buttons.empty()) {
        Button* b = buttons[m_rng() % buttons.size()];
        UiSystem* ui = m_game->scene().FindSystem<UiSystem>();
        if (ui && ui->ClickObject(b->gameObject())) ++m_tapped[b->gameObject().name()];
      }
    } else if (r < 0.66) {
      m_act = Act::TapAnywhere;
      if (UiSystem* ui = m_game->scene().FindSystem<UiSystem>())
        ui->Click({static_cast<float>(Uniform(0, 540)), static_cast<float>(Uniform(0, 960))});
    } else if (r < 0.71) {
      m_act = Act::Back;
      m_game->scene().System<InputState>().QueueBack();
      m_actionTicks = Ticks(Uniform(0.05, 0.5));
    } else if (r < 0.74) {
      // Losing focus for a moment: the front end stops ticking while the game is away.
      m_act = Act::Pause;
      m_game->app().Pause(true);
      m_game->app().Pause(false);
    } else if (r < 0.76) {
      m_act = Act::Restart;
      Restart();
    } else if (r < 0.84) {
      m_act = Act::Walk;
      StartWalk();
    } else if (r < 0.92) {
      m_act = Act::Bot;
      m_actionTicks = Ticks(Uniform(2, 10));
    } else {
      m_act = Act::Platform;
      const NetworkMode modes[] = {NetworkMode::Online, NetworkMode::Offline};
      Reachability::SetMode(modes[m_rng() % 2]);
      if (DesktopChannelSdk* sdk = SDKManager::Instance().desktop()) {
        const AdvertOutcome outcomes[] = {AdvertOutcome::Watched, AdvertOutcome::Skipped,
                                          AdvertOutcome::Unavailable};
        sdk->SetOutcome(outcomes[m_rng() % 3]);
      }
    }
    ++m_done[Name(m_act)];
  }

  static const char* Name(Act a) {
    switch (a) {
      case Act::Stick:
        return "stick";
      case Act::Release:
        return "release";
      case Act::Tap:
        return "tap";
      case Act::TapAnywhere:
        return "tap_anywhere";
      case Act::Back:
        return "back";
      case Act::Pause:
        return "pause";
      case Act::Restart:
        return "restart";
      case Act::Bot:
        return "bot";
      case Act::Platform:
        return "platform";
      case Act::Walk:
        return "walk";
    }
    return "?";
  }

  void Step() {
    Shop* shop = m_game->shop();
    if (m_act == Act::Bot) {
      m_bot->BeforeTick();
    } else if (m_act == Act::Walk && m_pilot) {
      if (m_pilot->Steer()) m_pilot.reset();  // arrived: stand still for the rest of the action
    } else if (shop && shop->joystick) {
      shop->joystick->SetAxes(m_stick.x, m_stick.y);
    }
    m_game->app().Tick();
    --m_actionTicks;
    --m_ticksLeft;
    if (m_game->app().ticks() % kTicksPerSecond == 0) CheckSecond();
  }

  void CheckRecordText(const std::string& stored, const char* when) {
    if (stored.empty()) return;
    GameData back;
    EXPECT_EQ(back.FromJson(stored), GameDataReadResult::Read) << "seed " << m_seed << " " << when;
    EXPECT_EQ(back.ToJson(), stored) << "seed " << m_seed << " " << when
                                     << ": the stored record does not read back";
  }

  void CheckSecond() {
    Shop* shop = m_game->shop();
    Scene& scene = m_game->scene();
    const float now = scene.time();
    EXPECT_GE(shop->record.Money, 0) << "seed " << m_seed << " at " << now << " s";
    CheckRecordText(m_game->store().GetString(PrefKeys::TuftwickAndroid), "while playing");
    if (shop->player) {
      Vector3 p = shop->player->transform().Position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << "seed " << m_seed;
    }
    if (m_game->app().ticks() % (5 * kTicksPerSecond) == 0)
      for (const std::string& s : m_watch.Check(scene, now))
        ADD_FAILURE() << "seed " << m_seed << " at " << now << " s: " << s << " has not moved for "
                      << kStuckSeconds << " s";
  }

  TempSaveDir m_dir;
  std::mt19937_64 m_rng;
  std::uint64_t m_seed;
  int m_ticksLeft;
  int m_sessions = 0;
  std::unique_ptr<ShopSession> m_game;
  std::unique_ptr<Autoplay> m_bot;
  std::unique_ptr<Pilot> m_pilot;
  StuckWatch m_watch;
  Act m_act = Act::Release;
  int m_actionTicks = 0;
  Vector2 m_stick;
  std::map<std::string, int> m_done;
  std::map<std::string, int> m_tapped;
  /// The ticks-left marks at which a restart is due, the soonest (largest) last.
  std::vector<int> m_restartAt;
};

TEST(Monkey, RandomPlayKeepsMoneyRecordAndCustomersSound) {
  LogCapture quiet(LogLevel::Error);
  const int seeds = robustness::SeedCount(2);
  for (int i = 0; i < seeds; ++i) {
    SCOPED_TRACE("monkey seed " + std::to_string(i + 1));
    Monkey(static_cast<std::uint64_t>(i + 1), 5).Run();
  }
  Reachability::SetMode(NetworkMode::Auto);
}

}  // namespace
