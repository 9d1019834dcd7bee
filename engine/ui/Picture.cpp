/*
 * Draws UI images as stacks of simple quads chosen by words in the sprite name. PictureBook::Draw
 * tries its rules in order and runs the paint of each match until one accepts. A paint either
 * draws everything itself and returns Done, or shapes the brush's q and returns Base so the
 * renderer finishes it; quads it drew before returning Base therefore lie underneath. Later quads
 * cover earlier ones, so shadows come first.
 */
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Darkens or lightens the colour but keeps alpha, so rims and lips fade together with their faces.
Color Scale(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

bool Matches(const PictureBook::Rule& rule, const PictureBrush& b) {
  const bool word = std::any_of(rule.words.begin(), rule.words.end(), [&](const std::string& w) {
    return rule.prefix ? b.StartsWith(w) : b.Has(w);
  });
  // An empty `also` list passes, while an empty `words` list can never match.
  return word &&
         std::all_of(rule.also.begin(), rule.also.end(), [&](const std::string& w) { return b.Has(w); });
}

PictureBook::Rule Words(std::vector<std::string> words, PictureBook::Paint paint) {
  return {std::move(words), {}, false, std::move(paint)};
}
}  // namespace

// Copies the frame first, so fields not set here carry over from it; shade and softness are
// cleared to keep pieces flat and crisp.
void PictureBrush::Piece(const Quad2D& frame, Shape2D shape, Vector2 offset, Vector2 half, Color col,
                         float rotation, float radius) {
  Quad2D p = frame;
  p.shape = shape;
  // Offsets count y upwards but pixels count it downwards, hence the minus: centre 100, half 50
  // and offset 0.18 give y 91.
  p.center = {frame.center.x + offset.x * frame.half.x, frame.center.y - offset.y * frame.half.y};
  p.half = {half.x * frame.half.x, half.y * frame.half.y};
  p.color = col;
  // A given radius is a fraction of the frame's smaller half, not the piece's; a negative one uses
  // the piece's own smaller half.
  p.radius = radius >= 0 ? radius * std::min(frame.half.x, frame.half.y) : std::min(p.half.x, p.half.y);
  p.shade = 0;
  p.softness = 0;
  p.rotation = frame.rotation + rotation;
  Draw(p);
}

void PictureBrush::Disc(const Quad2D& frame, Color col) {
  // The darker disc fills the frame and the face covers 0.9 of it, so a half size of 50 leaves a 5
  // pixel rim.
  Piece(frame, Shape2D::Circle, {0, 0}, {1, 1}, Scale(col, 0.78f));
  Quad2D face = frame;
  face.shape = Shape2D::Circle;
  face.half = {frame.half.x * 0.9f, frame.half.y * 0.9f};
  face.color = col;
  face.shade = 0.14f;
  face.softness = 0;
  Draw(face);
}

// Stacks shadow, lip and face, each copied from the one before. For r = 50 the shadow sits 8
// pixels low with 7 of blur, and the lip 4.5 pixels low. `alpha` fades only the shadow; `face`
// must carry its own alpha.
void PictureBrush::RoundButton(const Quad2D& frame, Color face, float alpha) {
  const float r = std::min(frame.half.x, frame.half.y);
  Quad2D shadow = frame;
  shadow.shape = Shape2D::Circle;
  shadow.half = {r, r};
  shadow.center.y += r * 0.16f;
  shadow.softness = r * 0.14f;
  shadow.color = Color(0, 0, 0, 0.25f * alpha);
  shadow.shade = 0;
  Draw(shadow);
  Quad2D lip = shadow;
  // Measured from the frame again, because the copied centre already holds the shadow's shift.
  lip.center.y = frame.center.y + r * 0.09f;
  lip.softness = 0;
  lip.color = Scale(face, 0.7f);
  Draw(lip);
  Quad2D top = lip;
  top.center.y = frame.center.y;
  top.color = face;
  top.shade = 0.12f;
  Draw(top);
}

// Order matters: the face overlaps the shoulders (its bottom is at -0.32, their top at -0.22),
// then hair and eyes go over the face. `a` does not touch the shirt, whose colour brings its own
// alpha.
void PictureBrush::Portrait(const Quad2D& frame, Color shirt, float a) {
  Piece(frame, Shape2D::Rect, {0, -0.62f}, {0.72f, 0.4f}, shirt);
  Piece(frame, Shape2D::Circle, {0, 0.18f}, {0.5f, 0.5f}, Color(1.0f, 0.83f, 0.69f, a));
  Piece(frame, Shape2D::Rect, {0, 0.5f}, {0.5f, 0.2f}, Color(0.35f, 0.23f, 0.16f, a));
  Piece(frame, Shape2D::Circle, {-0.18f, 0.16f}, {0.06f, 0.07f}, Color(0.17f, 0.17f, 0.17f, a));
  Piece(frame, Shape2D::Circle, {0.18f, 0.16f}, {0.06f, 0.07f}, Color(0.17f, 0.17f, 0.17f, a));
}

PictureBook& PictureBook::Add(Rule rule) {
  m_rules.push_back(std::move(rule));
  return *this;
}

Painted PictureBook::Draw(PictureBrush& brush) const {
  for (const Rule& rule : m_rules) {
    if (!Matches(rule, brush)) continue;
    // A paint that declines lets later rules try. The brush is not reset in between, so a paint
    // must decide before drawing or changing q.
    if (Painted p = rule.paint(brush); p != Painted::NotMine) return p;
  }
  return Painted::NotMine;
}

PictureBook::Rule PictureBook::Toggle() {
  return Words({"switch"}, [](PictureBrush& b) {
    // A toggle: a pill track in the state's colour, a white knob at the "on" or "off" end.
    const bool on = !b.Has("off");
    const Quad2D& q = b.q;
    Quad2D track = q;
    track.shape = Shape2D::Rect;
    track.radius = b.minHalf;
    track.shade = -0.12f;  // sunken: darker at the top
    b.Draw(track);
    Quad2D knob = q;
    knob.shape = Shape2D::Circle;
    const float kr = b.minHalf * 0.84f;
    knob.half = {kr, kr};
    // Centres the knob on the track's rounded end. A 60 x 30 half size gives an offset of 30 and a
    // knob radius of 25.2, leaving a 4.8 pixel margin.
    knob.center.x = q.center.x + (on ? 1.0f : -1.0f) * (q.half.x - b.minHalf);
    Quad2D shadow = knob;
    shadow.center.y += kr * 0.12f;
    shadow.softness = kr * 0.15f;
    // Scaled by the image's alpha so the shadow fades out with the toggle.
    shadow.color = Color(0, 0, 0, 0.25f * b.color.a);
    shadow.shade = 0;
    b.Draw(shadow);
    knob.color = Color(1, 1, 1, b.color.a);
    knob.shade = 0.1f;
    b.Draw(knob);
    return Painted::Done;
  });
}

PictureBook::Rule PictureBook::IconDisc() {
  return Words({"disc"}, [](PictureBrush& b) {
    b.Disc(b.q, b.color);
    return Painted::Done;
  });
}

PictureBook::Rule PictureBook::Pill() {
  return Words({"badge", "bar", "pill"}, [](PictureBrush& b) {
    Quad2D& q = b.q;
    q.shape = Shape2D::Rect;  // counters' backs, progress tracks and fills: pills
    q.radius = b.minHalf;
    q.shade = b.Has("fill") ? 0.18f : 0.0f;
    if (b.Has("panel")) {
      // A pill that floats over the game (a status bar) gets the pop-ups' shadow.
      Quad2D shadow = q;
      shadow.center.y += b.minHalf * 0.12f;
      shadow.softness = b.minHalf * 0.14f;
      shadow.color = Color(0, 0, 0, 0.25f * b.color.a);
      // Drawn at once, while the pill itself waits in q for the renderer and so lands on top.
      b.Draw(shadow);
      q.shade = 0.06f;
    }
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::Glow() {
  return Words({"shine", "glow"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Circle;
    // minHalf still measures the whole box, so the blur does not shrink with the circle's 0.6.
    b.q.softness = b.minHalf * 0.5f;
    b.q.half = {b.q.half.x * 0.6f, b.q.half.y * 0.6f};
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::SpeechBubble() {
  return Words({"speech", "bubble"}, [](PictureBrush& b) {
    // The tail points at whoever talks: "left" / "right" name the side the speaker is on,
    // anything else hangs it below.
    Quad2D& q = b.q;
    Quad2D shadow = q;
    shadow.shape = Shape2D::Rect;
    shadow.radius = b.corner;
    shadow.center.y += b.minHalf * 0.05f;
    shadow.softness = b.minHalf * 0.07f;
    shadow.color = Color(0, 0, 0, 0.22f * b.color.a);
    shadow.shade = 0;
    b.Draw(shadow);
    Quad2D tail = q;
    tail.shape = Shape2D::Triangle;
    tail.half = {b.minHalf * 0.24f, b.minHalf * 0.24f};
    tail.shade = 0;
    const bool left = b.Has("left"), right = b.Has("right");
    if (left || right) {
      // "left" wins when the name holds both words.
      const float side = left ? -1.0f : 1.0f;
      tail.center = {q.center.x + side * (q.half.x + tail.half.x * 0.35f), q.center.y + q.half.y * 0.3f};
      tail.rotation = q.rotation + (left ? 90.0f : -90.0f);
    } else {
      // The tail overlaps the body, which is finished later and hides the join. With minHalf 50
      // the tail's half is 12 and its centre 5.4 below the edge, so 6.6 pixels stick out.
      tail.center = {q.center.x - q.half.x * 0.55f, q.center.y + q.half.y + tail.half.y * 0.45f};
      tail.rotation = q.rotation + 180;
    }
    b.Draw(tail);
    q.shape = Shape2D::Rect;
    q.radius = b.corner;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::PlayBadge() {
  return Words({"ad_icon", "video"}, [](PictureBrush& b) {
    Quad2D& q = b.q;
    q.shape = Shape2D::Rect;
    q.radius = b.minHalf * 0.3f;
    // A tinted image keeps its own colour on the badge; the play mark stays white either way.
    if (b.untinted) q.color = Color(0.98f, 0.36f, 0.36f, b.color.a);
    b.Draw(q);
    Quad2D play = q;
    play.shape = Shape2D::Triangle;
    // Rotation is counter-clockwise, so -90 turns the upward triangle to the right.
    play.rotation = q.rotation - 90;
    play.half = {q.half.x * 0.5f, q.half.y * 0.5f};
    play.color = Color(1, 1, 1, b.color.a);
    b.Draw(play);
    return Painted::Done;
  });
}

PictureBook::Rule PictureBook::RingShape() {
  return Words({"ring"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Ring;
    // Thickness never drops below 2 pixels: minHalf 10 would give only 1.5.
    b.q.radius = std::max(2.0f, b.minHalf * 0.15f);
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::Round() {
  return Words({"circle", "dot", "round", "knob"}, [](PictureBrush& b) {
    // Round things that are not square are pills (bars, slider tracks).
    Quad2D& q = b.q;
    // Sides within a tenth of the larger count as square: 50 x 46 is a circle, 50 x 40 a pill.
    const bool square = std::fabs(q.half.x - q.half.y) < 0.1f * std::max(q.half.x, q.half.y);
    q.shape = square ? Shape2D::Circle : Shape2D::Rect;
    q.radius = b.minHalf;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::StarShape() {
  return Words({"star"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Star;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::GearButton() {
  return Words({"gear", "setting"}, [](PictureBrush& b) {
    // A round cream button on a lip with a gear in the image's colour.
    const Color c = b.color;
    b.RoundButton(b.q, Color(1.0f, 0.96f, 0.86f, c.a), c.a);
    Quad2D gear = b.q;
    gear.shape = Shape2D::Gear;
    gear.half = {b.minHalf * 0.72f, b.minHalf * 0.72f};
    // The tint goes to the gear and the button stays cream, the reverse of CloseButton, where the
    // disc takes the tint.
    gear.color = b.untinted ? Color(0.55f, 0.44f, 0.35f, c.a) : c;
    gear.shade = 0;
    b.Draw(gear);
    return Painted::Done;
  });
}

PictureBook::Rule PictureBook::CloseButton() {
  return Words({"close", "cross"}, [](PictureBrush& b) {
    // Off a button the name falls through to CrossShape, which shares these words and so must be
    // added after this rule.
    if (!b.onButton) return Painted::NotMine;
    // A close button: a red disc on a lip with a white X.
    const Color c = b.color;
    b.RoundButton(b.q, b.untinted ? Color(0.88f, 0.35f, 0.31f, c.a) : c, c.a);
    Quad2D x = b.q;
    x.shape = Shape2D::Cross;
    x.half = {b.minHalf * 0.5f, b.minHalf * 0.5f};
    x.color = Color(1, 1, 1, c.a);
    x.shade = 0;
    b.Draw(x);
    return Painted::Done;
  });
}

PictureBook::Rule PictureBook::CrossShape() {
  return Words({"close", "cross"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Cross;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::Arrow() {
  return Words({"arrow", "triangle"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Triangle;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::Shadow() {
  return Words({"shadow"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Rect;
    b.q.radius = b.minHalf * 0.4f;
    b.q.softness = b.minHalf * 0.25f;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::Backdrop() {
  return Words({"back", "screen"}, [](PictureBrush& b) {
    b.q.shape = Shape2D::Rect;  // full-screen backdrops: a gentle gradient, square corners
    b.q.shade = 0.12f;
    return Painted::Base;
  });
}

PictureBook::Rule PictureBook::Panel() {
  return Words({""}, [](PictureBrush& b) {
    Quad2D& q = b.q;
    q.shape = Shape2D::Rect;
    q.radius = b.corner;
    q.shade = 0.08f;
    // The shadow copies q after its radius is set, so its corners follow the panel's.
    if (b.Has("popup") || b.Has("panel") || b.Has("window")) {
      // Pop-ups float over the game on a soft shadow.
      Quad2D shadow = q;
      shadow.center.y += b.minHalf * 0.06f;
      shadow.softness = b.minHalf * 0.08f;
      shadow.color = Color(0, 0, 0, 0.3f * b.color.a);
      shadow.shade = 0;
      b.Draw(shadow);
    }
    return Painted::Base;
  });
}

// Order settles names that fit several rules: "circle_shadow" is taken by Round before Shadow is
// tried. Panel must stay last, since a rule behind it would never be reached.
PictureBook PictureBook::Standard() {
  PictureBook book;
  // Taken by value because initializer-list elements are const; the copy can then be moved into
  // the book.
  for (Rule r :
       {Toggle(), IconDisc(), Pill(), Glow(), SpeechBubble(), PlayBadge(), RingShape(), Round(), StarShape(),
        GearButton(), CloseButton(), CrossShape(), Arrow(), Shadow(), Backdrop(), Panel()})
    book.Add(std::move(r));
  return book;
}
