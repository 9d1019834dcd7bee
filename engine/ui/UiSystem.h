// The scene's UI module: the list of canvases, tap routing (buttons, joystick) and the mapping
// from window pixels to the reference canvas. Runs in the Input phase of the tick, right after
// InputState (it makes sure InputState exists first): it turns InputState's pointer (window pixels,
// mapped through viewport()) into presses, drags and releases, applies pointer events queued on it
// directly in canvas units, steers the active joystick from the keyboard (W/A/S/D or the arrows,
// only while they are held and no finger drags the stick), then advances running button pulses.
//
// Tap routing: screen-space canvases are searched from the top (highest sorting order, last
// registered first), each canvas's elements from the last drawn to the first (see Canvas.h).
// The first element under the point that is a raycast target wins: an enabled Button, an enabled
// Joystick, or an enabled Graphic with raycastTarget, on an active object whose CanvasGroups all
// block raycasts. The tap then goes to the nearest Button or Joystick on that object or above it
// within its canvas; if there is none, the tap is swallowed. A press on no target at all goes to
// the first registered active joystick that captures anywhere. World-space canvases take no taps.
//
// Window mapping: the 1080 x 1920 canvas is scaled by min(windowWidth / 1080, windowHeight / 1920)
// so it fits the window whole, and centred; the rest of the window is letterbox bars. Window pixels
// have their origin at the top-left corner (y down); canvas units at the bottom-left (y up).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"

class Button;
class Canvas;
class GameObject;
class Joystick;

/// Where the reference canvas sits in a window.
struct CanvasViewport {
  float scale = 1;
  Vector2 offset;      // top-left corner of the canvas in window pixels
  Vector2 windowSize;  // pixels
  /// Window pixel (top-left origin) to canvas units (bottom-left origin).
  Vector2 ScreenToCanvas(Vector2 windowPixel) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  static CanvasViewport ForWindow(Vector2 windowSize);
};

enum class PointerPhase { Down, Drag, Up };

class UiSystem : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Input;
  explicit UiSystem(Scene& scene);

  /// How the canvas sits in the window; the front end sets it on every resize. Defaults to the
  /// 540 x 960 window.
  const CanvasViewport& viewport() const { return m_viewport; }
  void SetViewport(const CanvasViewport& v) { m_viewport = v; }

  void Tick() override;
  /// Losing focus lets go of the finger: its release would never arrive.
  void OnPause(bool paused) override;

  /// Every registered canvas (active or not), first drawn first; skip the inactive ones and the
  /// disabled ones when drawing.
  std::vector<Canvas*> CanvasesInDrawOrder() const;

  /// What a press at `canvasPoint` would reach.
  struct Hit {
    GameObject* target = nullptr;  // the raycast target under the point, nullptr when none
    Button* button = nullptr;      // the button it routes to, if any
    Joystick* joystick = nullptr;  // the joystick it routes to, if any
  };
  Hit Raycast(Vector2 canvasPoint) const;

  /// Where `object` is drawn (Canvas::Walk's drawn rect), or nothing when it is inactive, under no
  /// canvas, or below a nested canvas' hidden part.
  static std::optional<Rect2D> DrawnRect(const GameObject& object);
  /// Taps the centre of `object` as a player would: true only when the tap reaches an interactable
  /// button on it or above it, so a pop-up drawn over the object gets the tap instead (scenarios).
  bool ClickObject(const GameObject& object);

  /// A whole tap (press and release at one point): presses the button it reaches. True when an
  /// interactable button took it. Never moves the joystick.
  bool Click(Vector2 canvasPoint);
  /// Finger input, canvas units. A press on a button is a click when the finger comes up over the
  /// same button; a press that reaches a joystick drags it until the finger comes up.
  void PointerDown(Vector2 canvasPoint);
  void PointerDrag(Vector2 canvasPoint);
  void PointerUp(Vector2 canvasPoint);
  /// The same, applied at the next Input phase (window front end: keeps runs tick-aligned).
  void QueuePointer(PointerPhase phase, Vector2 canvasPoint);

  struct Pending {
    PointerPhase phase;
    Vector2 point;
  };
  /// Pointer events queued for the next Input phase, in order (a session recorder reads them).
  const std::vector<Pending>& queued() const { return m_queue; }

  /// The first registered joystick that is active and enabled, or nullptr (bot, keyboard).
  Joystick* ActiveJoystick() const;

  // Registration, called by the components themselves.
  void Register(Canvas& canvas);
  void Register(Joystick& joystick);
  void StartPulse(Button& button);

 private:
  void ReadInputState();
  void ReadKeyboard();

  Scene* m_scene;
  CanvasViewport m_viewport = CanvasViewport::ForWindow({540, 960});
  Vector2 m_lastPointer;
  bool m_keyboardSteering = false;
  std::vector<Canvas*> m_canvases;
  std::vector<Joystick*> m_joysticks;
  std::vector<Button*> m_pulsing;
  std::vector<Pending> m_queue;
  Button* m_pressed = nullptr;
  Joystick* m_dragged = nullptr;
};
