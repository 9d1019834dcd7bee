// Command-line options of the tuftwick executable. Parsing never exits by itself: it reports a
// one-line error and the caller exits with code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  enum class Mode { Window, Headless, Scenario, Balance, Help, Version };
  Mode mode = Mode::Window;
  std::optional<std::int64_t> frames;
  std::optional<double> minutes;
  std::optional<std::string> saveDir;
  /// The folder shop.json is read from, instead of the one found beside the binary.
  std::optional<std::string> assetDir;
  std::uint64_t seed = 1;
  std::string channel = "XiaoMi";
  std::string network = "auto";
  std::string advert = "watched";
  std::string logLevel = "info";
  std::string scenarioFile;
  /// `scenario --list`: print the scenario commands and queries instead of running a script.
  bool scenarioList = false;
  std::optional<std::string> screenshot;
  /// Window runs: the query port's folder (an `ask` file in, an `answer` file out) and where the
  /// state dump goes when the window closes.
  std::optional<std::string> queryDir;
  std::optional<std::string> dumpOnExit;
  bool autoplay = false;
  /// "zh" or "en": overrides the settings choice and the desktop locale.
  std::optional<std::string> lang;
  /// `--set PATH=VALUE`, in order: numbers of assets/shop.json changed for this run only.
  std::vector<std::string> overrides;
  /// Exact replay: every input the game took, per tick, written to / played back from a file.
  std::optional<std::string> recordFile;
  std::optional<std::string> replayFile;
  /// Headless bot runs: the figures a balance report is drawn from, one line a simulated minute.
  std::optional<std::string> seriesFile;
  /// `balance`: seeds 1..seeds, the report's folder, or two reports to compare.
  int seeds = 16;
  std::optional<std::string> outDir;
  std::vector<std::string> compare;
};

/// Fills `out` from argv; on failure returns false and sets `error` to a one-line message.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();
