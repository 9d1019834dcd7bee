// A seeded monkey on the real shop: random sticks, random taps on whatever can be tapped, the back
// key, losing focus, the network and adverts coming and going, quits and restarts at random
// moments, and now and then a stretch of the bot so money flows and the panels have things to sell.
// Checked every simulated second: money never negative, the stored record reads back to exactly
// what was stored, no pet or owner stands stuck for minutes, and a restart loads what the last run
// saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Charecter_Handle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/player/PlayerData.h"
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
      if (auto* b = dynamic_cast<DogBad_Data*>(c)) beds.push_back(b);
      else if (auto* p = dynamic_cast<Bad_Area_Call*>(c)) points.push_back(p);
      else if (auto* d = dynamic_cast<Dog_Handle*>(c)) pets.push_back(d);
      else if (auto* o = dynamic_cast<Charecter_Handle*>(c)) owners.push_back(o);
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

/// Every button a finger could press right now.
std::vector<Button*> PressableButtons(Scene& scene) {
  std::vector<Button*> out;
  for (Component* c : scene.components())
    if (auto* b = dynamic_cast<Button*>(c))
      if (b->gameObject().activeInHierarchy() && b->IsInteractable()) out.push_back(b);
  return out;
}

class Monkey {
 public:
  Monkey(std::uint64_t seed, int minutes) : m_rng(seed), m_seed(seed), m_ticksLeft(minutes * 60 * kTicksPerSecond) {}

  void Run() {
    ASSERT_FALSE(m_dir.path().empty());
    Start(nullptr);
    while (m_ticksLeft > 0 && !::testing::Test::HasFatalFailure()) {
      if (m_actionTicks <= 0) Choose();
      Step();
    }
    Stop();
    std::string report;
    for (auto& [what, n] : m_done) report += " " + what + " " + std::to_string(n);
    ::testing::Test::RecordProperty("actions", report);
    // A monkey that never reached the panels tested little: every kind of move was made.
    EXPECT_GT(m_done["tap"], 20) << report;
    EXPECT_GT(m_done["restart"], 0) << report;
  }

 private:
  enum class Act { Stick, Release, Tap, TapAnywhere, Back, Pause, Restart, Bot, Platform };

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
  int Ticks(double seconds) { return std::max(1, static_cast<int>(seconds * kTicksPerSecond)); }

  void Start(const std::string* expectLoaded) {
    m_game = std::make_unique<ShopSession>(m_dir.path(), m_seed + m_sessions++);
    ASSERT_TRUE(m_game->started());
    Shop* shop = m_game->shop();
    ASSERT_NE(shop, nullptr);
    if (expectLoaded) {
      EXPECT_EQ(shop->record.ToJson(), *expectLoaded) << "seed " << m_seed << ": the record did not load as saved";
    }
    m_game->Begin();
    m_bot = std::make_unique<Autoplay>(m_game->app());
    m_watch.Reset();
  }

  /// Quits the way a player closing the game does, and checks what reached the disk.
  std::string Stop() {
    m_bot.reset();
    m_game->Quit();
    std::string record = m_game->store().GetString(PrefKeys::TuftwickAndroid);
    auto keys = robustness::Snapshot(m_game->store());
    m_game.reset();
    EXPECT_EQ(robustness::SnapshotOnDisk(m_dir.path()), keys) << "seed " << m_seed << ": the disk lost keys";
    return record;
  }

  void Choose() {
    Shop* shop = m_game->shop();
    const double r = Uniform(0, 1);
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
        if (ui) ui->ClickObject(b->gameObject());
        ++m_tapped[b->gameObject().name()];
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
    } else if (r < 0.755) {
      m_act = Act::Restart;
      std::string saved = Stop();
      CheckRecordText(saved, "at quit");
      Start(&saved);
    } else if (r < 0.95) {
      m_act = Act::Bot;
      m_actionTicks = Ticks(Uniform(3, 25));
    } else {
      m_act = Act::Platform;
      const NetworkMode modes[] = {NetworkMode::Online, NetworkMode::Offline};
      Reachability::SetMode(modes[m_rng() % 2]);
      if (DesktopChannelSdk* sdk = SDKManager::Instance().desktop()) {
        const AdvertOutcome outcomes[] = {AdvertOutcome::Watched, AdvertOutcome::Skipped, AdvertOutcome::Unavailable};
        sdk->SetOutcome(outcomes[m_rng() % 3]);
      }
    }
    (void)shop;
    ++m_done[Name(m_act)];
  }

  static const char* Name(Act a) {
    switch (a) {
      case Act::Stick: return "stick";
      case Act::Release: return "release";
      case Act::Tap: return "tap";
      case Act::TapAnywhere: return "tap_anywhere";
      case Act::Back: return "back";
      case Act::Pause: return "pause";
      case Act::Restart: return "restart";
      case Act::Bot: return "bot";
      case Act::Platform: return "platform";
    }
    return "?";
  }

  void Step() {
    Shop* shop = m_game->shop();
    if (m_act == Act::Bot) {
      m_bot->BeforeTick();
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
    EXPECT_EQ(back.ToJson(), stored) << "seed " << m_seed << " " << when << ": the stored record does not read back";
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
  StuckWatch m_watch;
  Act m_act = Act::Release;
  int m_actionTicks = 0;
  Vector2 m_stick;
  std::map<std::string, int> m_done;
  std::map<std::string, int> m_tapped;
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
