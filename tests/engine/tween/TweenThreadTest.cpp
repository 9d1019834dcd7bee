// A scene built on one thread and played on another (the window builds the shop while it opens):
// once the playing thread adopts the scene's tweens, handles made during the build work there,
// and without it they stay empty rather than reaching into another scene.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {
struct Built {
  std::unique_ptr<Scene> scene;
  Tween handle;
  GameObject* box = nullptr;
};

Built BuildOnAnotherThread() {
  Built b;
  std::thread([&] {
    b.scene = std::make_unique<Scene>();
    b.box = &b.scene->CreateObject("box");
    b.handle = Tween::MoveX(b.box->transform(), 10.0f, 1.0f);
  }).join();
  return b;
}
}  // namespace

// Each test plays on a fresh thread too: the registry of the test runner's own thread holds
// whatever scenes earlier tests made.
TEST(TweenThreads, AdoptedSceneAnswersItsHandlesOnThePlayingThread) {
  Built b = BuildOnAnotherThread();
  std::thread([&] {
    TweenManager& tweens = b.scene->System<TweenManager>();
    EXPECT_FALSE(b.handle.IsActive()) << "not adopted: the handle does not find its manager here";
    ASSERT_TRUE(tweens.AdoptOnThisThread());
    EXPECT_TRUE(tweens.AdoptOnThisThread()) << "adopting twice is harmless";
    EXPECT_TRUE(b.handle.IsActive());
    b.scene->RunFor(0.5);
    b.handle.Kill();
    EXPECT_FALSE(b.handle.IsActive());
    const float stopped = b.box->transform().Position().x;
    EXPECT_GT(stopped, 0.0f);
    b.scene->RunFor(1.0);
    EXPECT_EQ(b.box->transform().Position().x, stopped) << "the kill reached the tween";
    b.scene.reset();  // torn down on the thread that adopted it
  }).join();
}

TEST(TweenThreads, ASlotThisThreadAlreadyUsedIsNotTaken) {
  Built b = BuildOnAnotherThread();
  std::thread([&] {
    // This thread's first slot is in use by a scene of its own.
    Scene mine;
    mine.System<TweenManager>();
    LogCapture log;
    EXPECT_FALSE(b.scene->System<TweenManager>().AdoptOnThisThread());
    EXPECT_TRUE(log.Contains("tween handles stay empty"));
    EXPECT_FALSE(b.handle.IsActive());
  }).join();
}
