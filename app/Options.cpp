// The command line on CLI11. Each option is one declaration in DeclareOptions(): its name, the
// field it fills, its help line and, where values are limited, a check whose message becomes the
// one-line error. The help text is rendered from the same declarations in the layout players
// already know, so a new option shows up in --help and the man page without a second edit.
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <sstream>

#include "app/Version.h"

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// A check on the raw text of a value; a refused text reads "OPTION: <what> 'TEXT'".
CLI::Validator Check(std::function<bool(const std::string&)> ok, std::string what) {
  return CLI::Validator([ok = std::move(ok), what = std::move(what)](
                            std::string& v) { return ok(v) ? std::string() : what + " '" + v + "'"; },
                        "");
}

CLI::Validator OneOf(std::vector<std::string> allowed, std::string what) {
  return Check(
      [allowed = std::move(allowed)](const std::string& v) {
        return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
      },
      std::move(what));
}

// A number written out whole (no trailing text) within [lo, hi]; NaN is never within.
template <class T>
CLI::Validator Number(T lo, T hi, std::string what) {
  return Check(
      [lo, hi](const std::string& v) {
        T n{};
        return ParseNumber(v, n) && n >= lo && n <= hi;
      },
      std::move(what));
}

const CLI::Validator kPath = Check([](const std::string& v) { return !v.empty(); }, "needs a path, not");
const CLI::Validator kTicks = Number<std::int64_t>(0, INT64_MAX, "needs a whole number of ticks, not");
const CLI::Validator kMinutes = Number<double>(0, 1e6, "needs a number of minutes, not");
const CLI::Validator kSeed = Number<std::uint64_t>(0, UINT64_MAX, "needs a whole number, not");
const CLI::Validator kChannel = OneOf(
    {"XiaoMi", "Oppo", "Vivo", "TikTaok", "_233", "Ios", "Huawei", "HuaweiTest", "NoAd"}, "unknown channel");
const CLI::Validator kNetwork = OneOf({"online", "offline", "auto"}, "must be online, offline or auto, not");
const CLI::Validator kAdvert =
    OneOf({"watched", "skipped", "unavailable"}, "must be watched, skipped or unavailable, not");
const CLI::Validator kSeeds = Number<int>(1, 10000, "needs a whole number from 1 to 10000, not");
const CLI::Validator kAssignment = Check(
    [](const std::string& v) {
      return v.find('=') != std::string::npos && v.front() != '=' && v.back() != '=';
    },
    "needs PATH=VALUE (e.g. map1.beds.3.price=90), not");
const CLI::Validator kLogLevel = OneOf({"debug", "info", "warning", "warn", "error", "off"},
                                       "must be debug, info, warning, error or off, not");

// Flags that pick what the run does; folded into Options::mode after parsing.
struct Flags {
  bool help = false;
  bool version = false;
  bool headless = false;
};

// Every option, in the order --help lists them. A "\n" in a help line continues it in the
// description column.
void DeclareOptions(CLI::App& app, Options& out, Flags& flags) {
  app.set_help_flag();  // ours below, so that --help is an ordinary mode and never exits
  app.allow_extras(false);
  // As before CLI11: an option given twice keeps its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  CLI::App* scenario = app.add_subcommand("scenario", "run a scenario script");
  scenario->add_option("FILE", out.scenarioFile, "the scenario script");
  scenario->add_flag("--list", out.scenarioList, "print the scenario commands and queries");
  scenario->fallthrough();  // `scenario FILE --seed 3`: options after the file still count
  scenario->callback([&out] { out.mode = Options::Mode::Scenario; });

  CLI::App* balance = app.add_subcommand("balance", "the bot on many seeds, an HTML report");
  balance->fallthrough();
  balance->callback([&out] { out.mode = Options::Mode::Balance; });

  // clang-format off
  app.add_flag("--headless", flags.headless, "run the simulation without a window");
  app.add_option("--frames", out.frames, "run N ticks (1/60 s each), then stop")
      ->type_name("N")->check(kTicks);
  app.add_option("--minutes", out.minutes, "run M simulated minutes, then stop")
      ->type_name("M")->check(kMinutes);
  app.add_flag("--autoplay", out.autoplay, "let the autoplay bot play");
  app.add_option("--save-dir", out.saveDir, "where the save lives (default $XDG_DATA_HOME/tuftwick,\n"
                 "else ~/.local/share/tuftwick)")->type_name("DIR")->check(kPath);
  app.add_option("--assets", out.assetDir, "read shop.json from DIR (default: ../share/tuftwick beside\n"
                 "the binary, else the source tree)")->type_name("DIR")->check(kPath);
  app.add_option("--seed", out.seed, "random seed (default 1)")->type_name("N")->check(kSeed);
  app.add_option("--channel", out.channel, "store channel: XiaoMi Oppo Vivo TikTaok _233 Ios Huawei\n"
                 "HuaweiTest NoAd (default XiaoMi)")->type_name("NAME")->check(kChannel);
  app.add_option("--network", out.network, "online, offline or auto (default auto)")->type_name("MODE")
      ->check(kNetwork);
  app.add_option("--advert", out.advert, "headless advert outcome: watched, skipped, unavailable")
      ->type_name("OUTCOME")->check(kAdvert);
  app.add_option("--screenshot", out.screenshot, "render --frames ticks in a window, write a PNG, exit")
      ->type_name("FILE")->check(kPath);
  app.add_option("--query-dir", out.queryDir, "window: answer queries written to DIR/ask in DIR/answer")
      ->type_name("DIR")->check(kPath);
  app.add_option("--dump-on-exit", out.dumpOnExit, "window: write the state dump to FILE when the game quits")
      ->type_name("FILE")->check(kPath);
  app.add_option("--lang", out.lang, "language of the shop's texts (default: the settings choice,\n"
                 "else the desktop locale in a window, else Chinese)")->type_name("zh|en")
      ->check(OneOf({"zh", "en"}, "must be zh or en, not"));
  app.add_option("--set", out.overrides, "change a number of assets/shop.json for this run\n"
                 "(e.g. map1.beds.3.price=90; repeatable)")->type_name("PATH=VALUE")->check(kAssignment)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--record", out.recordFile, "write every input the game takes, tick by tick")
      ->type_name("FILE")->check(kPath);
  app.add_option("--replay", out.replayFile, "play a recorded session back and check it ends the same")
      ->type_name("FILE")->check(kPath);
  app.add_option("--series", out.seriesFile, "headless bot: write its figures a simulated minute")
      ->type_name("FILE")->check(kPath);
  app.add_option("--seeds", out.seeds, "balance: seeds 1 to N (default 16)")->type_name("N")->check(kSeeds);
  app.add_option("--out", out.outDir, "balance: where the report goes")->type_name("DIR")->check(kPath);
  app.add_option("--compare", out.compare, "balance: what changed between two reports")->type_name("A B")
      ->expected(2);
  app.add_option("--log-level", out.logLevel, "debug, info, warning, error, off (default info)")
      ->type_name("LEVEL")->check(kLogLevel);
  app.add_flag("--version", flags.version, "print the version and exit");
  app.add_flag("-h,--help", flags.help, "this text");
  // clang-format on
}

// CLI11 errors are one line already, but a message may carry a trailing newline or a second
// line of detail; the game promises a single line.
std::string OneLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string RenderUsage() {
  Options scratch;
  Flags flags;
  CLI::App app;
  DeclareOptions(app, scratch, flags);
  std::ostringstream text;
  text << "tuftwick " << kGameVersion << ", an idle pet shop\n"
       << "\n"
       << "usage: tuftwick [options]                 play in a window\n"
       << "       tuftwick --headless [options]      run the simulation without a window\n"
       << "       tuftwick scenario FILE [options]   run a scenario script\n"
       << "       tuftwick scenario --list           its commands and queries\n"
       << "       tuftwick balance --out DIR [options]  the bot on many seeds, an HTML report\n"
       << "       tuftwick balance --compare A B [--out DIR]  what changed between two reports\n"
       << "\n"
       << "options:\n";
  constexpr std::size_t kColumn = 22;
  for (const CLI::Option* o : app.get_options()) {
    if (o->get_lnames().empty() && o->get_snames().empty()) continue;  // positionals are in the usage lines
    std::string name =
        o->get_lnames().empty() ? "-" + o->get_snames().front() : "--" + o->get_lnames().front();
    if (!o->get_type_name().empty()) name += " " + o->get_type_name();
    std::istringstream lines(o->get_description());
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
      const std::string left = first ? name : std::string();
      text << "  " << left << std::string(left.size() < kColumn ? kColumn - left.size() : 1, ' ') << line
           << "\n";
      first = false;
    }
  }
  return text.str();
}
}  // namespace

const char* UsageText() {
  static const std::string text = RenderUsage();
  return text.c_str();
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  Flags flags;
  CLI::App app;
  DeclareOptions(app, out, flags);
  // CLI11 takes the arguments back to front and consumes the vector.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    error = OneLine(e.what());
    if (dynamic_cast<const CLI::ExtrasError*>(&e) || dynamic_cast<const CLI::RequiredError*>(&e))
      error += " (try --help)";
    return false;
  }
  if (out.mode == Options::Mode::Scenario && !out.scenarioList && out.scenarioFile.empty()) {
    error = "scenario: needs a FILE, or --list (try --help)";
    return false;
  }
  if (flags.help)
    out.mode = Options::Mode::Help;
  else if (flags.version)
    out.mode = Options::Mode::Version;
  else if (flags.headless && out.mode == Options::Mode::Window)
    out.mode = Options::Mode::Headless;
  return true;
}
