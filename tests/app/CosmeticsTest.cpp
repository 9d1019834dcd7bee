// A headless run skips what only the eye sees (spinning notes, particles, trails). The game must
// not notice: the same seed and the same bot give the same game, second by second and in the
// saved record, with cosmetics off as with them on as in a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/core/PrefKeys.h"
#include "game/objects/Roteat.h"
#include "services/FireBaseAnalyticsManager.h"
#include "tests/app/ShopSession.h"

namespace {

struct Played {
  std::vector<std::string> trace;  // one line a simulated second: money, player placement
  std::string record;
  std::map<std::string, std::string> keys;
  int secondsWithSpinningNotes = 0;
};

Played Play(std::uint64_t seed, bool cosmetics, int seconds) {
  robustness::TempSaveDir dir;
  robustness::ShopSession game(dir.path(), seed);
  Played out;
  if (!game.started()) return out;
  game.scene().SetCosmetics(cosmetics);
  game.Begin();
  // The two runs of a seed are compared key by key: a run started before midnight and one after
  // would rightly count a new day apart.
  if (FireBaseAnalyticsManager* analytics = FireBaseAnalyticsManager::Instance())
    analytics->today = [] { return std::string("2026/06/01"); };
  Autoplay bot(game.app());
  for (int t = 1; t <= seconds * kTicksPerSecond; ++t) {
    bot.BeforeTick();
    game.app().Tick();
    if (t % kTicksPerSecond != 0) continue;
    Shop* shop = game.shop();
    const Vector3 p = shop->player->transform().Position();
    const Quaternion q = shop->player->transform().Rotation();
    char line[160];
    std::snprintf(line, sizeof line, "%d %a %a %a %a %a", shop->record.Money, p.x, p.y, p.z, q.y, q.w);
    out.trace.push_back(line);
    for (Component* c : game.scene().updating())
      if (dynamic_cast<Roteat*>(c)) {
        ++out.secondsWithSpinningNotes;
        break;
      }
  }
  game.Quit();
  out.record = game.store().GetString(PrefKeys::TuftwickAndroid);
  out.keys = robustness::Snapshot(game.store());
  return out;
}

}  // namespace

TEST(Cosmetics, HeadlessAndWindowLikeRunsPlayTheSameGame) {
  constexpr int kSeconds = 6 * 60;  // past the tutorial: owners pay, piles of notes lie about
  for (std::uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played window = Play(seed, true, kSeconds);
    const Played headless = Play(seed, false, kSeconds);
    // The comparison means something only if the window-like run had notes spinning.
    EXPECT_GT(window.secondsWithSpinningNotes, 0);
    EXPECT_EQ(headless.secondsWithSpinningNotes, 0);
    ASSERT_EQ(window.trace.size(), headless.trace.size());
    for (size_t i = 0; i < window.trace.size(); ++i)
      ASSERT_EQ(window.trace[i], headless.trace[i]) << "first difference at " << i + 1 << " s";
    EXPECT_FALSE(window.record.empty());
    EXPECT_EQ(window.record, headless.record);
    std::string differing;
    for (const auto& [key, value] : window.keys) {
      auto other = headless.keys.find(key);
      if (other == headless.keys.end() || other->second != value)
        differing += " " + key + "=" + value + "/" + (other == headless.keys.end() ? "none" : other->second);
    }
    for (const auto& [key, value] : headless.keys)
      if (!window.keys.count(key)) differing += " " + key + "=none/" + value;
    EXPECT_EQ(differing, "") << "keys that differ (window/headless)";
  }
}
