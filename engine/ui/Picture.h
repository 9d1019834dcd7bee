// Images carry no picture files: a sprite name picks procedural art from a book of named
// pictures. The engine keeps the plain UI shapes (pills, discs, rings, toggles, panels, close
// buttons); a game adds its own pictures to the book and hands the whole book to the renderer.
// This header is free of any graphics API so the game can draw its pictures without one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

enum class Shape2D { Rect, Circle, Ring, Medal, Ticket, Pie, Star, Cross, Triangle, Texture, Gear };

struct Quad2D {
  Vector2 center;      // window pixels, top-left origin
  Vector2 half;        // half width and height in pixels
  float rotation = 0;  // degrees counter-clockwise
  Color color = Color::White();
  Shape2D shape = Shape2D::Rect;
  float radius = 0;    // corner radius (Rect), ring thickness (Ring)
  float softness = 0;  // pixels of blur at the edge (drop shadows); 0 = crisp
  /// Lighter top, darker bottom by this fraction: the glossy look of buttons and bars.
  float shade = 0;
  float a = 0, b = 0;  // Pie: start and sweep in radians (counter-clockwise from +x)
  unsigned texture = 0;
  Vector2 uv0{0, 0}, uv1{1, 1};
};

/// What a picture is drawn into: the image's box as a quad, and a way to draw more quads. Valid
/// for one image of one frame.
class PictureBrush {
 public:
  virtual ~PictureBrush() = default;

  /// The image's box with its colour and rotation; a picture that returns `Painted::Base` leaves
  /// its own shape here for the renderer to finish.
  Quad2D q;
  Color color;            // the image's draw colour, fades included
  std::string_view name;  // the sprite name, lower case
  float minHalf = 0;      // the smaller half side of the box, pixels
  float corner = 0;       // the corner radius panels use at this size, pixels
  bool untinted = false;  // drawn in white: the picture picks its own colours
  bool onButton = false;  // the image belongs to a Button

  virtual void Draw(const Quad2D& quad) = 0;

  bool Has(std::string_view what) const { return name.find(what) != std::string_view::npos; }
  bool StartsWith(std::string_view what) const { return name.substr(0, what.size()) == what; }

  /// A piece of a composed picture in the frame of `frame` (offset and half as fractions of its
  /// half size, y up); `radius` < 0 rounds the piece fully.
  void Piece(const Quad2D& frame, Shape2D shape, Vector2 offset, Vector2 half, Color col, float rotation = 0,
             float radius = -1);
  /// A round tinted disc with a slightly darker rim: the ground of the panels' icons.
  void Disc(const Quad2D& frame, Color col);
  /// A disc button standing on a darker lip over a soft shadow (icon buttons).
  void RoundButton(const Quad2D& frame, Color face, float alpha);
  /// Shoulders, a round face, hair and eyes, filling the square `frame`.
  void Portrait(const Quad2D& frame, Color shirt, float alpha);
};

/// How far a picture went: not its name, drawn whole, or only the base shape left in
/// `PictureBrush::q` (the renderer adds a button's lip and draws it).
enum class Painted { NotMine, Done, Base };

class PictureBook {
 public:
  using Paint = std::function<Painted(PictureBrush&)>;

  /// A rule draws `paint` for sprite names containing any of `words` (all of `also` as well).
  struct Rule {
    std::vector<std::string> words;
    std::vector<std::string> also;
    bool prefix = false;  // `words` must start the name rather than appear anywhere in it
    Paint paint;
  };

  PictureBook& Add(Rule rule);
  /// Rules are tried in the order they were added; the first that paints wins.
  Painted Draw(PictureBrush& brush) const;
  bool empty() const { return m_rules.empty(); }

  /// The engine's own shapes, in order, ending in the rounded panel that takes any name. A game
  /// builds its book from these and its own pictures.
  static Rule Toggle();        // "switch" ("off" in the name: the off state)
  static Rule IconDisc();      // "disc"
  static Rule Pill();          // "badge", "bar", "pill"; "panel" in the name floats it
  static Rule Glow();          // "shine", "glow"
  static Rule SpeechBubble();  // "speech", "bubble"; "left"/"right" name the speaker's side
  static Rule PlayBadge();     // "ad_icon", "video"
  static Rule RingShape();     // "ring"
  static Rule Round();         // "circle", "dot", "round", "knob": a disc, a pill when not square
  static Rule StarShape();     // "star"
  static Rule GearButton();    // "gear", "setting"
  static Rule CloseButton();   // "close", "cross" on a Button
  static Rule CrossShape();    // "close", "cross"
  static Rule Arrow();         // "arrow", "triangle"
  static Rule Shadow();        // "shadow"
  static Rule Backdrop();      // "back", "screen": full-screen, a gentle gradient
  static Rule Panel();         // anything: a rounded panel ("popup", "panel", "window" on a shadow)

  /// The engine's shapes alone, for a renderer no game has given a book.
  static PictureBook Standard();

 private:
  std::vector<Rule> m_rules;
};
