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

class Scene;
struct ShopLayout;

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
  /// Quit hooks, then the final store commit.
  void Quit();

  /// Set before Init: changes the shop's scene data after it is read and before the shop is built
  /// (a benchmark comparing scene values). The game leaves it empty.
  std::function<void(ShopLayout&)> adjustLayout;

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
};
