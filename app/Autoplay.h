// The autoplay bot as the front ends run it: an AutoPlayer stepping before every tick of the
// game, and a one-line progress report per simulated minute.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AutoPlayer;
class GameApp;

class Autoplay {
 public:
  /// `report` receives the progress line once per simulated minute (nothing when empty).
  explicit Autoplay(GameApp& app, std::function<void(const std::string&)> report = {});
  ~Autoplay();

  /// Call right before each GameApp::Tick (the window front end does the same).
  void BeforeTick();
  /// Runs the game for `ticks` ticks with the bot playing.
  void Run(std::int64_t ticks);
  AutoPlayer& player() { return *m_player; }

 private:
  GameApp& m_app;
  std::unique_ptr<AutoPlayer> m_player;
  std::function<void(const std::string&)> m_report;
};
