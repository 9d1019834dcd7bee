// The shop's picture book: each sprite family lands on its own picture, in the order names are
// tried, so a name holding two families' words ("bar" and "coin") keeps the picture it has.
#include "scene/HudPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct RecordingBrush final : PictureBrush {
  std::vector<Quad2D> drawn;
  void Draw(const Quad2D& quad) override { drawn.push_back(quad); }
};

struct Outcome {
  Painted painted;
  Shape2D base;   // the shape left for the renderer (Base only)
  size_t pieces;  // quads the picture drew itself
};

Outcome Paint(const PictureBook& book, const std::string& sprite, bool onButton = false) {
  RecordingBrush b;
  b.q.center = {100, 100};
  b.q.half = {40, 40};
  b.color = Color::White();
  b.name = sprite;
  b.minHalf = 40;
  b.corner = 18;
  b.untinted = true;
  b.onButton = onButton;
  const Painted p = book.Draw(b);
  return {p, b.q.shape, b.drawn.size()};
}
}  // namespace

TEST(HudPictures, EachSpriteFamilyGetsItsPicture) {
  const PictureBook book = ShopPictures();
  const struct {
    const char* sprite;
    Painted painted;
    Shape2D base;
  } kCases[] = {
      {"coin", Painted::Base, Shape2D::Medal},
      {"money_icon", Painted::Base, Shape2D::Ticket},
      {"coin_bar", Painted::Base, Shape2D::Rect},  // a pill first: bars are tried before coins
      {"bone", Painted::Base, Shape2D::Rect},
      {"mission_icon", Painted::Base, Shape2D::Star},
      {"mission_panel", Painted::Base, Shape2D::Rect},  // "mission" alone is no star
      {"up_speed", Painted::Done, Shape2D::Rect},
      {"up_unknown_panel", Painted::Base, Shape2D::Rect},  // an upgrade name it has no icon for falls through
      {"hire_cashier", Painted::Done, Shape2D::Rect},
      {"gift_piggy", Painted::Done, Shape2D::Rect},
      {"owner_avatar", Painted::Done, Shape2D::Rect},
      {"switch_off", Painted::Done, Shape2D::Rect},
      {"ring", Painted::Base, Shape2D::Ring},
      {"anything", Painted::Base, Shape2D::Rect},
  };
  for (const auto& c : kCases) {
    const Outcome o = Paint(book, c.sprite);
    EXPECT_EQ(o.painted, c.painted) << c.sprite;
    if (c.painted == Painted::Base) {
      EXPECT_EQ(o.base, c.base) << c.sprite;
    } else {
      EXPECT_GT(o.pieces, 0u) << c.sprite << " drew nothing";
    }
  }
}

TEST(HudPictures, CloseIsARoundButtonOnlyOnAButton) {
  const PictureBook book = ShopPictures();
  EXPECT_EQ(Paint(book, "close", true).painted, Painted::Done);
  const Outcome plain = Paint(book, "close", false);
  EXPECT_EQ(plain.painted, Painted::Base);
  EXPECT_EQ(plain.base, Shape2D::Cross);
}

TEST(HudPictures, TheEnginesOwnBookKnowsNoShopPicture) {
  // Without the shop's book a coin is just a panel: the engine's shapes name no game thing.
  const Outcome o = Paint(PictureBook::Standard(), "coin");
  EXPECT_EQ(o.painted, Painted::Base);
  EXPECT_EQ(o.base, Shape2D::Rect);
}
