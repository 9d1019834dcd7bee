/*
 * Builds a scene holding one object and checks that three ticks are counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

TEST(SceneSmoke, CreatesAndTicks) {
  Scene s;
  s.CreateObject("a");
  s.RunTicks(3);
  EXPECT_EQ(s.tick(), 3);
}
