// A session recorded on one game and played back on a fresh one: the same state hash after every
// tick, and a changed input found at the tick it changes.
#include <gtest/gtest.h>

#include <memory>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/ReplayTape.h"
#include "engine/core/Scene.h"
#include "engine/ui/Joystick.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"
#include "tests/app/ShopSession.h"

namespace {

using robustness::TempSaveDir;

/// Runs `ticks` ticks with the bot playing (it steers the stick and taps the tutorial's buttons).
void Play(GameApp& app, Autoplay& bot, int ticks) {
  for (int i = 0; i < ticks; ++i) {
    bot.BeforeTick();
    app.Tick();
  }
}

/// A short session: the bot through the start of the tutorial, the stick held by hand, focus lost
/// and back, an advert answered by hand with the outcome changed, then a restart on the same save
/// and a little more play.
ReplayTape RecordSession(const std::string& saveDir) {
  Options options;
  options.mode = Options::Mode::Headless;
  options.seed = 3;
  options.saveDir = saveDir;
  ReplayRecorder recorder(options, true);
  auto start = [&] {
    recorder.Prepare();
    auto app = std::make_unique<GameApp>(options);
    recorder.Attach(*app);
    std::string error;
    EXPECT_TRUE(app->Init(error)) << error;
    app->Begin();
    return app;
  };
  std::unique_ptr<GameApp> app = start();
  {
    Autoplay bot(*app);
    Play(*app, bot, 900);
    Joystick* stick = Shop::Of(app->scene())->joystick;
    for (int i = 0; i < 40; ++i) {
      stick->SetAxes(0.6f, -0.8f);
      app->Tick();
    }
    stick->SetAxes(0, 0);
    app->Pause(true);
    app->Pause(false);
    auto* sdk = app->scene().FindSystem<DesktopChannelSdk>();
    sdk->SetOutcome(AdvertOutcome::Skipped);
    for (int i = 0; i < 3600 && !sdk->IsPlaying(); ++i) {
      bot.BeforeTick();
      app->Tick();
    }
    EXPECT_TRUE(sdk->AnswerPending("1")) << "no advert played in a minute of play";
    Play(*app, bot, 120);
  }
  app->Quit();
  app.reset();
  recorder.Restart();
  app = start();
  {
    Autoplay bot(*app);
    Play(*app, bot, 300);
  }
  recorder.Finish(*app);
  app->Quit();
  return recorder.tape();
}

const ReplayEvent* FindEvent(const ReplayTape& tape, const std::string& kind, const std::string& arg = "") {
  for (const ReplayEvent& e : tape.events)
    if (e.words[0] == kind && (arg.empty() || (e.words.size() > 1 && e.words[1] == arg))) return &e;
  return nullptr;
}

class ReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempSaveDir dir;
    s_tape = std::make_unique<ReplayTape>(RecordSession(dir.path()));
  }
  static void TearDownTestSuite() { s_tape.reset(); }
  static std::unique_ptr<ReplayTape> s_tape;
};
std::unique_ptr<ReplayTape> ReplayTest::s_tape;

TEST_F(ReplayTest, TheTapeHoldsEveryKindOfInputTheSessionGave) {
  const ReplayTape& tape = *s_tape;
  for (const char* kind : {"axes", "tap", "pause", "outcome", "advert", "restart", "clock"})
    EXPECT_TRUE(FindEvent(tape, kind)) << "no " << kind << " on the tape";
  EXPECT_EQ(tape.seed, 3u);
  EXPECT_FALSE(tape.record.empty());
  // The text form reads back to the same tape.
  ReplayTape back;
  std::string error;
  ASSERT_TRUE(ReplayTape::Parse(tape.ToText(), back, error)) << error;
  EXPECT_EQ(back.ToText(), tape.ToText());
}

TEST_F(ReplayTest, PlaysBackToTheSameHashEveryTickAndTheSameRecord) {
  TempSaveDir dir;
  // Through the text, as a file would carry it.
  ReplayTape tape;
  std::string error;
  ASSERT_TRUE(ReplayTape::Parse(s_tape->ToText(), tape, error)) << error;
  const ReplayResult r = PlayTape(tape, dir.path());
  EXPECT_TRUE(r.same) << "differs at tick " << r.firstDifferingTick << ": " << r.why;
  EXPECT_EQ(r.ticks, static_cast<std::int64_t>(tape.hashes.size()));
  EXPECT_EQ(r.finalHash, tape.hashes.back());
}

TEST_F(ReplayTest, AChangedInputIsFoundAtTheTickItChanges) {
  struct Case {
    const char* what;
    const char* kind;
    const char* arg;
    /// Changes the event in place, or drops it when null.
    void (*change)(ReplayEvent&);
    /// Ticks the first difference may come after the event: a tap on the tutorial's skip button
    /// shows when its talk routine next looks, not at once.
    int slack = 0;
  };
  const Case cases[] = {
      {"the stick held by hand", "axes", "0.600000024", [](ReplayEvent& e) { e.words[2] = "0.5"; }},
      {"a tap on the tutorial's skip button", "tap", "", nullptr, 30},
      {"the advert answered by hand", "advert", "answer", nullptr},
      {"the advert outcome", "outcome", "skipped", [](ReplayEvent& e) { e.words[1] = "unavailable"; }},
      {"the restart", "restart", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayTape tape = *s_tape;
    auto it = std::find_if(tape.events.begin(), tape.events.end(), [&](const ReplayEvent& e) {
      return e.words[0] == c.kind && (!*c.arg || (e.words.size() > 1 && e.words[1] == c.arg));
    });
    ASSERT_NE(it, tape.events.end());
    const std::int64_t tick = it->tick;
    if (c.change)
      c.change(*it);
    else
      tape.events.erase(it);
    TempSaveDir dir;
    const ReplayResult r = PlayTape(tape, dir.path());
    EXPECT_FALSE(r.same);
    EXPECT_GE(r.firstDifferingTick, tick) << r.why;
    EXPECT_LE(r.firstDifferingTick, tick + c.slack) << r.why;
  }
}

TEST(ReplayTapeText, RefusesWhatIsNotAWholeTape) {
  const std::string good =
      "tuftwick-tape 1\nversion v\nseed 2\nevents\n0 axes 1 0\nhashes 1\n00000000000000ff\nrecord {}\n";
  ReplayTape tape;
  std::string error;
  ASSERT_TRUE(ReplayTape::Parse(good, tape, error)) << error;
  EXPECT_EQ(tape.hashes, std::vector<std::uint64_t>{0xff});
  const std::pair<const char*, std::string> bad[] = {
      {"another file", "hello\n"},
      {"cut short", good.substr(0, good.find("record"))},
      {"a hash missing", "tuftwick-tape 1\nevents\nhashes 2\n00000000000000ff\nrecord {}\n"},
      {"a bad event", "tuftwick-tape 1\nevents\nx axes 1 0\nhashes 0\nrecord {}\n"},
      {"a bad hash", "tuftwick-tape 1\nevents\nhashes 1\nzz\nrecord {}\n"},
      {"an unknown header", "tuftwick-tape 1\ncolour blue\nevents\nhashes 0\nrecord {}\n"},
      {"a key the game has not", "tuftwick-tape 1\nevents\n3 key down 250\nhashes 0\nrecord {}\n"},
      {"a stick at infinity", "tuftwick-tape 1\nevents\n3 axes inf 0\nhashes 0\nrecord {}\n"},
      {"a window of no size", "tuftwick-tape 1\nevents\n3 viewport 0 0 0 540 960\nhashes 0\nrecord {}\n"},
      {"a pointer phase past the last", "tuftwick-tape 1\nevents\n3 pointer 7 1 1\nhashes 0\nrecord {}\n"},
      {"an unknown event", "tuftwick-tape 1\nevents\n3 teleport 1 1\nhashes 0\nrecord {}\n"},
      {"ticks going backwards", "tuftwick-tape 1\nevents\n9 pause 1\n3 pause 0\nhashes 0\nrecord {}\n"},
  };
  for (const auto& [what, text] : bad) {
    error.clear();
    EXPECT_FALSE(ReplayTape::Parse(text, tape, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

}  // namespace
