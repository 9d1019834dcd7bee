// The coin counter's pop: a change of the watched label swells the target and settles it back to
// exactly its rest size; the first text and an unchanged text do nothing.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBump.h"

TEST(TextBump, PopsOnEachChangeAndSettlesAtRest) {
  Scene scene;
  GameObject& badge = scene.CreateObject("Coin_Badge");
  Text& amount = scene.CreateObject("Coin_Text", &badge.transform()).AddComponent<Text>("120");
  GameObject& coin = scene.CreateObject("Coin_Icon", &badge.transform());
  TextBump& bump = badge.AddComponent<TextBump>();
  bump.Watch(&amount, &coin.transform());
  const int pop = static_cast<int>(bump.seconds * 60 + 0.5f);

  scene.RunTicks(pop * 2);
  EXPECT_FALSE(bump.bumping()) << "the text it started with is not a change";
  EXPECT_EQ(coin.transform().LocalScale(), Vector3::One());

  amount.SetText("125");
  float peak = 1;
  for (int i = 0; i < pop; ++i) {
    scene.RunTicks(1);
    peak = std::max(peak, coin.transform().LocalScale().x);
    EXPECT_LE(coin.transform().LocalScale().x, bump.peakScale + 1e-4f);
  }
  EXPECT_GT(peak, 1.1f) << "the coin swells";
  scene.RunTicks(2);
  EXPECT_FALSE(bump.bumping());
  EXPECT_EQ(coin.transform().LocalScale(), Vector3::One()) << "and lands exactly at rest";

  // Notes landing one after another restart the pop; it never grows past its peak.
  for (int n = 0; n < 10; ++n) {
    amount.SetText(std::to_string(130 + n));
    scene.RunTicks(3);
    EXPECT_LE(coin.transform().LocalScale().x, bump.peakScale + 1e-4f);
  }
  EXPECT_TRUE(bump.bumping());
  scene.RunTicks(pop + 1);
  EXPECT_EQ(coin.transform().LocalScale(), Vector3::One());
}
