// The recorder and the replay of a session tape (ReplayTape.h): both hook the same places, the
// game's tick and focus (GameAppTape), the taps between ticks, the advert answers, the clock and
// the network check, so what the recorder notes is exactly what the replay gives back.
#include <ifaddrs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/ReplayTape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenState.h"
#include "engine/platform/SecureClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ShopDataOverrides.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"

namespace {

// Nine significant digits bring any float back exactly through ToFloat: 0.1f is written
// 0.100000001 and reads back as the same bits.
std::string Num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}

float ToFloat(const std::string& s) {
  return std::strtof(s.c_str(), nullptr);
}
// Text with no leading number gives 0, and a value too large for long long is clamped to its
// limit.
long long ToInt(const std::string& s) {
  return std::strtoll(s.c_str(), nullptr, 10);
}

// The recorder reads the axes from this stick and the replay sets them on it, so both must look it
// up here. Null when the scene has neither stick yet.
Joystick* StickOf(Scene& scene) {
  Shop* shop = Shop::Of(scene);
  if (shop && shop->joystick) return shop->joystick;
  UiSystem* ui = scene.FindSystem<UiSystem>();
  return ui ? ui->ActiveJoystick() : nullptr;
}

/// A button's place among the scene's buttons: the same in a replay of the same game, since the
/// scene builds (and never destroys) its objects in the same order.
int ButtonIndex(Scene& scene, const Button& button) {
  // Counts buttons only, so other components don't shift the index. -1 for a button outside the
  // scene, which ButtonAt matches to nothing.
  int i = 0;
  for (Component* c : scene.components())
    if (auto* b = dynamic_cast<Button*>(c)) {
      if (b == &button) return i;
      ++i;
    }
  return -1;
}

// The inverse of ButtonIndex: the same walk over the components, null when the index is out of
// range.
Button* ButtonAt(Scene& scene, int index) {
  int i = 0;
  for (Component* c : scene.components())
    if (auto* b = dynamic_cast<Button*>(c))
      if (i++ == index) return b;
  return nullptr;
}

const char* OutcomeName(AdvertOutcome o) {
  return o == AdvertOutcome::Watched ? "watched" : o == AdvertOutcome::Skipped ? "skipped" : "unavailable";
}

/// The interfaces as getifaddrs lists them, one word: "name:flags,name:flags", "-" for none.
bool ReadInterfaces(std::vector<NetworkInterface>& out) {
  // One entry per address, so an interface with two addresses is listed twice. The list belongs to
  // the caller of getifaddrs and must be freed after the copy.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* i = list; i; i = i->ifa_next)
    if (i->ifa_name) out.push_back({i->ifa_name, i->ifa_flags});
  freeifaddrs(list);
  return true;
}

// Names lo and eth0 with flags 73 and 4163 give "lo:73,eth0:4163". It has no spaces of its own,
// and "-" keeps an empty list from becoming an empty word.
std::string InterfacesWord(const std::vector<NetworkInterface>& list) {
  std::string w;
  for (const NetworkInterface& n : list) w += (w.empty() ? "" : ",") + n.name + ":" + std::to_string(n.flags);
  return w.empty() ? "-" : w;
}

// Splits at the last colon because a name may hold one itself: "eth0:1:4163" is interface eth0:1
// with flags 4163. An item without a colon is dropped.
std::vector<NetworkInterface> InterfacesOf(const std::string& word) {
  std::vector<NetworkInterface> out;
  if (word == "-") return out;
  std::stringstream in(word);
  std::string item;
  while (std::getline(in, item, ',')) {
    const size_t colon = item.rfind(':');
    if (colon != std::string::npos)
      out.push_back({item.substr(0, colon),
                     static_cast<unsigned>(std::strtoul(item.c_str() + colon + 1, nullptr, 10))});
  }
  return out;
}

/// The network check's cache runs on session ticks in both the recording and the replay, so its
/// answers come at the same ticks.
std::function<std::int64_t()> TickMilliseconds(const std::int64_t& tick) {
  // Holds a reference, so each call sees the current tick and the counter must outlive the
  // returned function. At 60 ticks a second, tick 90 gives 1500 ms.
  return [&tick] { return tick * 1000 / kTicksPerSecond; };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Recorder

struct ReplayRecorder::State {
  // The stick as the last tick left it, so that BeforeTick can tell new input from what the tick
  // did itself.
  float axesX = 0, axesY = 0;
  // The last values noted, as text. They start empty, so the first tick that finds each system
  // writes its state in full.
  std::string outcome, viewport, screen;
  // The SDK whose onAnswer is already set, so each game's SDK is hooked once.
  DesktopChannelSdk* hooked = nullptr;
  std::function<void(Button&)> previousObserver;
  /// What the advert hook reaches the recorder through: cleared when the recorder goes, so a game
  /// that outlives it (or dies first: the hook is never touched after) stays safe.
  std::shared_ptr<ReplayRecorder*> self;
};

// Copies the options that shape the run onto the tape, then watches button presses for as long as
// the recorder lives.
ReplayRecorder::ReplayRecorder(const Options& options, bool freshSave) : m(std::make_unique<State>()) {
  m->self = std::make_shared<ReplayRecorder*>(this);
  m_tape.version = ReplayVersion();
  m_tape.seed = options.seed;
  m_tape.mode = options.mode == Options::Mode::Window ? "window" : "headless";
  m_tape.channel = options.channel;
  m_tape.network = options.network;
  m_tape.advert = options.advert;
  m_tape.overrides = options.overrides;
  m_tape.freshSave = freshSave;
  // Only presses between ticks are noted. One that happens inside a tick follows from input
  // already on the tape and would be pressed twice in a replay. The name is there for readers;
  // Apply uses the index.
  m->previousObserver = Button::SetPressObserver([this](Button& b) {
    if (m_app && !m_inTick)
      Note({"tap", std::to_string(ButtonIndex(m_app->scene(), b)), b.gameObject().name()});
  });
}

// The observer, clock sources and probe all capture this recorder, so each is replaced before it
// goes.
ReplayRecorder::~ReplayRecorder() {
  Button::SetPressObserver(std::move(m->previousObserver));
  *m->self = nullptr;
  SecureClock::SetDefaultSources(ClockSources::System());
  Reachability::SetProbe({});
}

// m_tick counts finished ticks, so an event noted between ticks carries the index of the tick
// about to run, which is where the replay applies it.
void ReplayRecorder::Note(std::vector<std::string> words) {
  m_tape.events.push_back({m_tick, std::move(words)});
}

// Puts noting wrappers round the real clock and interface list. Every read becomes an event, in
// the order the game asks, because the replay hands the answers out in that same order.
void ReplayRecorder::Prepare() {
  ClockSources real = ClockSources::System();
  ClockSources noted;
  noted.wall = [this, real] {
    const DateTime d = real.wall();
    Note({"clock", "wall", std::to_string(d.Ticks())});
    return d;
  };
  noted.bootNs = [this, real] {
    const std::int64_t ns = real.bootNs();
    Note({"clock", "boot", std::to_string(ns)});
    return ns;
  };
  noted.bootId = [this, real] {
    const std::string id = real.bootId();
    // "-" stands for an empty id; the replay turns it back into an empty string.
    Note({"clock", "bootid", id.empty() ? "-" : id});
    return id;
  };
  SecureClock::SetDefaultSources(noted);
  NetworkProbe probe;
  probe.interfaces = [this](std::vector<NetworkInterface>& out) {
    const bool ok = ReadInterfaces(out);
    // "!" marks a failed read, kept apart from "-", a read that worked and found no interface.
    Note({"net", ok ? InterfacesWord(out) : "!"});
    return ok;
  };
  probe.monotonicMs = TickMilliseconds(m_tick);
  Reachability::SetProbe(probe);
}

// The hasher starts anew with each game while the tick count and the hashes run on. The replay
// resets its own in RestartDue to stay in step.
void ReplayRecorder::Attach(GameApp& app) {
  m_app = &app;
  m_hasher.Reset();
  app.tape = this;
}

// Without a game no tap is noted. Forgetting the hooked SDK makes the next BeforeTick hook the new
// game's, even if it lands at the same address.
void ReplayRecorder::Restart() {
  Note({"restart"});
  m_app = nullptr;
  m->hooked = nullptr;
}

// PlayTape compares this record with its own after the last tick. It must be taken while the scene
// still exists.
void ReplayRecorder::Finish(GameApp& app) {
  if (Shop* shop = Shop::Of(app.scene())) m_tape.record = shop->record.ToJson();
}

bool ReplayRecorder::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary);
  out << m_tape.ToText();
  // Flushing brings out a write error that buffering would hide; a file that failed to open fails
  // here too.
  if (!out.flush()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// Notes what changed since the last tick, then the queued input, before the scene takes it. Apply
// runs the events in this order, so a new viewport is in place before the pointer events that rely
// on it.
void ReplayRecorder::BeforeTick(GameApp& app) {
  m_app = &app;
  Scene& scene = app.scene();
  if (auto* sdk = scene.FindSystem<DesktopChannelSdk>()) {
    if (m->hooked != sdk) {
      // Captures the shared cell, not the recorder, so the SDK may outlive it. Answers given
      // inside a tick are left out, since the replay's own tick produces them again.
      sdk->onAnswer = [self = m->self](const std::string& how) {
        ReplayRecorder* r = *self;
        if (!r || r->m_inTick) return;
        // Splits at the first space: "a b c" becomes "a" and "b c", and a lone word gets "-", so
        // the event has the three words Apply expects.
        const size_t space = how.find(' ');
        r->Note({"advert", how.substr(0, space), space == std::string::npos ? "-" : how.substr(space + 1)});
      };
      m->hooked = sdk;
    }
    if (std::string o = OutcomeName(sdk->outcome()); o != m->outcome) {
      Note({"outcome", o});
      m->outcome = o;
    }
  }
  if (UiSystem* ui = scene.FindSystem<UiSystem>()) {
    const CanvasViewport& v = ui->viewport();
    std::string text = Num(v.scale) + " " + Num(v.offset.x) + " " + Num(v.offset.y) + " " +
                       Num(v.windowSize.x) + " " + Num(v.windowSize.y);
    if (text != m->viewport) {
      Note({"viewport", Num(v.scale), Num(v.offset.x), Num(v.offset.y), Num(v.windowSize.x),
            Num(v.windowSize.y)});
      m->viewport = text;
    }
  }
  if (ScreenState* s = scene.FindSystem<ScreenState>()) {
    std::string text = std::to_string(s->width()) + " " + std::to_string(s->height()) + " " +
                       std::to_string(s->fullscreen()) + " " + std::to_string(s->focused());
    if (text != m->screen) {
      Note({"screen", std::to_string(s->width()), std::to_string(s->height()),
            std::to_string(s->fullscreen()), std::to_string(s->focused())});
      m->screen = text;
    }
  }
  // Compared with the axes after the last tick, so only a change made between ticks is noted.
  // Movement a tick derives from pointer events comes back by itself.
  if (Joystick* stick = StickOf(scene);
      stick && (stick->Horizontal() != m->axesX || stick->Vertical() != m->axesY))
    Note({"axes", Num(stick->Horizontal()), Num(stick->Vertical())});
  if (InputState* input = scene.FindSystem<InputState>())
    for (const InputState::Event& e : input->queued()) {
      if (e.kind == InputState::Event::Kind::Pointer)
        Note({"ipointer", Num(e.position.x), Num(e.position.y), e.pointerDown ? "1" : "0"});
      else
        Note({"key", e.kind == InputState::Event::Kind::KeyDown ? "down" : "up",
              std::to_string(static_cast<int>(e.key))});
    }
  if (UiSystem* ui = scene.FindSystem<UiSystem>())
    for (const UiSystem::Pending& p : ui->queued())
      Note({"pointer", std::to_string(static_cast<int>(p.phase)), Num(p.point.x), Num(p.point.y)});
  // Set last: from here until AfterTick, taps and advert answers are results of the tick, not
  // input.
  m_inTick = true;
}

// hashes[i] is the state after tick i. The counter moves on last, so clock and network reads
// during the tick still carry its index.
void ReplayRecorder::AfterTick(GameApp& app) {
  m_inTick = false;
  m_tape.hashes.push_back(m_hasher.Hash(app));
  if (Joystick* stick = StickOf(app.scene())) {
    m->axesX = stick->Horizontal();
    m->axesY = stick->Vertical();
  }
  ++m_tick;
}

// GameApp::Begin does not come through here, so the start-up unpause is not on the tape; PlayTape
// calls Begin itself.
void ReplayRecorder::OnPause(GameApp&, bool paused) {
  Note({"pause", paused ? "1" : "0"});
}

// ---------------------------------------------------------------------------------------------
// Replay

ReplayPlayer::ReplayPlayer(const ReplayTape& tape) : m_tape(tape) {
  // Clock and network answers go into queues of their own, because the game asks for them at
  // moments BeforeTick doesn't cover, such as during Init.
  for (const ReplayEvent& e : tape.events) {
    if (e.words[0] == "clock" && e.words.size() == 3) m_clock[e.words[1]].push_back(e.words[2]);
    if (e.words[0] == "net" && e.words.size() == 2) m_net.push_back(e.words[1]);
  }
}

ReplayPlayer::~ReplayPlayer() {
  SecureClock::SetDefaultSources(ClockSources::System());
  Reachability::SetProbe({});
}

// Feeds the queued answers in place of the real sources. It runs again for each restarted game and
// must not refill the queues: the new game reads on from where the last one stopped.
void ReplayPlayer::Prepare() {
  ClockSources fed;
  fed.wall = [this] { return DateTime(ToInt(Next("wall", "0")), DateTime::Kind::Utc); };
  fed.bootNs = [this] { return static_cast<std::int64_t>(ToInt(Next("boot", "0"))); };
  fed.bootId = [this] {
    std::string id = Next("bootid", "-");
    return id == "-" ? std::string() : id;
  };
  SecureClock::SetDefaultSources(fed);
  NetworkProbe probe;
  probe.interfaces = [this](std::vector<NetworkInterface>& out) {
    // With no answers left the check reports failure, just as for a noted "!".
    if (m_net.empty()) return false;
    const std::string w = m_net.front();
    m_net.pop_front();
    if (w == "!") return false;
    out = InterfacesOf(w);
    return true;
  };
  probe.monotonicMs = TickMilliseconds(m_tick);
  Reachability::SetProbe(probe);
}

// Consumes the restart, so each one is reported once. It is seen only when it is the next event,
// after BeforeTick has applied those ahead of it.
bool ReplayPlayer::RestartDue() {
  if (m_next < m_tape.events.size() && m_tape.events[m_next].tick <= m_tick &&
      m_tape.events[m_next].words[0] == "restart") {
    ++m_next;
    m_hasher.Reset();
    return true;
  }
  return false;
}

bool ReplayPlayer::HasRestarts() const {
  for (const ReplayEvent& e : m_tape.events)
    if (e.words[0] == "restart") return true;
  return false;
}

// Applies every event due by this tick, in tape order, and stops at a restart, since later events
// belong to the next game.
void ReplayPlayer::BeforeTick(GameApp& app) {
  Scene& scene = app.scene();
  while (m_next < m_tape.events.size() && m_tape.events[m_next].tick <= m_tick) {
    const std::vector<std::string>& w = m_tape.events[m_next].words;
    if (w[0] == "restart") break;  // the driver makes the new game first
    ++m_next;
    Apply(app, scene, w);
  }
}

// Hashes the state as the recorder did and keeps only the first tick that differs, as later ones
// usually just follow from it.
void ReplayPlayer::AfterTick(GameApp& app) {
  const std::int64_t total = static_cast<std::int64_t>(m_tape.hashes.size());
  // A window may run a tick or two past the tape's end before it closes: those are not compared.
  if (m_tick < total) {
    const std::uint64_t h = m_hasher.Hash(app);
    m_last = h;
    if (m_result.same && m_tape.hashes[m_tick] != h) {
      m_result.same = false;
      m_result.firstDifferingTick = m_tick;
      m_result.why = "the state hash differs";
    }
  }
  ++m_tick;
  // Ticks past the end are not counted: with 600 hashes, a window that ran 602 ticks reports 600.
  m_result.ticks = std::min(m_tick, total);
  m_result.finalHash = m_last;
  // Equality, not >=, so the extra ticks don't call onEnd again.
  if (m_tick == total && onEnd) onEnd();
}

// When the queue runs dry the last value is repeated, so the clock stands still instead of jumping
// to zero: 5, 7 on the tape reads as 5, 7, 7. The fallback serves only a kind that never had a
// value.
std::string ReplayPlayer::Next(const std::string& kind, const char* otherwise) {
  auto& q = m_clock[kind];
  if (q.empty()) return m_lastClock.count(kind) ? m_lastClock[kind] : otherwise;
  m_lastClock[kind] = q.front();
  q.pop_front();
  return m_lastClock[kind];
}

// Gives one event back to the system it was noted from. An event of unknown kind or with the wrong
// number of words is passed over.
void ReplayPlayer::Apply(GameApp& app, Scene& scene, const std::vector<std::string>& w) {
  const size_t n = w.size();
  if (w[0] == "axes" && n == 3) {
    if (Joystick* stick = StickOf(scene)) stick->SetAxes(ToFloat(w[1]), ToFloat(w[2]));
  } else if (w[0] == "tap" && n >= 2) {
    if (Button* b = ButtonAt(scene, static_cast<int>(ToInt(w[1])))) b->Press();
  } else if (w[0] == "pause" && n == 2) {
    app.Pause(w[1] == "1");
  } else if (w[0] == "key" && n == 3) {
    InputState& input = scene.System<InputState>();
    const auto key = static_cast<KeyCode>(ToInt(w[2]));
    w[1] == "down" ? input.QueueKeyDown(key) : input.QueueKeyUp(key);
  } else if (w[0] == "ipointer" && n == 4) {
    scene.System<InputState>().QueuePointer({ToFloat(w[1]), ToFloat(w[2])}, w[3] == "1");
  } else if (w[0] == "pointer" && n == 4) {
    scene.System<UiSystem>().QueuePointer(static_cast<PointerPhase>(ToInt(w[1])),
                                          {ToFloat(w[2]), ToFloat(w[3])});
  } else if (w[0] == "viewport" && n == 6) {
    CanvasViewport v;
    v.scale = ToFloat(w[1]);
    v.offset = {ToFloat(w[2]), ToFloat(w[3])};
    v.windowSize = {ToFloat(w[4]), ToFloat(w[5])};
    scene.System<UiSystem>().SetViewport(v);
  } else if (w[0] == "screen" && n == 5) {
    ScreenState& s = scene.System<ScreenState>();
    s.SetSize(static_cast<int>(ToInt(w[1])), static_cast<int>(ToInt(w[2])));
    s.SetFullscreen(w[3] == "1");
    s.SetFocused(w[4] == "1");
  } else if (w[0] == "outcome" && n == 2) {
    if (auto* sdk = scene.FindSystem<DesktopChannelSdk>())
      if (auto o = ParseAdvertOutcome(w[1])) sdk->SetOutcome(*o);
  } else if (w[0] == "advert" && n == 3) {
    if (auto* sdk = scene.FindSystem<DesktopChannelSdk>())
      w[1] == "close" ? sdk->CloseEarly() : sdk->AnswerPending(w[2]);
  }
  // clock and net records are read by the sources, in order.
}

// Plays the tape without a window, as fast as it can, and stops at the first difference.
ReplayResult PlayTape(const ReplayTape& tape, const std::string& saveDir) {
  // Declared before the game so that it is destroyed after it: the game's tape pointer and the
  // clock sources point into the player.
  ReplayPlayer player(tape);
  Options options = tape.StartOptions();
  // All games of the tape share this folder, so a restarted one finds the save its predecessor
  // left.
  options.saveDir = saveDir;
  std::unique_ptr<GameApp> app;
  auto start = [&]() -> bool {
    // The sources must be in place before Init, which can already read the clock and the network.
    player.Prepare();
    app = std::make_unique<GameApp>(options);
    app->tape = &player;
    std::string error;
    if (!app->Init(error)) {
      player.result().same = false;
      player.result().firstDifferingTick = player.tick();
      player.result().why = "the game did not start: " + error;
      return false;
    }
    app->Begin();
    return true;
  };
  if (!start()) return player.result();
  const std::int64_t total = static_cast<std::int64_t>(tape.hashes.size());
  while (player.tick() < total && player.result().same) {
    while (player.RestartDue()) {
      app->Quit();
      // The old game has to be gone before start() builds the next, as make_unique would otherwise
      // construct the new one while the old still lives.
      app.reset();
      if (!start()) return player.result();
    }
    app->Tick();
  }
  ReplayResult result = player.result();
  // Checked only when all hashes agreed and the tape holds a record. The tick reported is then the
  // total, one past the last tick's index.
  if (result.same && !tape.record.empty()) {
    Shop* shop = Shop::Of(app->scene());
    if (!shop || shop->record.ToJson() != tape.record) {
      result.same = false;
      result.firstDifferingTick = total;
      result.why = "the game record at the end differs";
    }
  }
  app->Quit();
  return result;
}

// Fails on a tape that cannot be read or whose numbers don't fit shop.json; another version or an
// existing save only earns a warning.
bool LoadTape(const std::string& path, ReplayTape& tape, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read it";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!ReplayTape::Parse(text.str(), tape, error)) return false;
  // Checked here because GameApp::Init skips an override it cannot parse, and the replay would
  // then run on different numbers.
  std::vector<ShopDataOverride> overrides;
  for (const std::string& o : tape.overrides) {
    ShopDataOverride parsed;
    if (!ShopDataOverrides::ParseAssignment(o, parsed, error)) return false;
    overrides.push_back(parsed);
  }
  error = ShopDataOverrides::CheckAgainstAssets(overrides);
  if (!error.empty()) return false;
  if (tape.version != ReplayVersion())
    Log::Warning("replay: the tape was made by ", tape.version, ", this is ", ReplayVersion(),
                 "; it may differ");
  if (!tape.freshSave)
    Log::Warning("replay: the session started on an existing save; the replay starts fresh");
  return true;
}

// Returns the exit code: 0 for the same, 1 for a difference.
int ReportReplay(const ReplayResult& r) {
  if (!r.same) {
    std::printf("replay: differs at tick %lld (%s)\n", static_cast<long long>(r.firstDifferingTick),
                r.why.c_str());
    return 1;
  }
  std::printf("replay: the same, %lld ticks, state hash %016llx\n", static_cast<long long>(r.ticks),
              static_cast<unsigned long long>(r.finalHash));
  return 0;
}

std::string ScratchSaveDir() {
  // A writable array, since mkdtemp fills in the X's in place.
  char name[] = "/tmp/tuftwick-replay-XXXXXX";
  return mkdtemp(name) ? std::string(name) : std::string();
}

// Needs opt.replayFile to be set. Exits with 2 for an unusable tape and 1 when no scratch folder
// can be made or the replay differs.
int RunReplay(const Options& opt) {
  ReplayTape tape;
  std::string error;
  if (!LoadTape(*opt.replayFile, tape, error)) {
    std::fprintf(stderr, "tuftwick: --replay %s: %s\n", opt.replayFile->c_str(), error.c_str());
    return 2;
  }
  const std::string scratch = opt.saveDir ? *opt.saveDir : ScratchSaveDir();
  if (scratch.empty()) {
    std::fprintf(stderr, "tuftwick: --replay: cannot make a scratch save folder\n");
    return 1;
  }
  const ReplayResult r = PlayTape(tape, scratch);
  // Removes only a folder made here, never one given with --save-dir. The error code keeps a
  // failed removal from throwing, so the result is still reported.
  if (!opt.saveDir) {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  return ReportReplay(r);
}
