// Scenario scripts: one command a line, driving the game only through what a player or the
// platform could do, plus inspection. `tuftwick scenario FILE` runs one on a fresh save directory
// and exits non-zero at the first failed expectation. Commands and queries are tables of entries
// (name, arguments, example, help, function), one table per thing they look at (ScenarioGame.cpp
// lists them), so the runner itself knows nothing of the game and `--list` prints what it knows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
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
using ScenarioQuery =
    std::function<std::optional<ScenarioValue>(ScenarioRunner&, const ScenarioArgs&, std::string& error)>;

using ScenarioCommandFn = bool (*)(ScenarioRunner&, const ScenarioArgs&, std::string& error);
using ScenarioQueryFn = std::optional<ScenarioValue> (*)(ScenarioRunner&, const ScenarioArgs&,
                                                         std::string& error);

/// One line of a table: what a script writes (`name args`), a line that uses it, one line of help.
template <typename Fn>
struct ScenarioEntry {
  const char* name;
  const char* args;
  const char* example;
  const char* help;
  Fn fn;
};
using ScenarioCommandEntry = ScenarioEntry<ScenarioCommandFn>;
using ScenarioQueryEntry = ScenarioEntry<ScenarioQueryFn>;

/// The commands and queries over one part of the game (player, stations, customers, ...).
struct ScenarioGroup {
  const char* name;
  std::span<const ScenarioCommandEntry> commands;
  std::span<const ScenarioQueryEntry> queries;
};

/// Every group, in the order `--list` and the README show them.
std::span<const ScenarioGroup> ScenarioGroups();
/// The tables as the README's markdown: one table per group.
std::string ScenarioListText();

class ScenarioRunner {
 public:
  explicit ScenarioRunner(Options options);
  /// A runner that only inspects a game someone else runs and owns (the window's query port):
  /// no save directory of its own, the log left where it was, `start` and time refused.
  explicit ScenarioRunner(GameApp& observed);
  ~ScenarioRunner();

  /// Single entries outside the tables (a subsystem's own, or a test's).
  void AddCommand(const std::string& name, ScenarioCommand command);
  void AddQuery(const std::string& name, ScenarioQuery query);
  void AddGroup(const ScenarioGroup& group);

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
  /// A whole number within [lo, hi]; NaN, fractions and anything outside are refused, so no
  /// cast further on can overflow.
  static bool ParseWhole(const std::string& s, double lo, double hi, long long& out);
  /// Simulated seconds: finite, from 0 up to a year.
  static bool ParseSeconds(const std::string& s, double& out);
  static constexpr double kMostSeconds = 365.0 * 24 * 3600;
  static constexpr double kMostTicks = kMostSeconds * 60;

  /// Runs `QUERY ARGS...`; nullopt with `error` set (unknown query, bad arguments).
  std::optional<ScenarioValue> Ask(const ScenarioArgs& query, std::string& error);
  /// `expect QUERY ARGS... OP VALUE` and its kin: whether `got` stands in relation OP to `want`.
  static bool Compare(const ScenarioValue& got, const std::string& op, const std::string& want);
  static bool IsOperator(const std::string& word);
  bool Start(std::string& error);
  void Stop();
  bool started() const { return m_app != nullptr; }
  bool observing() const { return m_observed != nullptr; }
  /// A script's own save directory, and the scenario's time away and clock shift (hours) that
  /// the next start sees.
  double& hoursAway() { return m_hoursAway; }
  double& wallShiftHours() { return m_wallShift; }

  /// One line of the query port: `QUERY ARGS...` answers "ok VALUE"; `dump FILE` writes the dump
  /// and answers "ok"; anything else, or a query that cannot be answered, "error REASON".
  std::string Answer(const std::string& line);

  /// One split line (not empty): false with `error` set when it failed.
  bool RunLine(const ScenarioArgs& words, std::string& error);

 private:
  void InstallClock();

  Options m_options;
  std::unique_ptr<GameApp> m_app;
  GameApp* m_observed = nullptr;
  std::map<std::string, ScenarioCommand> m_commands;
  std::map<std::string, ScenarioQuery> m_queries;
  std::string m_log;
  std::string m_tempDir;
  bool m_checkFailed = false;
  double m_hoursAway = 0;
  double m_wallShift = 0;
};

/// Registers the game's commands and queries (every group of ScenarioGroups()) on a runner.
void RegisterGameScenario(ScenarioRunner& runner);
