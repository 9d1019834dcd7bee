// The window as the game may ask about it: size in pixels, fullscreen, DPI scale, focus. Plain
// data the front end fills (headless runs keep the portrait defaults); the UI scales its
// 1080x1920 reference canvas from it. Focus changes reach components as pause hooks, sent by the
// front end, not from here.
#pragma once

#include "engine/core/Scene.h"

class ScreenState : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Input;
  explicit ScreenState(Scene&) {}
  void Tick() override;

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool fullscreen() const { return m_fullscreen; }
  /// Physical pixels per logical pixel (2 on a typical high-DPI laptop screen).
  float dpiScale() const { return m_dpiScale; }
  bool focused() const { return m_focused; }
  /// The size changed since the previous tick (seen for exactly one tick).
  bool resizedThisTick() const { return m_resizedThisTick; }
  /// Height over width (> 1 in portrait).
  float aspect() const {
    return m_width > 0 ? static_cast<float>(m_height) / static_cast<float>(m_width) : 1.0f;
  }

  /// Sizes below 1 pixel are clamped to 1 (a minimised window reports 0).
  void SetSize(int width, int height);
  void SetFullscreen(bool on) { m_fullscreen = on; }
  void SetDpiScale(float scale) { m_dpiScale = scale > 0.0f ? scale : 1.0f; }
  void SetFocused(bool focused) { m_focused = focused; }

 private:
  int m_width = kDefaultWidth;
  int m_height = kDefaultHeight;
  bool m_fullscreen = false;
  float m_dpiScale = 1.0f;
  bool m_focused = true;
  bool m_pendingResize = false;
  bool m_resizedThisTick = false;
};
