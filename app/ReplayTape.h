// Exact replay of a session: every input the game took, tick by tick, with what it needs to start
// the same way (seed, channel, network and advert settings, shop numbers changed for the run, the
// version), and the state hash after every tick. A recorder fills a tape from a running game (a
// window, headless, the bot, a test); a replay feeds it to a fresh game and names the first tick
// whose state differs.
//
// What counts as input: the joystick's axes as the tick starts (bot, keyboard, gamepad, scripts),
// the key and pointer events queued for the tick, button presses made between ticks (taps), focus
// changes, the window and canvas sizes, the advert outcome and answers given to a playing advert,
// the network interfaces the reachability check saw, every clock reading, and restarts.
//
// The file is text, one record a line:
//   tuftwick-tape 1 / version V / seed N / mode window|headless / channel C / network M / advert A
//   set PATH=VALUE ... / save fresh|existing / events
//   TICK WORDS...          an event before (or during) session tick TICK
//   hashes COUNT           then one hex hash a line, the state after each tick
//   record JSON            the game record at the end
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"

class Button;
class Scene;
class Text;

struct ReplayEvent {
  std::int64_t tick = 0;
  std::vector<std::string> words;
};

struct ReplayTape {
  static constexpr const char* kMagic = "tuftwick-tape 1";
  std::string version;
  std::uint64_t seed = 1;
  std::string mode = "headless";
  std::string channel = "XiaoMi", network = "auto", advert = "watched";
  std::vector<std::string> overrides;
  bool freshSave = true;
  std::vector<ReplayEvent> events;
  std::vector<std::uint64_t> hashes;
  std::string record;

  std::string ToText() const;
  /// False with `error` naming the line when the text is not a tape.
  static bool Parse(const std::string& text, ReplayTape& out, std::string& error);
  /// Options a game replaying this tape starts with (save directory left to the caller).
  Options StartOptions() const;
};

/// What this build calls itself in a tape.
const char* ReplayVersion();

/// A hash of the game's state: the tick, every object's name, activity and position, every
/// text on screen, the advert playing, the joystick and the game record. Equal hashes after the
/// same tick mean the same game. Keeps the scene's texts from one tick to the next (the scene only
/// ever adds components), so hashing every tick stays cheap.
class ReplayStateHasher {
 public:
  std::uint64_t Hash(GameApp& app);
  /// Forgets the texts kept: a new game (a restart) may sit where the old one was.
  void Reset() {
    m_scene = nullptr;
    m_seen = 0;
    m_texts.clear();
  }

 private:
  const Scene* m_scene = nullptr;
  size_t m_seen = 0;
  std::vector<const Text*> m_texts;
};

/// Records a session onto a tape. Make it before the first game, Prepare() before each game's Init
/// (it installs the clock and network sources), Attach() the game; Restart() between two games of
/// one session; Finish() with the last game before it quits.
class ReplayRecorder : public GameAppTape {
 public:
  explicit ReplayRecorder(const Options& options, bool freshSave);
  ~ReplayRecorder() override;
  void Prepare();
  void Attach(GameApp& app);
  void Restart();
  void Finish(GameApp& app);
  const ReplayTape& tape() const { return m_tape; }
  bool Save(const std::string& path, std::string& error) const;

  void BeforeTick(GameApp& app) override;
  void AfterTick(GameApp& app) override;
  void OnPause(GameApp& app, bool paused) override;

 private:
  void Note(std::vector<std::string> words);
  ReplayStateHasher m_hasher;
  struct State;
  std::unique_ptr<State> m;
  ReplayTape m_tape;
  std::int64_t m_tick = 0;
  bool m_inTick = false;
  GameApp* m_app = nullptr;
};

/// How a replay ended.
struct ReplayResult {
  bool same = true;
  /// The first session tick whose state differs (-1 when none), and why.
  std::int64_t firstDifferingTick = -1;
  std::string why;
  std::int64_t ticks = 0;
  std::uint64_t finalHash = 0;
};

/// Feeds a tape to a game tick by tick and compares each tick's state with the tape's. Prepare()
/// before each game's Init (clock and network sources), set the game's tape to it; a restart on
/// the tape is the driver's to make (RestartDue).
class ReplayPlayer : public GameAppTape {
 public:
  explicit ReplayPlayer(const ReplayTape& tape);
  ~ReplayPlayer() override;
  void Prepare();
  /// The next event is a restart due before the next tick (and is taken).
  bool RestartDue();
  bool HasRestarts() const;
  /// Called once, after the tape's last tick (a window closes then).
  std::function<void()> onEnd;

  void BeforeTick(GameApp& app) override;
  void AfterTick(GameApp& app) override;
  void OnPause(GameApp&, bool) override {}

  std::int64_t tick() const { return m_tick; }
  ReplayResult& result() { return m_result; }

 private:
  std::string Next(const std::string& kind, const char* otherwise);
  void Apply(GameApp& app, Scene& scene, const std::vector<std::string>& words);

  const ReplayTape& m_tape;
  size_t m_next = 0;
  std::int64_t m_tick = 0;
  std::map<std::string, std::deque<std::string>> m_clock;
  std::map<std::string, std::string> m_lastClock;
  std::deque<std::string> m_net;
  ReplayResult m_result;
  std::uint64_t m_last = 0;
  ReplayStateHasher m_hasher;
};

/// Plays a tape on a fresh game in `saveDir` (headless; a window front end may drive the same
/// game), tick for tick, and compares.
ReplayResult PlayTape(const ReplayTape& tape, const std::string& saveDir);

/// Reads a tape file; false with a one-line `error`. Warns when another build made it.
bool LoadTape(const std::string& path, ReplayTape& tape, std::string& error);
/// Prints how a replay ended; the process exit code (0 the same, 1 a difference).
int ReportReplay(const ReplayResult& result);
/// A fresh folder under /tmp for a replay's save ("" when none can be made).
std::string ScratchSaveDir();

/// `tuftwick --replay FILE`: 0 the same, 1 a difference (named), 2 an unreadable tape.
int RunReplay(const Options& options);
