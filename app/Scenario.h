// Scenario scripts: one command a line, driving the game only through what a player or the
// platform could do, plus inspection. `tuftwick scenario FILE` runs one on a fresh save directory
// and exits non-zero at the first failed expectation. Subsystems add their own commands and
// queries to the registry (ScenarioGame.cpp), so the runner itself knows nothing of the game.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

class GameApp;

/// A queried value: its text, and its number when it has one.
struct ScenarioValue {
  std::string text;
  std::optional<double> number;
  static ScenarioValue Of(double n);
  static ScenarioValue Of(std::string s);
  static ScenarioValue Of(bool b) { return Of(b ? 1.0 : 0.0); }
};

class ScenarioRunner;

using ScenarioArgs = std::vector<std::string>;
/// A command: false with `error` set when it cannot be done.
using ScenarioCommand = std::function<bool(ScenarioRunner&, const ScenarioArgs&, std::string& error)>;
/// A query: nullopt with `error` set when it cannot be answered.
using ScenarioQuery = std::function<std::optional<ScenarioValue>(ScenarioRunner&, const ScenarioArgs&, std::string& error)>;

class ScenarioRunner {
 public:
  explicit ScenarioRunner(Options options);
  /// A runner that only inspects a game someone else runs and owns (the window's query port):
  /// no save directory of its own, the log left where it was, `start` and time refused.
  explicit ScenarioRunner(GameApp& observed);
  ~ScenarioRunner();

  void AddCommand(const std::string& name, ScenarioCommand command);
  void AddQuery(const std::string& name, ScenarioQuery query);

  /// Runs a whole script; returns the process exit code: 0 passed, 1 an expectation failed, 2 a bad
  /// line (unknown command, bad number, unknown station) or an unreadable file.
  int RunFile(const std::string& path);
  /// Runs script text (tests); `name` labels error lines.
  int RunText(const std::string& text, const std::string& name);

  /// The running game; nullptr before `start`.
  GameApp* app() { return m_app ? m_app.get() : m_observed; }
  /// The game, started on demand for commands that need it.
  bool RequireStarted(std::string& error);
  Options& options() { return m_options; }
  /// Runs the game for whole ticks, stopping early if a command's hook wants it.
  void RunTicks(long long ticks);
  void RunSeconds(double seconds);
  const std::string& logText() const { return m_log; }
  /// Says the command that is about to return false failed a check of the game (exit code 1), as
  /// an unmet `expect` does, rather than being a bad line (exit code 2).
  void MarkFailed() { m_checkFailed = true; }

  /// Splits a line into words; "double quoted" words keep their spaces (\" inside quotes).
  static bool Split(const std::string& line, ScenarioArgs& out, std::string& error);
  static bool ParseDouble(const std::string& s, double& out);

  /// One line of the query port: `QUERY ARGS...` answers "ok VALUE"; `dump FILE` writes the dump
  /// and answers "ok"; anything else, or a query that cannot be answered, "error REASON".
  std::string Answer(const std::string& line);

 private:
  bool RunLine(const ScenarioArgs& words, std::string& error);
  bool Expect(const ScenarioArgs& words, std::string& error);
  bool Start(std::string& error);
  void Stop();

  Options m_options;
  std::unique_ptr<GameApp> m_app;
  GameApp* m_observed = nullptr;
  std::map<std::string, ScenarioCommand> m_commands;
  std::map<std::string, ScenarioQuery> m_queries;
  std::string m_log;
  std::string m_tempDir;
  bool m_checkFailed = false;
};

/// Registers the game's commands and queries (stations, money, records...) on a runner.
void RegisterGameScenario(ScenarioRunner& runner);
