// Keys and the back button: events queued between ticks show in the next tick, down and up for
// exactly one tick, a tap within one tick is not lost, focus loss releases held keys.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/InputState.h"
#include "engine/platform/ScreenState.h"

namespace {
// Records, during the update of each tick, what a component sees of the back key.
struct BackWatcher : Component {
  int backs = 0;
  std::int64_t lastTick = -1;
  void Update() override {
    if (scene().System<InputState>().BackPressed()) {
      ++backs;
      lastTick = scene().tick();
    }
  }
};
}  // namespace

TEST(InputState, PressHoldReleaseEachSeenForTheRightTicks) {
  Scene scene;
  InputState& in = scene.System<InputState>();
  in.QueueKeyDown(KeyCode::Space);
  EXPECT_FALSE(in.GetKey(KeyCode::Space)) << "not before the next tick";
  scene.Tick();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
  in.QueueKeyDown(KeyCode::Space);  // OS key repeat
  scene.Tick();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
  in.QueueKeyUp(KeyCode::Space);
  scene.Tick();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(in.GetKey(KeyCode::Space));
  scene.Tick();
  EXPECT_FALSE(in.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(in.GetKeyDown(KeyCode::None));
}

TEST(InputState, BackButtonIsSeenByUpdatesInExactlyOneTick) {
  Scene scene;
  auto& watcher = scene.CreateObject("ui").AddComponent<BackWatcher>();
  scene.Tick();
  scene.System<InputState>().QueueBack();
  scene.RunTicks(3);
  EXPECT_EQ(watcher.backs, 1);
  EXPECT_EQ(watcher.lastTick, 2);
  EXPECT_FALSE(scene.System<InputState>().GetKey(KeyCode::Escape)) << "the tap left nothing held";
}

TEST(InputState, FocusLossReleasesHeldKeysAndPointer) {
  Scene scene;
  InputState& in = scene.System<InputState>();
  in.QueueKeyDown(KeyCode::W);
  in.QueuePointer({100, 200}, true);
  scene.Tick();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), (Vector2{100, 200}));
  scene.Pause(true);
  scene.Pause(false);
  scene.Tick();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(in.GetKey(KeyCode::W));
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
}

TEST(ScreenState, DefaultsResizeAndClamping) {
  Scene scene;
  ScreenState& screen = scene.System<ScreenState>();
  EXPECT_EQ(screen.width(), 540);
  EXPECT_EQ(screen.height(), 960);
  EXPECT_TRUE(screen.focused());
  EXPECT_FLOAT_EQ(screen.aspect(), 960.0f / 540.0f);

  screen.SetSize(1080, 1920);
  scene.Tick();
  EXPECT_TRUE(screen.resizedThisTick());
  scene.Tick();
  EXPECT_FALSE(screen.resizedThisTick());
  screen.SetSize(1080, 1920);
  scene.Tick();
  EXPECT_FALSE(screen.resizedThisTick()) << "same size is no resize";

  screen.SetSize(0, -3);  // minimised
  EXPECT_EQ(screen.width(), 1);
  EXPECT_EQ(screen.height(), 1);
  screen.SetDpiScale(0.0f);
  EXPECT_FLOAT_EQ(screen.dpiScale(), 1.0f);
}
