// Where the game window was when the player last closed it: size, position and fullscreen, kept
// in a small text file of its own in the save directory (not in the game's record, so a start-over
// wipe or a broken save never moves the window, and a broken window file never touches the save).
#pragma once

#include <filesystem>
#include <optional>

struct WindowPlacement {
  static constexpr const char* kFileName = "window.txt";
  /// Sizes outside these bounds are not a window a player left on purpose.
  static constexpr int kMinSize = 160;
  static constexpr int kMaxSize = 16384;

  /// Size of the window when not fullscreen, in window units.
  int width = 540;
  int height = 960;
  /// Top-left corner on the desktop; absent: let the desktop centre it.
  std::optional<int> x, y;
  bool fullscreen = false;

  /// Reads `<dir>/window.txt`. A missing file gives the defaults; a file that cannot be read or
  /// holds nonsense gives the defaults for what is wrong, with one log line. Never throws.
  static WindowPlacement Load(const std::filesystem::path& dir);
  /// Writes `<dir>/window.txt` through a temporary file, so a crash mid-write leaves the old one.
  /// False (and one log line) when it cannot.
  bool Save(const std::filesystem::path& dir) const;

  bool operator==(const WindowPlacement&) const = default;
};
