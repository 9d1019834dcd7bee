#include "app/Scenario.h"

#include <unistd.h>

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
#include "game/core/ShopDataOverrides.h"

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

bool ScenarioRunner::ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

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
    char pattern[] = "/tmp/tuftwick-scenario-XXXXXX";
    if (char* dir = mkdtemp(pattern)) {
      m_tempDir = dir;
      m_options.saveDir = m_tempDir;
    }
  }
  Log::SetSink([this](LogLevel level, std::string_view line) {
    m_log.append(line);
    m_log.push_back('\n');
    if (level >= LogLevel::Warning) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  RegisterGameScenario(*this);
}

ScenarioRunner::ScenarioRunner(GameApp& observed) : m_options(observed.options()), m_observed(&observed) {
  RegisterGameScenario(*this);
}

ScenarioRunner::~ScenarioRunner() {
  if (m_observed) return;
  Stop();
  Log::SetSink({});
  if (!m_tempDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }
}

void ScenarioRunner::AddCommand(const std::string& name, ScenarioCommand command) { m_commands[name] = std::move(command); }
void ScenarioRunner::AddQuery(const std::string& name, ScenarioQuery query) { m_queries[name] = std::move(query); }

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

void ScenarioRunner::RunTicks(long long ticks) {
  if (m_observed) return;  // the observed game keeps its own time
  for (long long i = 0; i < ticks && m_app; ++i) m_app->Tick();
}

void ScenarioRunner::RunSeconds(double seconds) {
  RunTicks(static_cast<long long>(std::llround(seconds * kTicksPerSecond)));
}

namespace {
bool Compare(const ScenarioValue& got, const std::string& op, const std::string& wantText) {
  double want = 0;
  bool numeric = got.number && ScenarioRunner::ParseDouble(wantText, want);
  if (numeric) {
    double g = *got.number;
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

bool IsOperator(const std::string& w) {
  return w == "==" || w == "!=" || w == "<" || w == "<=" || w == ">" || w == ">=" || w == "contains";
}
}  // namespace

bool ScenarioRunner::Expect(const ScenarioArgs& words, std::string& error) {
  // expect QUERY ARGS... OP VALUE
  if (words.size() < 4 || !IsOperator(words[words.size() - 2])) {
    error = "usage: expect QUERY [ARGS...] OP VALUE (OP one of == != < <= > >= contains)";
    return false;
  }
  const std::string& name = words[1];
  auto it = m_queries.find(name);
  if (it == m_queries.end()) {
    error = "unknown query '" + name + "'";
    return false;
  }
  ScenarioArgs args(words.begin() + 2, words.end() - 2);
  auto value = it->second(*this, args, error);
  if (!value) return false;
  const std::string& op = words[words.size() - 2];
  const std::string& want = words.back();
  if (!Compare(*value, op, want)) {
    std::string query = name;
    for (const auto& a : args) query += " " + a;
    error = "expected " + query + " " + op + " " + want + ", got " + value->text;
    MarkFailed();
    return false;
  }
  return true;
}

bool ScenarioRunner::RunLine(const ScenarioArgs& words, std::string& error) {
  const std::string& cmd = words[0];
  auto number = [&](size_t i, double& out) {
    if (i >= words.size() || !ParseDouble(words[i], out)) {
      error = cmd + ": needs a number";
      return false;
    }
    return true;
  };
  if (cmd == "expect") return Expect(words, error);
  if (cmd == "start") return Start(error);
  if (cmd == "restart") {
    // Quit as a player closing the game would, then start again on the same save.
    Stop();
    return Start(error);
  }
  if (cmd == "quit") {
    Stop();
    return true;
  }
  if (cmd == "save_dir") {
    // A script may name the save it plays on (kept after the run), instead of a fresh temporary one.
    if (words.size() != 2 || words[1].empty()) {
      error = "usage: save_dir DIR (before start)";
      return false;
    }
    if (m_app) {
      error = "save_dir must come before start";
      return false;
    }
    m_options.saveDir = words[1];
    return true;
  }
  if (cmd == "set") {
    // `set PATH VALUE` before start: a number of shop.json changed for this run, as --set does.
    if (words.size() != 3 || m_app) {
      error = "usage: set PATH VALUE (before start)";
      return false;
    }
    error = ShopDataOverrides::CheckAgainstAssets({{words[1], words[2]}});
    if (error.rfind("--", 0) == 0) error.erase(0, 2);  // the option's wording, without its dashes
    if (!error.empty()) return false;
    m_options.overrides.push_back(words[1] + "=" + words[2]);
    return true;
  }
  if (cmd == "seed") {
    double s = 0;
    if (!number(1, s) || s < 0) return false;
    m_options.seed = static_cast<std::uint64_t>(s);
    return true;
  }
  if (cmd == "wait") {
    double s = 0;
    if (!number(1, s) || s < 0) return false;
    if (!RequireStarted(error)) return false;
    RunSeconds(s);
    return true;
  }
  if (cmd == "ticks") {
    double n = 0;
    if (!number(1, n) || n < 0) return false;
    if (!RequireStarted(error)) return false;
    RunTicks(static_cast<long long>(n));
    return true;
  }
  if (cmd == "pause" || cmd == "resume") {
    if (!RequireStarted(error)) return false;
    m_app->Pause(cmd == "pause");
    return true;
  }
  if (cmd == "echo") {
    std::string text;
    for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    std::printf("%s\n", text.c_str());
    return true;
  }
  if (cmd == "expect_log" || cmd == "expect_no_log") {
    if (words.size() != 2) {
      error = cmd + " \"TEXT\"";
      return false;
    }
    bool found = m_log.find(words[1]) != std::string::npos;
    if (found != (cmd == "expect_log")) {
      error = (found ? "log has \"" : "log lacks \"") + words[1] + "\"";
      MarkFailed();
      return false;
    }
    return true;
  }
  auto it = m_commands.find(cmd);
  if (it == m_commands.end()) {
    error = "unknown command '" + cmd + "'";
    return false;
  }
  return it->second(*this, words, error);
}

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
