#include "app/Options.h"

#include <charconv>

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

bool OneOf(const std::string& v, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (v == a) return true;
  return false;
}
}  // namespace

const char* UsageText() {
  return "usage: tuftwick [options]                 play in a window\n"
         "       tuftwick --headless [options]      run the simulation without a window\n"
         "       tuftwick scenario FILE [options]   run a scenario script\n"
         "       tuftwick balance --out DIR [options]  the bot on many seeds, an HTML report\n"
         "       tuftwick balance --compare A B [--out DIR]  what changed between two reports\n"
         "\n"
         "options:\n"
         "  --frames N            run N ticks (1/60 s each), then stop\n"
         "  --minutes M           run M simulated minutes, then stop\n"
         "  --autoplay            let the autoplay bot play\n"
         "  --save-dir DIR        where the save lives (default $XDG_DATA_HOME/tuftwick,\n"
         "                        else ~/.local/share/tuftwick)\n"
         "  --seed N              random seed (default 1)\n"
         "  --channel NAME        store channel: XiaoMi Oppo Vivo TikTaok _233 Ios Huawei\n"
         "                        HuaweiTest NoAd (default XiaoMi)\n"
         "  --network MODE        online, offline or auto (default auto)\n"
         "  --advert OUTCOME      headless advert outcome: watched, skipped, unavailable\n"
         "  --screenshot FILE     render --frames ticks in a window, write a PNG, exit\n"
         "  --query-dir DIR       window: answer queries written to DIR/ask in DIR/answer\n"
         "  --dump-on-exit FILE   window: write the state dump to FILE when the game quits\n"
         "  --set PATH=VALUE      change a number of assets/shop.json for this run\n"
         "                        (e.g. map1.beds.3.price=90; repeatable)\n"
         "  --record FILE         write every input the game takes, tick by tick\n"
         "  --replay FILE         play a recorded session back and check it ends the same\n"
         "  --series FILE         headless bot: write its figures a simulated minute\n"
         "  --seeds N             balance: seeds 1 to N (default 16)\n"
         "  --out DIR             balance: where the report goes\n"
         "  --log-level LEVEL     debug, info, warning, error, off (default info)\n"
         "  --help                this text\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.mode = Options::Mode::Help;
    } else if (a == "--headless") {
      if (out.mode == Options::Mode::Window) out.mode = Options::Mode::Headless;
    } else if (a == "scenario") {
      if (!value(v)) return false;
      out.mode = Options::Mode::Scenario;
      out.scenarioFile = v;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of ticks, not '" + v + "'";
        return false;
      }
      out.frames = n;
    } else if (a == "--minutes") {
      double m = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, m) || !(m >= 0) || m > 1e6) {
        error = "--minutes needs a number of minutes, not '" + v + "'";
        return false;
      }
      out.minutes = m;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
    } else if (a == "--save-dir") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--save-dir needs a directory";
        return false;
      }
      out.saveDir = v;
    } else if (a == "--channel") {
      if (!value(v)) return false;
      if (!OneOf(v, {"XiaoMi", "Oppo", "Vivo", "TikTaok", "_233", "Ios", "Huawei", "HuaweiTest", "NoAd"})) {
        error = "--channel: unknown channel '" + v + "'";
        return false;
      }
      out.channel = v;
    } else if (a == "--network") {
      if (!value(v)) return false;
      if (!OneOf(v, {"online", "offline", "auto"})) {
        error = "--network must be online, offline or auto, not '" + v + "'";
        return false;
      }
      out.network = v;
    } else if (a == "--advert") {
      if (!value(v)) return false;
      if (!OneOf(v, {"watched", "skipped", "unavailable"})) {
        error = "--advert must be watched, skipped or unavailable, not '" + v + "'";
        return false;
      }
      out.advert = v;
    } else if (a == "--log-level") {
      if (!value(v)) return false;
      if (!OneOf(v, {"debug", "info", "warning", "warn", "error", "off"})) {
        error = "--log-level must be debug, info, warning, error or off, not '" + v + "'";
        return false;
      }
      out.logLevel = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (a == "--query-dir" || a == "--dump-on-exit") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = a + " needs a path";
        return false;
      }
      (a == "--query-dir" ? out.queryDir : out.dumpOnExit) = v;
    } else if (a == "balance") {
      out.mode = Options::Mode::Balance;
    } else if (a == "--set") {
      if (!value(v)) return false;
      if (v.find('=') == std::string::npos || v.front() == '=' || v.back() == '=') {
        error = "--set needs PATH=VALUE (e.g. map1.beds.3.price=90), not '" + v + "'";
        return false;
      }
      out.overrides.push_back(v);
    } else if (a == "--record" || a == "--replay" || a == "--series" || a == "--out") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = a + " needs a path";
        return false;
      }
      (a == "--record" ? out.recordFile : a == "--replay" ? out.replayFile : a == "--series" ? out.seriesFile : out.outDir) = v;
    } else if (a == "--seeds") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.seeds) || out.seeds < 1 || out.seeds > 10000) {
        error = "--seeds needs a whole number from 1 to 10000, not '" + v + "'";
        return false;
      }
    } else if (a == "--compare") {
      if (i + 2 >= args.size()) {
        error = "--compare needs two report folders";
        return false;
      }
      out.compare = {args[i + 1], args[i + 2]};
      i += 2;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else {
      error = "unknown option '" + a + "' (try --help)";
      return false;
    }
  }
  return true;
}
