// The game window: SDL2 with an OpenGL 3.3 core context (through libepoxy), events turned into
// plain structs so the front end never sees SDL. Portrait 540 x 960 by default, resizable, F11
// toggles fullscreen (handled here, the game never sees it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputState.h"
#include "engine/platform/WindowPlacement.h"

struct WindowEvent {
  enum class Type {
    Quit,
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    Resized,
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
  };
  Type type;
  KeyCode key = KeyCode::None;
  /// Pointer position in window pixels, top-left origin; `pointer` tells fingers apart (mouse 0).
  float x = 0, y = 0;
  std::int64_t pointer = 0;
  bool repeat = false;
};

struct WindowOptions {
  std::string title = "Tuftwick";
  int width = 540;
  int height = 960;
  /// Top-left corner on the desktop; absent (or off every screen): centred.
  std::optional<int> x, y;
  bool fullscreen = false;
  bool vsync = true;
  /// Multisampled window; the game view smooths edges in its own buffer, so 0 by default.
  int samples = 0;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and makes its GL context current; false with a one-line reason.
  bool Open(const WindowOptions& options, std::string& error);
  /// Starts SDL's video system ahead of Open, while the process has one thread: on a desktop
  /// without a session bus it forks a helper, and a child forked while another thread holds a
  /// lock (the allocator's, say) can wait on it for ever. Open starts it anyway; this only makes
  /// it happen earlier. False when it cannot start (Open then says why).
  static bool StartVideoEarly();
  /// Appends the events since the last call.
  void Poll(std::vector<WindowEvent>& out);
  void Swap();
  void ToggleFullscreen();
  /// Resizes the window (window units); true once the drawable has that size.
  bool SetSize(int width, int height);
  /// Where the window is now, to open it there next time: while fullscreen, the size and
  /// position it had before and comes back to.
  WindowPlacement Placement() const;

  /// Framebuffer size in pixels (may differ from the window size on high-DPI screens).
  int width() const;
  int height() const;
  /// Window size in the units pointer events use.
  int logicalWidth() const;
  int logicalHeight() const;
  /// Starts looking for game controllers and opens the first one found; later ones arrive as they
  /// are plugged in. Not part of Open: it costs milliseconds the first frame need not wait for.
  void OpenGamepads();
  /// Left stick of the first game controller, each axis -1..1 (y up), {0, 0} without one.
  void GamepadStick(float& x, float& y) const;
  /// Rumbles the first game controller (0..1 on both motors for `ms`); false without one.
  bool Rumble(float strength, int ms);
  /// Reads the back buffer as RGBA, top row first.
  std::vector<std::uint8_t> ReadPixels() const;
  /// Milliseconds since SDL started (frame pacing, benches).
  static double NowMs();

 private:
  struct Impl;
  Impl* m;
};
