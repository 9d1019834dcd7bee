/*
 * Pairs picture names with small painting routines that build the shop's icons from circles,
 * rectangles, triangles and other simple shapes. ShopPictures assembles the rules into a book,
 * mixing the painters here with the book's stock ones. Painters that return Done have drawn
 * everything themselves, mostly through the square Icon helper; those that return Base leave their
 * main shape set up in the brush's `q`; NotMine declines the name before anything is drawn. Pieces
 * are layered in call order, so later ones cover earlier ones, and colours take their alpha from
 * the brush so that icons fade as a whole.
 */
#include "scene/HudPictures.h"

#include <algorithm>
#include <string>

namespace {
// Alpha is kept and nothing is clamped: the present's red of 0.9 scaled by 1.12 gives 1.008.
Color Scale(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

using Rule = PictureBook::Rule;

// The braces follow the order of Rule's fields, which differs from the order of these parameters.
Rule Named(std::vector<std::string> words, PictureBook::Paint paint, bool prefix = false,
           std::vector<std::string> also = {}) {
  return {std::move(words), std::move(also), prefix, std::move(paint)};
}

/// The panels' icons are square, whatever box they were given.
struct Icon {
  // Members initialise in declaration order, so `q` must stay ahead of `m`, which is the smaller
  // half size of the box as given. A box with halves 40 x 24 yields a 24 x 24 icon. `q` is a copy,
  // so squaring it leaves the brush's own quad as it was.
  PictureBrush& b;
  Quad2D q;
  float m;
  float a;
  Color white, gold;

  explicit Icon(PictureBrush& brush)
      : b(brush), q(brush.q), m(std::min(q.half.x, q.half.y)), a(brush.color.a) {
    q.half = {m, m};
    q.softness = 0;
    white = Color(1, 1, 1, a);
    gold = Color(1.0f, 0.78f, 0.22f, a);
  }
  void Piece(Shape2D shape, Vector2 offset, Vector2 half, Color col, float rotation = 0, float radius = -1) {
    b.Piece(q, shape, offset, half, col, rotation, radius);
  }
  void Disc(Color col) { b.Disc(q, col); }
  void Chevrons(Vector2 at, float size) {
    // The triangles sit 0.42 apart and are 0.6 wide at size 1, so they overlap slightly.
    for (float x : {-0.22f, 0.2f})
      Piece(Shape2D::Triangle, {at.x + x * size, at.y}, {0.3f * size, 0.3f * size}, white, -90);
  }
  // Places the medal by hand in the units Piece uses, fractions of the half size with y upward.
  // Quad centres grow downward, hence the minus: with m = 20, an offset of (0.55, -0.55) moves the
  // coin 11 right and 11 down.
  void Coin(Vector2 at, float size) {
    Quad2D cq = q;
    cq.shape = Shape2D::Medal;
    cq.center = {q.center.x + at.x * m, q.center.y - at.y * m};
    cq.half = {size * m, size * m};
    cq.color = gold;
    cq.shade = 0;
    b.Draw(cq);
  }
  void Stack(Vector2 at, float size) {
    // i - 1 runs over -1, 0, 1, which centres the bars on `at`. At size 1 they are 0.3 apart and
    // 0.24 high, leaving gaps of 0.06.
    for (int i = 0; i < 3; ++i)
      Piece(Shape2D::Rect, {at.x, at.y + (static_cast<float>(i) - 1) * 0.3f * size},
            {0.46f * size, 0.12f * size}, i == 1 ? Color(1, 0.93f, 0.75f, a) : white, 0, 0.05f * size);
  }
  void Head(Vector2 at, float size) {  // a little assistant face for the assistant rows
    Piece(Shape2D::Circle, at, {0.3f * size, 0.3f * size}, Color(1.0f, 0.83f, 0.69f, a));
    Piece(Shape2D::Rect, {at.x, at.y + 0.2f * size}, {0.3f * size, 0.1f * size},
          Color(0.85f, 0.3f, 0.25f, a));
  }
  void Paw(Vector2 at, float size, Color col) {
    Piece(Shape2D::Circle, {at.x, at.y - 0.18f * size}, {0.34f * size, 0.3f * size}, col);
    for (float x : {-0.42f, -0.15f, 0.15f, 0.42f}) {
      // The limit of 0.3 parts the outer toes at 0.42 from the inner ones at 0.15, which sit
      // higher to form an arc.
      const float y = std::fabs(x) > 0.3f ? 0.16f : 0.36f;
      Piece(Shape2D::Circle, {at.x + x * size, at.y + y * size}, {0.13f * size, 0.15f * size}, col);
    }
  }
  void Plus(Vector2 at, float size, Color col) {
    Piece(Shape2D::Rect, at, {0.4f * size, 0.13f * size}, col, 0, 0.05f * size);
    Piece(Shape2D::Rect, at, {0.13f * size, 0.4f * size}, col, 0, 0.05f * size);
  }
};

Painted UpgradeRow(PictureBrush& b) {
  Icon i(b);
  // Assistant rows share the symbols of the player's rows, but shrunk to 0.8 and shifted right and
  // down to make room for the face at the upper left.
  const bool ai = b.Has("ai_");
  const Color staff(0.36f, 0.72f, 0.62f, i.a);
  if (b.Has("speed")) {
    i.Disc(ai ? staff : Color(1.0f, 0.6f, 0.3f, i.a));
    i.Chevrons({ai ? 0.12f : 0.0f, ai ? -0.08f : 0.0f}, ai ? 0.8f : 1.0f);
  } else if (b.Has("stack")) {
    i.Disc(ai ? staff : Color(0.35f, 0.62f, 0.95f, i.a));
    i.Stack({ai ? 0.12f : 0.0f, ai ? -0.1f : 0.0f}, ai ? 0.8f : 1.0f);
  } else if (b.Has("money")) {
    i.Disc(Color(0.45f, 0.78f, 0.38f, i.a));
    i.Coin({0, 0}, 0.55f);
  } else {
    // Only a copy of the quad has been changed so far, so the brush is handed back as it came.
    return Painted::NotMine;
  }
  if (ai) i.Head({-0.48f, 0.48f}, 0.9f);
  return Painted::Done;
}

Painted HireRow(PictureBrush& b) {
  // A portrait in the job's shirt with a badge of the job in the corner.
  static const struct {
    const char* job;
    unsigned shirt, badge;
  } kJobs[] = {{"carry", 0xe08b3a, 0xf29a30},     {"feed", 0x5fb760, 0x6ccf5a},
               {"bath", 0x58a6ff, 0x3fa7e0},      {"groom", 0xc77dd8, 0xb05cc8},
               {"cashier", 0xf2b630, 0xe0a020},   {"medicine", 0x7ec8c8, 0x4fb0b0},
               {"injection", 0x9fb4ff, 0x7088e8}, {"treat", 0xff8f8f, 0xe05a4e}};
  Icon i(b);
  // A name matching no job keeps these colours, the same as carry's, but leaves `job` empty and so
  // gets the plus badge.
  Color shirt = Color::Hex(0xe08b3a), badge = Color::Hex(0xf29a30);
  std::string job;
  // The loop doesn't stop at a match: if a name held two job words, the later table entry would
  // win.
  for (const auto& j : kJobs)
    if (b.Has(j.job)) {
      shirt = Color::Hex(j.shirt);
      badge = Color::Hex(j.badge);
      job = j.job;
    }
  // Replaces whatever alpha the hex colours came with, so portrait and badge fade with the rest.
  shirt.a = badge.a = i.a;
  i.Disc(Color(1.0f, 0.95f, 0.84f, i.a));
  Quad2D face = i.q;
  face.half = {i.m * 0.78f, i.m * 0.78f};
  face.center.y += i.m * 0.08f;
  b.Portrait(face, shirt, i.a);
  const Vector2 at{0.55f, -0.55f};
  // The white circle shows as a rim of 0.06 around the badge: 3 units wide when m is 50.
  i.Piece(Shape2D::Circle, at, {0.42f, 0.42f}, Color(1, 1, 1, i.a));
  i.Piece(Shape2D::Circle, at, {0.36f, 0.36f}, badge);
  if (job == "carry") {
    i.Paw(at, 0.55f, i.white);
  } else if (job == "feed") {
    i.Piece(Shape2D::Rect, {at.x, at.y - 0.06f}, {0.22f, 0.1f}, i.white, 0, 0.06f);
    i.Piece(Shape2D::Circle, {at.x, at.y + 0.04f}, {0.12f, 0.1f}, Color(0.78f, 0.48f, 0.26f, i.a));
  } else if (job == "bath") {
    i.Piece(Shape2D::Ring, {at.x - 0.08f, at.y}, {0.14f, 0.14f}, i.white, 0, 0.04f);
    i.Piece(Shape2D::Ring, {at.x + 0.11f, at.y + 0.1f}, {0.09f, 0.09f}, i.white, 0, 0.03f);
  } else if (job == "groom") {
    i.Piece(Shape2D::Star, at, {0.24f, 0.24f}, i.white);
  } else if (job == "cashier") {
    i.Coin(at, 0.26f);
  } else {
    // Medicine, injection and treat have no symbol of their own and share the plus.
    i.Plus(at, 0.6f, i.white);
  }
  return Painted::Done;
}

// The first matching word decides. Any other name gets the present, so this painter never
// declines.
Painted PowerUp(PictureBrush& b) {
  Icon i(b);
  const float a = i.a;
  if (b.Has("infinity")) {
    i.Disc(Color(0.5f, 0.34f, 0.76f, a));
    // The rings reach 0.05 past the middle from either side, and that overlap joins them into a
    // figure eight.
    i.Piece(Shape2D::Ring, {-0.25f, 0}, {0.3f, 0.3f}, i.white, 0, 0.1f);
    i.Piece(Shape2D::Ring, {0.25f, 0}, {0.3f, 0.3f}, i.white, 0, 0.1f);
  } else if (b.Has("speed")) {
    i.Disc(Color(0.16f, 0.7f, 0.96f, a));
    i.Chevrons({0, 0}, 1.0f);
  } else if (b.Has("double")) {
    i.Disc(Color(0.4f, 0.73f, 0.42f, a));
    i.Coin({-0.18f, -0.08f}, 0.38f);
    i.Coin({0.18f, 0.1f}, 0.38f);
  } else if (b.Has("piggy")) {
    i.Disc(Color(1.0f, 0.85f, 0.88f, a));
    const Color pink(0.93f, 0.5f, 0.62f, a);
    // The ears come first so that the head, whose top is at 0.48, covers their lower parts.
    i.Piece(Shape2D::Triangle, {-0.32f, 0.42f}, {0.2f, 0.2f}, pink);
    i.Piece(Shape2D::Triangle, {0.32f, 0.42f}, {0.2f, 0.2f}, pink);
    i.Piece(Shape2D::Circle, {0, -0.02f}, {0.56f, 0.5f}, pink);
    i.Piece(Shape2D::Rect, {0.02f, -0.12f}, {0.2f, 0.14f}, Color(0.98f, 0.7f, 0.78f, a));
    i.Piece(Shape2D::Circle, {-0.2f, 0.16f}, {0.06f, 0.06f}, Color(0.3f, 0.15f, 0.2f, a));
    i.Piece(Shape2D::Circle, {0.2f, 0.16f}, {0.06f, 0.06f}, Color(0.3f, 0.15f, 0.2f, a));
    i.Piece(Shape2D::Rect, {0, 0.5f}, {0.16f, 0.04f}, Color(0.5f, 0.2f, 0.3f, a));
  } else {
    // A wrapped present: box, lid, ribbon and bow.
    const Color red(0.9f, 0.33f, 0.3f, a), ribbon(1.0f, 0.82f, 0.3f, a);
    // The bow spans heights 0.37 to 0.73 and the lid reaches 0.52, so the lid must be drawn later
    // to hide the bow's lower part. The ribbon comes last to run over both box and lid.
    i.Piece(Shape2D::Circle, {-0.2f, 0.55f}, {0.22f, 0.18f}, ribbon);
    i.Piece(Shape2D::Circle, {0.2f, 0.55f}, {0.22f, 0.18f}, ribbon);
    i.Piece(Shape2D::Rect, {0, -0.25f}, {0.72f, 0.58f}, red, 0, 0.1f);
    i.Piece(Shape2D::Rect, {0, 0.34f}, {0.82f, 0.18f}, Scale(red, 1.12f), 0, 0.08f);
    i.Piece(Shape2D::Rect, {0, -0.1f}, {0.13f, 0.72f}, ribbon, 0, 0.02f);
  }
  return Painted::Done;
}

Painted PawMark(PictureBrush& b) {
  Icon i(b);
  i.Paw({0, 0}, 1.4f, Color(0.55f, 0.36f, 0.25f, i.a));
  return Painted::Done;
}

Painted Medical(PictureBrush& b) {
  Icon i(b);
  i.Disc(Color(1, 1, 1, i.a));
  i.Plus({0, 0}, 1.5f, Color(0.9f, 0.3f, 0.28f, i.a));
  return Painted::Done;
}

Painted CoinBag(PictureBrush& b) {
  // A sack tied at the neck with a coin on its belly.
  Icon i(b);
  const Color sack(0.8f, 0.56f, 0.3f, i.a), tie(0.55f, 0.35f, 0.18f, i.a);
  // Drawn from the back forward: the tie is wider than the neck and goes over it, and the coin
  // must follow the belly or be hidden.
  i.Piece(Shape2D::Triangle, {-0.2f, 0.62f}, {0.2f, 0.2f}, sack, 20);
  i.Piece(Shape2D::Triangle, {0.2f, 0.62f}, {0.2f, 0.2f}, sack, -20);
  i.Piece(Shape2D::Rect, {0, 0.38f}, {0.24f, 0.14f}, sack, 0, 0.05f);
  i.Piece(Shape2D::Circle, {0, -0.22f}, {0.76f, 0.72f}, sack);
  i.Piece(Shape2D::Rect, {0, 0.4f}, {0.3f, 0.06f}, tie, 0, 0.04f);
  i.Coin({0, -0.26f}, 0.36f);
  return Painted::Done;
}

Painted Coin(PictureBrush& b) {
  b.q.shape = Shape2D::Medal;
  // A tinted medal keeps the colour it was given.
  if (b.untinted) b.q.color = Color(1.0f, 0.78f, 0.22f, b.color.a);  // untinted: gold
  return Painted::Base;
}

Painted Bill(PictureBrush& b) {
  // Only too tall a box is cut down: halves of 40 x 40 become 40 x 22, while 40 x 10 stays.
  Quad2D& q = b.q;
  q.shape = Shape2D::Ticket;
  if (b.untinted) q.color = Color(0.45f, 0.78f, 0.38f, b.color.a);
  // A bill is twice as wide as it is high, whatever box it was given.
  if (q.half.y > q.half.x * 0.55f) q.half.y = q.half.x * 0.55f;
  return Painted::Base;
}

Painted Bone(PictureBrush& b) {
  Quad2D& q = b.q;
  const Color bone = b.untinted ? Color(1, 0.96f, 0.86f, b.color.a) : b.color;
  // The four knobs are placed relative to `q`, so they must be drawn before it shrinks to the
  // shaft. Halves of 50 x 20 leave a shaft of 31 x 4.4, whose radius equals its half height and so
  // rounds the ends fully.
  for (float x : {-0.62f, 0.62f})
    for (float y : {-0.22f, 0.22f}) b.Piece(q, Shape2D::Circle, {x, y}, {0.3f, 0.3f}, bone);
  q.shape = Shape2D::Rect;
  q.half = {q.half.x * 0.62f, q.half.y * 0.22f};
  q.radius = q.half.y;
  q.color = bone;
  return Painted::Base;
}

Painted FoodBowl(PictureBrush& b) {
  // A bowl heaped with kibble.
  Quad2D& q = b.q;
  const float a = b.color.a;
  const Color kibble = Color(0.78f, 0.48f, 0.26f, a);
  // The kibble goes first, while `q` is still the full box, so that the bowl can cover its lower
  // part.
  for (float x : {-0.38f, 0.0f, 0.38f}) b.Piece(q, Shape2D::Circle, {x, 0.12f}, {0.26f, 0.26f}, kibble);
  b.Piece(q, Shape2D::Circle, {-0.18f, 0.34f}, {0.24f, 0.24f}, kibble);
  b.Piece(q, Shape2D::Circle, {0.2f, 0.34f}, {0.24f, 0.24f}, kibble);
  q.shape = Shape2D::Rect;
  // The shift uses the full half height and must precede the resize. With a half height of 20 the
  // bowl's centre moves down 7 and its half height becomes 7.6, so its rim lies just above the
  // box's middle.
  q.center.y += q.half.y * 0.35f;
  q.half = {q.half.x * 0.85f, q.half.y * 0.38f};
  q.radius = q.half.y * 0.8f;
  q.color = b.untinted ? Color(0.35f, 0.62f, 0.95f, a) : b.color;
  q.shade = 0.2f;
  return Painted::Base;
}

Painted Person(PictureBrush& b) {
  // A portrait: shoulders and a round face, square and standing on the rect's bottom edge.
  Quad2D& q = b.q;
  const float a = b.color.a;
  // Must run before `half` is overwritten. With a half height of 30 and minHalf 20 the centre
  // drops by 10, and 10 + 20 meets the old bottom edge at 30.
  q.center.y += q.half.y - b.minHalf;
  q.half = {b.minHalf, b.minHalf};
  const Color shirt = b.Has("carer")       ? Color(0.36f, 0.72f, 0.62f, a)
                      : b.Has("assistant") ? Color(0.88f, 0.55f, 0.23f, a)
                                           : Color(0.95f, 0.55f, 0.42f, a);
  b.Portrait(q, shirt, a);
  if (b.Has("assistant")) {
    // The assistants' cap.
    b.Piece(q, Shape2D::Rect, {0, 0.56f}, {0.52f, 0.18f}, Color(0.85f, 0.3f, 0.25f, a));
    // The peak is shifted to the right of the cap, so the cap looks turned to that side.
    b.Piece(q, Shape2D::Rect, {0.3f, 0.43f}, {0.36f, 0.06f}, Color(0.7f, 0.22f, 0.2f, a));
  }
  return Painted::Done;
}

Painted MissionStar(PictureBrush& b) {
  // Left in `q` for the Base result; gold applies only when no tint was given.
  b.q.shape = Shape2D::Star;
  if (b.untinted) b.q.color = Color(1.0f, 0.78f, 0.22f, b.color.a);
  return Painted::Base;
}
}  // namespace

PictureBook ShopPictures() {
  PictureBook book;
  // The first three rules ask for a prefix match. "coin_bag" is added ahead of "coin", a word it
  // also contains, and MissionStar's rule alone carries a second word list.
  book.Add(Named({"up_"}, UpgradeRow, true))
      .Add(Named({"hire_"}, HireRow, true))
      .Add(Named({"gift_"}, PowerUp, true))
      .Add(Named({"paw"}, PawMark))
      .Add(Named({"medical", "plus"}, Medical))
      .Add(Named({"coin_bag"}, CoinBag))
      .Add(PictureBook::Toggle())
      .Add(PictureBook::IconDisc())
      .Add(PictureBook::Pill())
      .Add(Named({"coin"}, Coin))
      .Add(Named({"cash", "money", "note"}, Bill))
      .Add(PictureBook::Glow())
      .Add(Named({"bone"}, Bone))
      .Add(Named({"food", "bowl"}, FoodBowl))
      .Add(Named({"owner", "carer", "person", "avatar", "assistant"}, Person))
      .Add(PictureBook::SpeechBubble())
      .Add(PictureBook::PlayBadge())
      .Add(Named({"mission"}, MissionStar, false, {"icon"}))
      .Add(PictureBook::RingShape())
      .Add(PictureBook::Round())
      .Add(PictureBook::StarShape())
      .Add(PictureBook::GearButton())
      .Add(PictureBook::CloseButton())
      .Add(PictureBook::CrossShape())
      .Add(PictureBook::Arrow())
      .Add(PictureBook::Shadow())
      .Add(PictureBook::Backdrop())
      .Add(PictureBook::Panel());
  return book;
}
