#include "app/WindowFrontEnd.h"

#if TUFTWICK_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Scenario.h"
#include "app/Version.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/InputState.h"
#include "engine/platform/ScreenState.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/GameView.h"
#include "engine/render/HudRenderer.h"
#include "engine/render/MixerAudio.h"
#include "engine/render/Png.h"
#include "engine/render/TextCache.h"
#include "engine/render/Window.h"
#include "engine/store/SaveDir.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiSystem.h"
#include "scene/HudPictures.h"
#include "services/DesktopChannelSdk.h"

namespace {
// Clamp the catch-up to 4 ticks: after a stall the game slows down rather than running dozens of
// ticks in one frame.
constexpr int kMaxTicksPerFrame = 4;
}  // namespace

struct WindowFrontEnd::Impl {
  explicit Impl(GameApp& a) : app(a) {}
  ~Impl() {
    // The scene outlives the front end: it must not keep talking to a closed mixer.
    if (audioOpen) app.scene().System<AudioSystem>().SetOutput(nullptr);
    AudioSystem::SetDefaultOutput(nullptr);
    if (Haptics* h = app.scene().FindSystem<Haptics>()) h->SetSink(nullptr);
  }
  GameApp& app;
  std::unique_ptr<Autoplay> bot;  // --autoplay: the bot holds the stick
  MixerAudio mixer;
  bool audioOpen = false;
  Window window;
  GameView view;
  bool paused = false;
  bool minimized = false;
  bool quit = false;
  std::int64_t pointerId = -1;
  bool padSteering = false;
  double cpuMs = 0;
  std::unique_ptr<ScenarioRunner> observer;  // answers the query port and writes the exit dump

  ScenarioRunner& Observer() {
    if (!observer) observer = std::make_unique<ScenarioRunner>(app);
    return *observer;
  }

  /// The query port: a test writes `ask` (one query a line; `shot FILE` writes the frame on the
  /// screen as PNG), the game answers every line in `answer` between two frames. Files, not a
  /// socket: a shell script can drive it, and nothing listens on the machine.
  void ServePort() {
    const std::optional<std::string>& dir = app.options().queryDir;
    if (!dir) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path ask = fs::path(*dir) / "ask";
    if (!fs::exists(ask, ec)) return;
    std::ifstream in(ask);
    std::stringstream lines;
    lines << in.rdbuf();
    in.close();
    fs::remove(ask, ec);
    std::string out, line;
    while (std::getline(lines, line)) {
      if (line.rfind("shot ", 0) == 0) {
        out += WriteShot(line.substr(5)) + "\n";
        continue;
      }
      out += Observer().Answer(line) + "\n";
    }
    const fs::path tmp = fs::path(*dir) / "answer.tmp";
    std::ofstream(tmp) << out;
    fs::rename(tmp, fs::path(*dir) / "answer", ec);
    if (ec) Log::Warning("query port: cannot answer in ", *dir, ": ", ec.message());
  }

  /// The frame just presented, as PNG.
  std::string WriteShot(const std::string& path) {
    std::vector<std::uint8_t> px = window.ReadPixels();
    std::string error;
    if (!Png::Write(path, window.width(), window.height(), px.data(), error)) return "error " + error;
    return "ok " + path;
  }

  void DumpOnExit() {
    if (!app.options().dumpOnExit) return;
    const std::string answer = Observer().Answer("dump \"" + *app.options().dumpOnExit + "\"");
    if (answer != "ok") Log::Warning("--dump-on-exit: ", answer);
  }

  /// The sound device opens once the first frame is up (a sound server can take tens of
  /// milliseconds to answer) and before the first tick, so no sound is lost. Screenshots are
  /// silent: they run faster than real time and need no device.
  void OpenSound() {
    if (app.options().screenshot || audioOpen || !mixer.Open()) return;
    audioOpen = true;
    AudioSystem::SetDefaultOutput(&mixer);
    app.scene().System<AudioSystem>().SetOutput(&mixer);
    Log::Debug("start-up: sound at ", GameApp::MsSinceStart(), " ms");
  }

  void StartBot() {
    if (app.options().autoplay)
      bot = std::make_unique<Autoplay>(app, [](const std::string& line) { Log::Info(line); });
  }

  void Tick() {
    if (bot) bot->BeforeTick();
    app.Tick();
  }

  void SetPaused(bool p) {
    if (p == paused) return;
    paused = p;
    app.Pause(p);
  }

  void Handle(const WindowEvent& e) {
    using T = WindowEvent::Type;
    Scene& scene = app.scene();
    InputState& input = scene.System<InputState>();
    switch (e.type) {
      case T::Quit:
        quit = true;
        break;
      case T::FocusLost:
        scene.System<ScreenState>().SetFocused(false);
        SetPaused(true);
        break;
      case T::FocusGained:
        scene.System<ScreenState>().SetFocused(true);
        SetPaused(minimized);
        break;
      case T::Minimized:
        minimized = true;
        SetPaused(true);
        break;
      case T::Restored:
        minimized = false;
        SetPaused(false);
        break;
      case T::Resized:
        SyncWindowSize();
        break;
      case T::KeyDown:
        if (!e.repeat) input.QueueKeyDown(e.key);
        break;
      case T::KeyUp:
        input.QueueKeyUp(e.key);
        break;
      // The first finger (or the mouse) is the pointer; a second finger would tug the stick away.
      case T::PointerDown:
        if (AdvertTakesPress(e)) break;
        if (pointerId < 0) {
          pointerId = e.pointer;
          input.QueuePointer({e.x, e.y}, true);
        }
        break;
      case T::PointerMove:
        if (e.pointer == pointerId) input.QueuePointer({e.x, e.y}, true);
        break;
      case T::PointerUp:
        if (e.pointer == pointerId) {
          input.QueuePointer({e.x, e.y}, false);
          pointerId = -1;
        }
        break;
    }
  }

  /// While an advert plays it covers the game: presses reach only its close button.
  bool AdvertTakesPress(const WindowEvent& e) {
    DesktopChannelSdk* sdk = app.scene().FindSystem<DesktopChannelSdk>();
    if (!sdk || !sdk->IsPlaying()) return false;
    float x, y, r;
    AdvertCard::CloseButton(window.logicalWidth(), window.logicalHeight(), x, y, r);
    float dx = e.x - x, dy = e.y - y;
    if (dx * dx + dy * dy <= r * r * 1.5f) sdk->CloseEarly();
    return true;
  }

  void SyncWindowSize() {
    Scene& scene = app.scene();
    Vector2 size{static_cast<float>(window.logicalWidth()), static_cast<float>(window.logicalHeight())};
    scene.System<UiSystem>().SetViewport(CanvasViewport::ForWindow(size));
    ScreenState& screen = scene.System<ScreenState>();
    screen.SetSize(window.logicalWidth(), window.logicalHeight());
    screen.SetDpiScale(window.logicalWidth() > 0 ? static_cast<float>(window.width()) / window.logicalWidth()
                                                 : 1.0f);
  }

  /// The gamepad's left stick steers the same joystick, while no finger holds it.
  void ApplyGamepad() {
    float x = 0, y = 0;
    window.GamepadStick(x, y);
    Joystick* stick = app.scene().System<UiSystem>().ActiveJoystick();
    bool active = x != 0 || y != 0;
    if (stick && !stick->dragging() && (active || padSteering)) stick->SetAxes(x, y);
    padSteering = active;
  }

  void Frame() {
    auto t0 = std::chrono::steady_clock::now();
    view.Render(app.scene(), window.width(), window.height());
    if (DesktopChannelSdk* sdk = app.scene().FindSystem<DesktopChannelSdk>(); sdk && sdk->IsPlaying()) {
      const DesktopChannelSdk::Playing& p = sdk->playing();
      AdvertCard card;
      card.rewarded =
          p.kind == DesktopChannelSdk::AdKind::Reward || p.kind == DesktopChannelSdk::AdKind::HiddenVideo;
      card.caption = Strings::Get(card.rewarded ? "advert.rewarded" : "advert.interstitial");
      card.secondsLeft = p.remaining;
      card.length = p.length;
      view.DrawAdvert(card, window.width(), window.height());
    }
    cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
};

WindowFrontEnd::WindowFrontEnd(GameApp& app) : m(std::make_unique<Impl>(app)) {}
WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::RequestQuit() {
  m->quit = true;
}

bool WindowFrontEnd::Open(std::string& error) {
  return OpenWindow(error) && Attach(error);
}

bool WindowFrontEnd::OpenWindow(std::string& error) {
  WindowOptions o;
  o.title = std::string("Tuftwick ") + kGameVersion;
  o.vsync = !m->app.options().screenshot.has_value();
  // The window opens where the player left it; the game's record knows nothing of it. The shop
  // may still be building on another thread: the save directory is found here on its own.
  std::string ignored;
  const std::filesystem::path dir =
      m->app.saveDir().empty() ? ResolveSaveDir(m->app.options().saveDir, ignored) : m->app.saveDir();
  const WindowPlacement placed = dir.empty() ? WindowPlacement{} : WindowPlacement::Load(dir);
  o.width = placed.width;
  o.height = placed.height;
  o.x = placed.x;
  o.y = placed.y;
  o.fullscreen = placed.fullscreen;
  if (!m->window.Open(o, error)) return false;
  Log::Debug("start-up: window open at ", GameApp::MsSinceStart(), " ms");
  // Linked shader programs are kept beside the save: a later start loads them instead of
  // compiling GLSL again (the dearest step between the window opening and the first frame).
  if (!m->view.Init(error, dir.empty() ? std::string() : (dir / "shaders").string())) return false;
  Log::Debug("start-up: renderer ready at ", GameApp::MsSinceStart(), " ms");
  // On a CPU rasteriser multisampling every frame would keep a core busy; a screenshot is one
  // frame and keeps its smooth edges.
  if (!m->app.options().screenshot && GameView::SoftwareRenderer()) m->view.SetSamples(0);
  m->view.SetPictures(ShopPictures());
  return true;
}

void WindowFrontEnd::Prefetch() {
  TextCache::Prefetch();
}

bool WindowFrontEnd::Attach(std::string& /*error*/) {
  m->app.scene().System<TweenManager>().AdoptOnThisThread();
  m->SyncWindowSize();
  // The phone's taps become gamepad rumbles where there is a pad; otherwise a debug line.
  m->app.scene().System<Haptics>().SetSink([this](HapticType type) {
    bool soft = type == HapticType::SoftImpact;
    if (!m->window.Rumble(soft ? 0.25f : 0.45f, soft ? 60 : 40)) Log::Debug("haptics: ", HapticName(type));
  });
  return true;
}

int WindowFrontEnd::Run() {
  m->app.Begin();
  m->StartBot();
  // `--frames N` (or `--minutes M`) ends a window run after that many ticks, as it does headless.
  const Options& opt = m->app.options();
  std::optional<std::int64_t> limit = opt.frames;
  if (opt.minutes) limit = static_cast<std::int64_t>(*opt.minutes * 60.0 * kTicksPerSecond + 0.5);
  std::int64_t ticked = 0;
  bool shown = false;
  std::vector<WindowEvent> events;
  auto last = std::chrono::steady_clock::now();
  double owed = 0;  // seconds of simulation real time asks for
  while (!m->quit) {
    events.clear();
    m->window.Poll(events);
    for (const WindowEvent& e : events) m->Handle(e);
    if (m->quit) break;
    auto now = std::chrono::steady_clock::now();
    owed += std::chrono::duration<double>(now - last).count();
    last = now;
    // A paused game stands still, as it does in the background on a phone; it does not catch up.
    // Nor does the first frame wait for ticks: they start once it is up and the sound is open.
    if (m->paused || !shown) owed = 0;
    int ticks = 0;
    while (owed >= kTickSeconds && ticks < kMaxTicksPerFrame && !(limit && ticked >= *limit)) {
      m->ApplyGamepad();
      m->Tick();
      owed -= kTickSeconds;
      ++ticks;
      ++ticked;
    }
    // The last tick asked for is still drawn and shown once before the window closes.
    if (limit && ticked >= *limit) m->quit = true;
    if (ticks == kMaxTicksPerFrame) owed = std::min(owed, static_cast<double>(kTickSeconds));
    if (m->minimized) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      continue;
    }
    if (!shown) Log::Debug("start-up: first ticks at ", GameApp::MsSinceStart(), " ms");
    m->Frame();
    if (!shown) Log::Debug("start-up: first frame drawn at ", GameApp::MsSinceStart(), " ms");
    m->view.Present();
    m->ServePort();
    m->window.Swap();
    if (!shown) {
      shown = true;
      // The start-up bench waits for this line.
      Log::Info("window: first frame at ", static_cast<int>(GameApp::MsSinceStart()), " ms");
      m->OpenSound();
      m->window.OpenGamepads();
      last = std::chrono::steady_clock::now();  // the device's start is not time the game owes
    }
    // Without a working swap interval (virtual displays, some drivers) the loop would spin: the
    // game ticks at 60 Hz, so a frame never needs to come sooner than that.
    auto spent = std::chrono::steady_clock::now() - now;
    constexpr auto kFrame = std::chrono::microseconds(16000);
    if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
  }
  m->DumpOnExit();
  m->app.Quit();
  m->window.Placement().Save(m->app.saveDir());
  return 0;
}

int WindowFrontEnd::Screenshot(const std::string& path, std::int64_t ticks) {
  m->app.Begin();
  m->StartBot();
  for (std::int64_t i = 0; i < ticks; ++i) m->Tick();
  std::string error;
  int code = 0;
  if (!Snapshot(path, error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    code = 1;
  } else {
    std::printf("screenshot: %s (%dx%d, %lld ticks, frame %.2f ms)\n", path.c_str(), m->window.width(),
                m->window.height(), static_cast<long long>(ticks), m->cpuMs);
  }
  m->app.Quit();
  return code;
}

bool WindowFrontEnd::Snapshot(const std::string& path, std::string& error) {
  m->SyncWindowSize();
  m->Frame();
  m->view.Present();
  std::vector<std::uint8_t> px = m->window.ReadPixels();
  const bool written = Png::Write(path, m->window.width(), m->window.height(), px.data(), error);
  m->window.Swap();
  return written;
}

void WindowFrontEnd::RenderFrame() {
  m->Frame();
  m->view.Present();
}
double WindowFrontEnd::lastCpuMs() const {
  return m->cpuMs;
}

#else  // headless build: the window front end is not compiled in.

struct WindowFrontEnd::Impl {};
WindowFrontEnd::WindowFrontEnd(GameApp&) {}
WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::RequestQuit() {}
bool WindowFrontEnd::Open(std::string& error) {
  return OpenWindow(error);
}
bool WindowFrontEnd::OpenWindow(std::string& error) {
  error = "this build has no window front end (configure with -DTUFTWICK_WINDOW=ON)";
  return false;
}
bool WindowFrontEnd::Attach(std::string& error) {
  return OpenWindow(error);
}
void WindowFrontEnd::Prefetch() {}
int WindowFrontEnd::Run() {
  return 1;
}
int WindowFrontEnd::Screenshot(const std::string&, std::int64_t) {
  return 1;
}
bool WindowFrontEnd::Snapshot(const std::string&, std::string& error) {
  error = "this build has no window front end";
  return false;
}
void WindowFrontEnd::RenderFrame() {}
double WindowFrontEnd::lastCpuMs() const {
  return 0;
}

#endif
