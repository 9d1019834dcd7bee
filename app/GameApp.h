// The game as both front ends run it: options, save directory, the scene, and the fixed tick.
// The window front end calls Tick() as often as real time asks; the headless runner as fast as
// it can. Everything that changes game state goes through the scene's tick.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"

class GameApp;
class Scene;
struct ShopLayout;
enum class Language;

/// The language a run starts in: --lang, then the player's stored choice, then (in a window)
/// the desktop locale; runs without a window default to Chinese. Reads the open store.
Language ChooseLanguage(const Options& options);

/// Sees every tick and focus change of a game: a session recorder notes the inputs a tick is about
/// to take, a replay feeds them back. Set GameApp::tape before Init.
class GameAppTape {
 public:
  virtual ~GameAppTape() = default;
  /// Right before the scene's tick, after the front end and the bot have given their input.
  virtual void BeforeTick(GameApp& app) = 0;
  virtual void AfterTick(GameApp& app) = 0;
  virtual void OnPause(GameApp& app, bool paused) = 0;
};

class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Resolves the save directory, opens the store and builds the shop. False with a one-line
  /// message when the game cannot start at all (a bad save never gets here: it is kept aside).
  bool Init(std::string& error);

  /// Start-up after Init: the first pause(false) the engine sends.
  void Begin();
  void Tick();
  void Pause(bool paused);
  /// Whether the game is in the background: a front end does not tick it then.
  bool paused() const { return m_paused; }
  /// Quit hooks, then the final store commit.
  void Quit();

  /// Set before Init: changes the shop's scene data after it is read and before the shop is built
  /// (a benchmark comparing scene values). The game leaves it empty.
  std::function<void(ShopLayout&)> adjustLayout;
  /// A session recorder or replay (none in plain play); it must outlive the game.
  GameAppTape* tape = nullptr;

  Scene& scene() { return *m_scene; }
  const Options& options() const { return m_options; }
  /// The save directory Init resolved (empty before Init or when none could be found).
  const std::filesystem::path& saveDir() const { return m_saveDir; }
  std::int64_t ticks() const;

  /// Milliseconds since the program started (start-up figures in the log and the benches).
  static double MsSinceStart();

 private:
  Options m_options;
  std::unique_ptr<Scene> m_scene;
  std::filesystem::path m_saveDir;
  bool m_quit = false;
  bool m_paused = false;
};
