// Text for the HUD: a CJK-capable font found through fontconfig, opened with SDL2_ttf at the
// pixel sizes asked for, and rendered runs kept as GL textures until they go unused for a while.
// A missing font is reported by Init, never discovered mid-game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TextTexture {
  unsigned texture = 0;  // GL texture: white glyphs, coverage in alpha
  int width = 0, height = 0;
  int ascent = 0;
};

class TextCache {
 public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Finds and opens the font. False with a message naming the package to install.
  bool Init(std::string& error);
  /// Finds the font through fontconfig and opens it ahead of Init, on any thread (start-up runs it
  /// beside the window opening); the first Init then takes the open face. Safe to call more than
  /// once.
  static void Prefetch();
  const std::string& fontPath() const;

  /// Width in pixels of `text` at `px` pixels; bold widens it.
  int Measure(std::string_view text, int px, bool bold, bool italic = false);
  /// Line height in pixels at `px`.
  int LineHeight(int px);
  /// A texture of `text` (nullptr for empty text or a render failure). `outline` > 0 gives the
  /// glyphs grown by that many pixels (drawn under the fill as a border). Valid until Trim().
  const TextTexture* Get(std::string_view text, int px, bool bold, int outline = 0, bool italic = false);
  /// Drops textures not used in the last `frames` calls of Trim (call once per frame).
  void Trim(int frames = 240);

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
