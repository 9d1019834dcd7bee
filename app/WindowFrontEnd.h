// The game in a window: real-time pacing of the fixed tick, input from mouse, touch, keys and
// gamepad, the 3D view and the HUD, sound, and `--screenshot` for looking at the game headless
// under Xvfb. Only built with the window front end; the headless build compiles an empty body.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GameApp;

class WindowFrontEnd {
 public:
  explicit WindowFrontEnd(GameApp& app);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  /// Opens the window, loads the font and the renderer (OpenWindow), then joins the game (Attach);
  /// false with a one-line reason.
  bool Open(std::string& error);
  /// The window and the renderer only: touches nothing of the game's scene, so the shop may build
  /// on another thread meanwhile.
  bool OpenWindow(std::string& error);
  /// Work for the window that needs no window, on any thread, ahead of OpenWindow: the font lookup.
  static void Prefetch();
  /// After the app's Init, on the thread that plays: HUD viewport, haptics (sound follows the
  /// first frame).
  bool Attach(std::string& error);
  /// Plays until the window closes; returns the process exit code.
  int Run();
  /// Closes the window at the end of the current frame, as the player closing it would.
  void RequestQuit();
  /// Runs `ticks` ticks, draws the last one and writes it to `path` as PNG. Exit code.
  int Screenshot(const std::string& path, std::int64_t ticks);
  /// Draws the scene as it stands (no tick) and writes it to `path` as PNG; false with a reason.
  bool Snapshot(const std::string& path, std::string& error);

  /// Builds one frame without showing it (the frame bench): draw list, GL submission, HUD.
  void RenderFrame();
  /// Milliseconds the last RenderFrame spent building the draw list and submitting it.
  double lastCpuMs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
