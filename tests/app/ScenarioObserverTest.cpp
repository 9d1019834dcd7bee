// The query port's side of the scenario runner: a runner that looks at a game someone else runs
// answers queries and writes the dump, and refuses whatever would drive or restart that game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "tests/app/ShopSession.h"

namespace {
using robustness::ShopSession;
using robustness::TempSaveDir;

TEST(ScenarioObserver, AnswersQueriesOnARunningGameAndRefusesToDriveIt) {
  TempSaveDir dir;
  ShopSession session(dir.path(), 3);
  ASSERT_TRUE(session.started());
  session.Begin();
  for (int i = 0; i < 60; ++i) session.app().Tick();
  ScenarioRunner observer(session.app());

  struct Case {
    const char* line;
    const char* answerStartsWith;
  };
  const Case cases[] = {
      {"time", "ok 1"},
      {"tutorial done", "ok 0"},
      {"object Joystick exists", "ok 1"},
      {"panel open", "ok 0"},
      {"path reception 1", "ok "},
      {"screen SettingButton", "ok "},
      {"screen No_Such_Button", "error "},
      {"no_such_query", "error unknown query"},
      {"wait 5", "error unknown query"},  // time belongs to whoever runs the game
      {"start", "error unknown query"},
      {"", "error"},
      {"tutorial \"unclosed", "error unclosed quote"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(observer.Answer(c.line).rfind(c.answerStartsWith, 0), 0u)
        << c.line << " -> " << observer.Answer(c.line);

  const std::string dump = dir.path() + "/state.json";
  EXPECT_EQ(observer.Answer("dump \"" + dump + "\""), "ok");
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_FALSE(state["player"]["moving"].get<bool>());
  EXPECT_EQ(state["time"].get<double>(), 1.0);

  // The game goes on after being looked at, and its time is its own.
  session.app().Tick();
  EXPECT_GT(session.app().ticks(), 60);
  EXPECT_EQ(observer.app(), &session.app());
}
}  // namespace
