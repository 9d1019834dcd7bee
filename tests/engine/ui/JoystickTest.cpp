// The fixed joystick: knob clamped to one radius, release recentres, SetAxes clamps, and presses
// reach it through UiSystem when no button is in the way.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

namespace {
struct JoystickFixture : ::testing::Test {
  Scene scene;
  GameObject& canvasObj = scene.CreateObject("JoyCanvas");
  Canvas& canvas = canvasObj.AddComponent<Canvas>();
  GameObject& stickObj = scene.CreateObject("Joystick", &canvasObj.transform());
  UiRect& stickRect = stickObj.AddComponent<UiRect>();
  Joystick& stick = stickObj.AddComponent<Joystick>();
  GameObject& knobObj = scene.CreateObject("Knob", &stickObj.transform());
  UiRect& knob = knobObj.AddComponent<UiRect>();

  JoystickFixture() {
    // Base at (300, 300) from the bottom-left corner, radius 100.
    stickRect.SetAnchors({0, 0}, {0, 0});
    stickRect.SetSizeDelta({200, 200});
    stickRect.SetAnchoredPosition({300, 300});
    stick.SetRadius(100);
    stick.SetKnob(&knob);
  }
};

void ExpectVec(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST_F(JoystickFixture, DragIsMeasuredFromTheFixedBaseAndClampedToOneRadius) {
  EXPECT_EQ(stick.Base(), (Vector2{300, 300}));
  struct {
    Vector2 finger;
    Vector2 axes;
  } cases[] = {
      {{300, 300}, {0, 0}},
      {{350, 300}, {0.5f, 0}},
      {{300, 200}, {0, -1}},
      {{900, 300}, {1, 0}},                      // far beyond the radius: full deflection only
      {{400, 400}, {0.70710678f, 0.70710678f}},  // diagonal: the vector, not each axis, is clamped
      {{240, 380}, {-0.6f, 0.8f}},               // exactly on the rim
  };
  stick.OnPointerDown({300, 300});
  for (const auto& c : cases) {
    stick.OnDrag(c.finger);
    ExpectVec(stick.Direction(), c.axes);
    EXPECT_LE(stick.Direction().Magnitude(), 1.0f + 1e-5f);
    ExpectVec(stick.KnobPosition(), stick.Base() + c.axes * 100);
    ExpectVec(knob.anchoredPosition(), c.axes * 100);
  }
}

TEST_F(JoystickFixture, ReleaseAndDeactivationRecentre) {
  stick.OnPointerDown({500, 300});
  EXPECT_FLOAT_EQ(stick.Horizontal(), 1);
  stick.OnPointerUp({500, 300});
  ExpectVec(stick.Direction(), {0, 0});
  ExpectVec(knob.anchoredPosition(), {0, 0});
  stick.OnDrag({500, 300});  // no finger down: drags are ignored
  ExpectVec(stick.Direction(), {0, 0});

  stick.OnPointerDown({300, 400});
  canvasObj.SetActive(false);  // the HUD hides the joystick canvas mid-drag
  ExpectVec(stick.Direction(), {0, 0});
  EXPECT_FALSE(stick.dragging());
}

TEST_F(JoystickFixture, ResetInputCentresButTheFingerStillDrags) {
  stick.OnPointerDown({400, 300});
  stick.ResetInput();
  ExpectVec(stick.Direction(), {0, 0});
  stick.OnDrag({300, 250});
  ExpectVec(stick.Direction(), {0, -0.5f});
}

TEST_F(JoystickFixture, SetAxesClampsTheVectorToLengthOne) {
  struct {
    Vector2 in, out;
  } cases[] = {
      {{0.3f, -0.4f}, {0.3f, -0.4f}}, {{2, 0}, {1, 0}},   {{1, 1}, {0.70710678f, 0.70710678f}},
      {{-3, 4}, {-0.6f, 0.8f}},       {{NAN, 1}, {0, 0}},
  };
  for (const auto& c : cases) {
    stick.SetAxes(c.in.x, c.in.y);
    ExpectVec(stick.Direction(), c.out);
    ExpectVec(knob.anchoredPosition(), c.out * 100);
  }
}

TEST_F(JoystickFixture, PressesReachTheJoystickOnlyWhenNoButtonTakesThem) {
  UiSystem& ui = scene.System<UiSystem>();
  GameObject& buttonObj = scene.CreateObject("Setting", &canvasObj.transform());
  UiRect& r = buttonObj.AddComponent<UiRect>();
  r.SetAnchors({1, 1}, {1, 1});
  r.SetPivot({1, 1});
  r.SetSizeDelta({100, 100});
  int clicks = 0;
  buttonObj.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
  EXPECT_EQ(ui.ActiveJoystick(), &stick);

  // A press anywhere empty grabs the stick; the offset counts from the base.
  ui.PointerDown({300, 800});
  ExpectVec(stick.Direction(), {0, 1});
  ui.PointerDrag({200, 300});
  ExpectVec(stick.Direction(), {-1, 0});
  ui.PointerUp({200, 300});
  ExpectVec(stick.Direction(), {0, 0});

  // A press on the button leaves the stick alone and clicks on release.
  ui.PointerDown({1050, 1890});
  ui.PointerDrag({300, 800});
  ExpectVec(stick.Direction(), {0, 0});
  ui.PointerUp({1050, 1890});
  EXPECT_EQ(clicks, 1);

  // A press with no release in between (a lost event) lets the old drag go.
  ui.PointerDown({300, 800});
  ui.PointerDown({1050, 1890});
  ExpectVec(stick.Direction(), {0, 0});
  EXPECT_FALSE(stick.dragging());
  ui.PointerUp({1050, 1890});
  EXPECT_EQ(clicks, 2);

  // Queued events wait for the Input phase.
  ui.QueuePointer(PointerPhase::Down, {400, 300});
  ExpectVec(stick.Direction(), {0, 0});
  scene.Tick();
  ExpectVec(stick.Direction(), {1, 0});

  // Losing focus lets go: no release event will come.
  scene.Pause(true);
  ExpectVec(stick.Direction(), {0, 0});
  EXPECT_FALSE(stick.dragging());
  scene.Pause(false);

  // Hidden joystick: nothing takes the press.
  ui.PointerUp({400, 300});
  stickObj.SetActive(false);
  EXPECT_EQ(ui.ActiveJoystick(), nullptr);
  ui.PointerDown({400, 300});
  stickObj.SetActive(true);
  ExpectVec(stick.Direction(), {0, 0});
}

TEST_F(JoystickFixture, WindowPointerAndKeysReachTheStickThroughInputState) {
  UiSystem& ui = scene.System<UiSystem>();
  InputState& in = scene.System<InputState>();
  ui.SetViewport(CanvasViewport::ForWindow({540, 960}));  // half scale, y flipped

  // Canvas (300, 400) is window pixel (150, 760): a press there pushes the stick up at once.
  in.QueuePointer({150, 760}, true);
  scene.Tick();
  ExpectVec(stick.Direction(), {0, 1});
  in.QueuePointer({200, 810}, true);  // drag to canvas (400, 300)
  scene.Tick();
  ExpectVec(stick.Direction(), {1, 0});
  in.QueuePointer({200, 810}, false);
  scene.Tick();
  ExpectVec(stick.Direction(), {0, 0});

  // Keys steer while held, diagonals at length 1, and recentre once on release only.
  in.QueueKeyDown(KeyCode::W);
  in.QueueKeyDown(KeyCode::LeftArrow);
  scene.Tick();
  ExpectVec(stick.Direction(), {-0.70710678f, 0.70710678f});
  in.QueueKeyUp(KeyCode::W);
  in.QueueKeyUp(KeyCode::LeftArrow);
  scene.Tick();
  ExpectVec(stick.Direction(), {0, 0});
  stick.SetAxes(0.5f, 0);  // the bot's axes are left alone while no key is held
  scene.Tick();
  ExpectVec(stick.Direction(), {0.5f, 0});
}
