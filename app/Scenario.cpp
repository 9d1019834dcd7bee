/*
 * Runs scripts of commands against a game and answers questions about it. A line is split into
 * words and the first word is looked up in a table of commands or queries, filled by
 * RegisterGameScenario when the runner is made. A runner either owns its game, in which case it
 * also takes over the process-wide log sink and clock sources until it is destroyed, or observes a
 * running one, which it will not start, tick or stop. RunText goes through a script line by line
 * and ends at the first failure.
 */
#include "app/Scenario.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/SecureClock.h"

// Whole numbers below 1e15 are printed in full because %g keeps six significant digits: 1234567
// would become 1.23457e+06. Others, such as 0.5, go through %g.
ScenarioValue ScenarioValue::Of(double n) {
  ScenarioValue v;
  v.number = n;
  char text[64];
  if (std::floor(n) == n && std::fabs(n) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", n);
  } else {
    std::snprintf(text, sizeof text, "%g", n);
  }
  v.text = text;
  return v;
}

ScenarioValue ScenarioValue::Of(std::string s) {
  ScenarioValue v;
  double n = 0;
  if (ScenarioRunner::ParseDouble(s, n)) v.number = n;
  v.text = std::move(s);
  return v;
}

// from_chars ignores the locale and takes no leading blank or plus sign. The end check refuses
// "12abc", yet `out` has already become 12 by then, so callers must not use it after false.
bool ScenarioRunner::ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Accepts any spelling of a whole number, so "1e3" gives 1000 and "2.5" is refused. The negated
// range test also refuses NaN. The limits passed in must fit a long long, since the cast relies on
// them.
bool ScenarioRunner::ParseWhole(const std::string& s, double lo, double hi, long long& out) {
  double d = 0;
  if (!ParseDouble(s, d) || !(d >= lo && d <= hi) || d != std::floor(d)) return false;
  out = static_cast<long long>(d);
  return true;
}

bool ScenarioRunner::ParseSeconds(const std::string& s, double& out) {
  return ParseDouble(s, out) && out >= 0 && out <= kMostSeconds;
}

// Blanks separate words, and quotes hold blanks inside one. Quotes and # are special only at the
// start of a word, so a#b is a single word. An empty pair of quotes still yields a word, an empty
// one.
bool ScenarioRunner::Split(const std::string& line, ScenarioArgs& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash keeps the next character as it is, whichever it is: \" gives a quote and \n
        // gives the letter n.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return true;
}

ScenarioRunner::ScenarioRunner(Options options) : m_options(std::move(options)) {
  if (!m_options.saveDir) {
    // mkdtemp writes the chosen name into this buffer, so it must be a writable array. If it
    // fails, m_tempDir stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/tuftwick-scenario-XXXXXX";
    if (char* dir = mkdtemp(pattern)) {
      m_tempDir = dir;
      m_options.saveDir = m_tempDir;
    }
  }
  // The sink captures `this`, so it must be taken out before the runner goes away. Every line
  // lands in m_log; warnings and worse are echoed to stderr too.
  Log::SetSink([this](LogLevel level, std::string_view line) {
    m_log.append(line);
    m_log.push_back('\n');
    if (level >= LogLevel::Warning)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  RegisterGameScenario(*this);
  InstallClock();
}

// Leaves the log sink and the clocks alone, as they belong to the running game; the destructor
// returns early to match.
ScenarioRunner::ScenarioRunner(GameApp& observed) : m_options(observed.options()), m_observed(&observed) {
  RegisterGameScenario(*this);
}

ScenarioRunner::~ScenarioRunner() {
  if (m_observed) return;
  // The game stops first, while the clock and the log sink it may still use are in place. The
  // scratch folder goes last, once nothing is left to save into it.
  Stop();
  SecureClock::SetDefaultSources(ClockSources::System());
  Log::SetSink({});
  if (!m_tempDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }
}

// A name registered again replaces the earlier function.
void ScenarioRunner::AddCommand(const std::string& name, ScenarioCommand command) {
  m_commands[name] = std::move(command);
}
void ScenarioRunner::AddQuery(const std::string& name, ScenarioQuery query) {
  m_queries[name] = std::move(query);
}

void ScenarioRunner::AddGroup(const ScenarioGroup& group) {
  for (const ScenarioCommandEntry& e : group.commands) m_commands[e.name] = e.fn;
  for (const ScenarioQueryEntry& e : group.queries) m_queries[e.name] = e.fn;
}

// The game's clocks are the machine's, moved by the script's time away: `away` moves the wall and
// the boot clock alike (the player was really gone), `clock back|forward` the wall clock only (a
// clock set by hand, which the tamper-resistant clock must see through).
void ScenarioRunner::InstallClock() {
  // The system sources are copied into the lambdas, but the offsets are read through `this` on
  // each call, so a change shows at the next reading. With m_hoursAway 2 and m_wallShift -1 the
  // wall clock runs 3600 s ahead and the boot clock 7200 s.
  const ClockSources system = ClockSources::System();
  SecureClock::SetDefaultSources(
      {[this, system] { return system.wall().AddSeconds((m_hoursAway + m_wallShift) * 3600.0); },
       [this, system] { return system.bootNs() + static_cast<std::int64_t>(m_hoursAway * 3600.0 * 1e9); },
       system.bootId});
}

bool ScenarioRunner::Start(std::string& error) {
  if (m_observed) {
    error = "this runner only looks at a running game";
    return false;
  }
  if (m_app) {
    error = "the game is already started";
    return false;
  }
  m_app = std::make_unique<GameApp>(m_options);
  if (!m_app->Init(error)) {
    // Dropping the half-made game lets a later Start try again instead of reporting it as already
    // started.
    m_app.reset();
    return false;
  }
  m_app->Begin();
  return true;
}

void ScenarioRunner::Stop() {
  if (!m_app) return;
  m_app->Quit();
  m_app.reset();
}

bool ScenarioRunner::RequireStarted(std::string& error) {
  if (app()) return true;
  return Start(error);
}

// The pause is checked before every tick, so a tick that pauses the game ends the run, and the
// ticks left over are dropped rather than owed.
void ScenarioRunner::RunTicks(long long ticks) {
  if (m_observed) return;  // the observed game keeps its own time
  // A game in the background stands still, as the window keeps it: no tick until `resume`.
  for (long long i = 0; i < ticks && m_app && !m_app->paused(); ++i) m_app->Tick();
}

void ScenarioRunner::RunSeconds(double seconds) {
  seconds = std::clamp(seconds, 0.0, kMostSeconds);
  // Rounds to the nearest tick, so a product that lands just under a whole number does not lose
  // one.
  RunTicks(static_cast<long long>(std::llround(seconds * kTicksPerSecond)));
}

// Compares as numbers only when both sides are numbers, otherwise as text, where the ordering
// operators give false.
bool ScenarioRunner::Compare(const ScenarioValue& got, const std::string& op, const std::string& wantText) {
  double want = 0;
  bool numeric = got.number && ScenarioRunner::ParseDouble(wantText, want);
  if (numeric) {
    double g = *got.number;
    // The tolerance grows with the wanted value: 0.0001 up to 1, then 5 for 50000. < and > ignore
    // it, so 9.9995 against 10 is both == and <.
    double eps = 1e-4 * std::max(1.0, std::fabs(want));
    if (op == "==") return std::fabs(g - want) <= eps;
    if (op == "!=") return std::fabs(g - want) > eps;
    if (op == "<") return g < want;
    if (op == "<=") return g <= want + eps;
    if (op == ">") return g > want;
    if (op == ">=") return g >= want - eps;
    return false;
  }
  if (op == "==") return got.text == wantText;
  if (op == "!=") return got.text != wantText;
  if (op == "contains") return got.text.find(wantText) != std::string::npos;
  return false;
}

bool ScenarioRunner::IsOperator(const std::string& w) {
  return w == "==" || w == "!=" || w == "<" || w == "<=" || w == ">" || w == ">=" || w == "contains";
}

// The query function gets the words after its name, whereas RunLine hands a command all its words,
// name included.
std::optional<ScenarioValue> ScenarioRunner::Ask(const ScenarioArgs& query, std::string& error) {
  if (query.empty()) {
    error = "no query named";
    return std::nullopt;
  }
  auto it = m_queries.find(query[0]);
  if (it == m_queries.end()) {
    error = "unknown query '" + query[0] + "'";
    return std::nullopt;
  }
  return it->second(*this, ScenarioArgs(query.begin() + 1, query.end()), error);
}

// The words must not be empty; RunText skips blank and comment lines before calling.
bool ScenarioRunner::RunLine(const ScenarioArgs& words, std::string& error) {
  auto it = m_commands.find(words[0]);
  if (it == m_commands.end()) {
    error = "unknown command '" + words[0] + "'";
    return false;
  }
  return it->second(*this, words, error);
}

// Serves queries plus the one command "dump"; any other command comes back as an unknown query.
// The reply starts with "ok" or "error".
std::string ScenarioRunner::Answer(const std::string& line) {
  ScenarioArgs words;
  std::string error;
  if (!Split(line, words, error)) return "error " + error;
  if (words.empty()) return "error empty line";
  if (words[0] == "dump") {
    auto it = m_commands.find("dump");
    if (it == m_commands.end()) return "error no dump";
    return it->second(*this, words, error) ? "ok" : "error " + error;
  }
  auto it = m_queries.find(words[0]);
  if (it == m_queries.end()) return "error unknown query '" + words[0] + "'";
  auto value = it->second(*this, ScenarioArgs(words.begin() + 1, words.end()), error);
  if (!value) return "error " + error;
  return "ok " + value->text;
}

// Gives 0 when every line passes, 1 when a check failed and 2 for any other error. The game lives
// on from line to line; after a failure it is left for the destructor to stop.
int ScenarioRunner::RunText(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    ScenarioArgs words;
    std::string error;
    if (!Split(line, words, error)) {
      std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNo, error.c_str());
      return 2;
    }
    if (words.empty()) continue;
    // Cleared before each line, so that only a command that sets it during this line turns its
    // failure into exit code 1.
    m_checkFailed = false;
    if (!RunLine(words, error)) {
      std::fprintf(stderr, "%s:%d: %s\n  %s\n", name.c_str(), lineNo, error.c_str(), line.c_str());
      return m_checkFailed ? 1 : 2;
    }
  }
  Stop();
  std::printf("scenario %s: passed\n", name.c_str());
  return 0;
}

// An unreadable file gives 2, like a script error. The path doubles as the name in messages.
int ScenarioRunner::RunFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "tuftwick: cannot read scenario '%s'\n", path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  return RunText(text.str(), path);
}
