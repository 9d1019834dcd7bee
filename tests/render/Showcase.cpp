/*
 * Assembles a small pet shop from primitive meshes, with price signs, a need bubble and an
 * optional HUD, as a scene to take pictures of or measure. Build places the surroundings and
 * furniture first, then the player, the effects and signs, the HUD, and last the camera that
 * follows the player. World objects go through Object and interface elements through Ui, which
 * keep placement in one call. Three small components supply the motion from the scene's clock and
 * tick count, so nothing here needs input. The joystick made by Hud is handed to the player's
 * walker, which moves it to match the walk.
 */
#include "tests/render/Showcase.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Camera.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/RenderRegistry.h"
#include "engine/model/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {
// The warm palette of the shop.
constexpr Color kFloorA = Color::Hex(0xf6e3c6);
constexpr Color kFloorB = Color::Hex(0xeed5b3);
constexpr Color kWall = Color::Hex(0xf2a488);
constexpr Color kWallTrim = Color::Hex(0xfff4e6);
constexpr Color kWood = Color::Hex(0xc98a5a);
constexpr Color kWoodDark = Color::Hex(0x9c6440);
constexpr Color kCushionPink = Color::Hex(0xff9fb0);
constexpr Color kCushionTeal = Color::Hex(0x7fd1c7);
constexpr Color kWhite = Color::Hex(0xfffaf2);
// NotePile alternates this and the darker green by layer, so stacked notes can be told apart.
constexpr Color kNote = Color::Hex(0x7ccf6a);
constexpr Color kNoteDark = Color::Hex(0x4fa34a);
constexpr Color kGold = Color::Hex(0xffc83d);
constexpr Color kLeaf = Color::Hex(0x7cc46a);
constexpr Color kPot = Color::Hex(0xd9764f);
constexpr Color kSkin = Color::Hex(0xffd3b0);
constexpr Color kShirt = Color::Hex(0x4aa8ff);
constexpr Color kPants = Color::Hex(0x3c4f8a);
constexpr Color kDogFur = Color::Hex(0xe0a060);
constexpr Color kDogDark = Color::Hex(0x8c5a32);
constexpr Color kCatFur = Color::Hex(0xb8b8c8);

// Position and yaw are local to the parent; without a parent they place the object in the scene
// itself. Yaw is in degrees.
GameObject& Object(Scene& s, const char* name, Vector3 pos, float yaw = 0, Transform* parent = nullptr) {
  GameObject& o = s.CreateObject(name, parent);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalEulerAngles({0, yaw, 0});
  return o;
}

/// Walks the stand-in player around the shop so screenshots and benches see motion.
class ShowcaseWalker : public Component {
 public:
  // The position is computed from the time rather than accumulated, so it doesn't drift and
  // doesn't depend on the frame rate. z swings twice for each swing of x, which draws a figure of
  // eight: x within 2.2 of the centre, z from -2.2 to 0.2, one lap in about 18 seconds.
  void Update() override {
    float t = scene().time();
    float a = t * 0.35f;
    Vector3 p{std::sin(a) * 2.2f, 0, -1.0f + std::sin(a * 2) * 1.2f};
    // Read before the move, since the difference gives the walking direction.
    Vector3 prev = transform().Position();
    transform().SetPosition(p);
    Vector3 d = p - prev;
    // Without a step there is no direction to face, so the last rotation is kept. The limit is a
    // squared length: 1e-8 means a step of 0.0001.
    if (d.SqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation({d.x, 0, d.z}));
    // Show the stick held the way the player walks (screen up is world +z).
    Vector2 dir = Vector2{d.x, d.z}.Normalized();
    // A stick being dragged is left alone. The pointer is null when the scene has no HUD.
    if (stick && !stick->dragging()) stick->SetAxes(dir.x * 0.85f, dir.y * 0.85f);
    if (body) {
      // The absolute value turns the sine into hops that start at the floor and never dip below
      // it, about three a second, at most 0.08 high. Only the body child moves, so the shadow on
      // the root and the camera's target stay level.
      float bob = std::fabs(std::sin(t * 9.0f)) * 0.08f;
      body->SetLocalPosition({0, bob, 0});
    }
  }
  // Set by Player, while Build sets the stick. Neither pointer is owned, and Update accepts null
  // for both.
  Transform* body = nullptr;
  Joystick* stick = nullptr;
};

/// A gentle up-and-down for pets asleep on their beds and for floating icons.
class ShowcaseBob : public Component {
 public:
  // Overwrites the local position on each update, so base has to hold the object's resting place;
  // left at zero, the object would jump to its parent's origin.
  void Update() override {
    float t = scene().time() + phase;
    transform().SetLocalPosition(base + Vector3{0, std::sin(t * speed) * height, 0});
  }
  Vector3 base{};
  // The phase is in seconds, added to the clock. A speed of 2.5 radians per second gives a cycle
  // of about 2.5 seconds, and height is the swing to either side, so the full travel is twice
  // that.
  float phase = 0, speed = 2.5f, height = 0.05f;
};

/// Replays a burst now and then, as purchases would.
class ShowcaseSparkle : public Component {
 public:
  void Update() override {
    // Plays at ticks 20, 170, 320 and so on; the 20 keeps the first burst off the very first tick.
    if (scene().tick() % 150 == 20) GetBurst().Play();
  }
  // Needs a ParticleBurst on the same object, as the lookup result is dereferenced without a
  // check.
  ParticleBurst& GetBurst() { return *gameObject().GetComponent<ParticleBurst>(); }
};

// The root carries the shadow and the walker, and a child carries the visible parts, so the walk
// and the bobbing move separate transforms.
void Player(Scene& s, GameObject& root) {
  GameObject& body = Object(s, "Body", {}, 0, &root.transform());
  // Each part gives a mesh, a colour, a size, an offset and, where needed, a rotation in degrees.
  // The meshes fill a unit box, so sizes are final dimensions: the shirt, 0.85 tall around y 0.85,
  // spans 0.425 to 1.275 and overlaps the head, which starts at 1.24.
  body.AddComponent<Model>(MeshKind::Capsule, kPants, Vector3{0.62f, 0.55f, 0.5f}, Vector3{0, 0.32f, 0})
      .Add(MeshKind::Capsule, kShirt, {0.72f, 0.85f, 0.56f}, {0, 0.85f, 0})
      .Add(MeshKind::Sphere, kSkin, {0.62f, 0.62f, 0.62f}, {0, 1.55f, 0})
      .Add(MeshKind::Sphere, Color::Hex(0x5a3a2a), {0.66f, 0.36f, 0.66f}, {0, 1.74f, -0.02f})  // hair
      .Add(MeshKind::Sphere, Color::Hex(0x2b2b2b), {0.08f, 0.1f, 0.05f}, {-0.12f, 1.58f, 0.29f})
      .Add(MeshKind::Sphere, Color::Hex(0x2b2b2b), {0.08f, 0.1f, 0.05f}, {0.12f, 1.58f, 0.29f})
      .Add(MeshKind::Capsule, kSkin, {0.18f, 0.5f, 0.18f}, {-0.42f, 0.95f, 0.12f}, {-30, 0, 10})
      .Add(MeshKind::Capsule, kSkin, {0.18f, 0.5f, 0.18f}, {0.42f, 0.95f, 0.12f}, {-30, 0, -10})
      // The carried stack: a box of food and a bottle on the player's hands.
      .Add(MeshKind::RoundedBox, Color::Hex(0xff8a5c), {0.5f, 0.3f, 0.4f}, {0, 1.05f, 0.5f})
      .Add(MeshKind::RoundedBox, Color::Hex(0x6ec6ff), {0.5f, 0.3f, 0.4f}, {0, 1.37f, 0.5f});
  root.AddComponent<BlobShadow>(0.55f);
  root.AddComponent<ShowcaseWalker>().body = &body.transform();
}

// The position is relative to the parent, or to the scene when the parent is null. The head lies
// toward +z and the tail toward -z, so a yaw of 0 faces +z.
void Dog(Scene& s, Transform* parent, Vector3 pos, float yaw, Color fur) {
  GameObject& dog = Object(s, "Dog", pos, yaw, parent);
  // Turning the capsule 90 degrees about x lays its 0.95 length along z.
  dog.AddComponent<Model>(MeshKind::Capsule, fur, Vector3{0.5f, 0.95f, 0.5f}, Vector3{0, 0.32f, 0},
                          Vector3{90, 0, 0})
      .Add(MeshKind::Sphere, fur, {0.5f, 0.46f, 0.48f}, {0, 0.6f, 0.42f})
      .Add(MeshKind::Sphere, kWhite, {0.26f, 0.2f, 0.22f}, {0, 0.53f, 0.64f})
      .Add(MeshKind::Sphere, Color::Hex(0x2b2b2b), {0.1f, 0.08f, 0.08f}, {0, 0.58f, 0.75f})
      .Add(MeshKind::Sphere, kDogDark, {0.16f, 0.3f, 0.1f}, {-0.2f, 0.74f, 0.38f}, {0, 0, 25})
      .Add(MeshKind::Sphere, kDogDark, {0.16f, 0.3f, 0.1f}, {0.2f, 0.74f, 0.38f}, {0, 0, -25})
      .Add(MeshKind::Capsule, fur, {0.1f, 0.36f, 0.1f}, {0, 0.5f, -0.5f}, {-40, 0, 0});
  dog.AddComponent<BlobShadow>(0.45f);
  auto& bob = dog.AddComponent<ShowcaseBob>();
  // Must repeat the position given to Object, because the bob overwrites it.
  bob.base = pos;
  // Takes the offset from the placement, so animals at different local x don't move in step: the
  // one on the bed gets 0, the loose one 4.3.
  bob.phase = pos.x;
  bob.height = 0.03f;
}

void Bed(Scene& s, Vector3 pos, Color cushion, bool withDog) {
  GameObject& bed = Object(s, "Bed", pos);
  bed.AddComponent<Model>(MeshKind::RoundedBox, kWood, Vector3{1.7f, 0.35f, 2.1f}, Vector3{0, 0.18f, 0})
      .Add(MeshKind::RoundedBox, cushion, {1.45f, 0.22f, 1.85f}, {0, 0.44f, 0})
      .Add(MeshKind::RoundedBox, kWhite, {1.1f, 0.2f, 0.45f}, {0, 0.6f, 0.62f})
      .Add(MeshKind::RoundedBox, kWoodDark, {1.8f, 0.6f, 0.18f}, {0, 0.4f, 1.06f});
  // Parented to the bed, so the position is relative to it; yaw 180 turns the head away from the
  // headboard. The body's underside rests at 0.45 + 0.07 = 0.52, just inside the cushion top at
  // 0.55, so a bob of 0.03 opens no gap.
  if (withDog) Dog(s, &bed.transform(), {0, 0.45f, -0.15f}, 180, kDogFur);
}

void Counter(Scene& s, Vector3 pos, float yaw) {
  GameObject& c = Object(s, "Counter", pos, yaw);
  // The long side runs along x before the yaw is applied. The slab above spans y 0.98 to 1.10,
  // sinking into the body's top at 1.0, so the two leave no seam.
  c.AddComponent<Model>(MeshKind::RoundedBox, kWood, Vector3{2.6f, 1.0f, 0.9f}, Vector3{0, 0.5f, 0})
      .Add(MeshKind::RoundedBox, kWallTrim, {2.75f, 0.12f, 1.05f}, {0, 1.04f, 0})
      .Add(MeshKind::RoundedBox, Color::Hex(0x5a6a7a), {0.6f, 0.35f, 0.5f}, {0.6f, 1.27f, 0})  // till
      .Add(MeshKind::Box, Color::Hex(0x9fe0ff), {0.45f, 0.22f, 0.05f}, {0.6f, 1.5f, -0.1f}, {-20, 0, 0})
      .Add(MeshKind::Cylinder, Color::Hex(0xffd86b), {0.35f, 0.08f, 0.35f}, {-0.7f, 1.14f, 0});
}

void SupplyTable(Scene& s, Vector3 pos, Color goods) {
  GameObject& t = Object(s, "Supply", pos);
  Model& m = t.AddComponent<Model>(MeshKind::RoundedBox, Color::Hex(0xe6b98c), Vector3{1.6f, 0.7f, 1.2f},
                                   Vector3{0, 0.35f, 0});
  // Six boxes in a grid: x at -0.5, 0 and 0.5, z at -0.25 and 0.25. At 0.42 wide they leave gaps
  // of 0.08, and their undersides at 0.71 clear the table top at 0.7.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      m.Add(MeshKind::RoundedBox, goods, {0.42f, 0.3f, 0.42f}, {-0.5f + i * 0.5f, 0.86f, -0.25f + j * 0.5f});
}

// Stacks the notes four to a layer, in two columns and two rows. Zero notes would leave an empty
// model with its shadow.
void NotePile(Scene& s, Vector3 pos, int notes) {
  GameObject& pile = Object(s, "Pile", pos);
  Model& m = pile.AddComponent<Model>();
  for (int i = 0; i < notes; ++i) {
    // The integer divisions are intended: i % 2 picks the column, (i / 2) % 2 the row and i / 4
    // the layer. Note 6 gets column 0, row 1, layer 1, which is x -0.27, y 0.16, z 0.16.
    Vector3 off{(i % 2) * 0.55f - 0.27f, 0.06f + (i / 4) * 0.1f, ((i / 2) % 2) * 0.32f - 0.16f};
    // The yaw looks random but depends only on i, so the pile is the same on each run. It stays
    // between -10 and 9 degrees: note 6 gives 222 % 20 - 10 = -8.
    m.Add(MeshKind::RoundedBox, (i / 4) % 2 ? kNoteDark : kNote, {0.52f, 0.09f, 0.3f}, off,
          {0, (i * 37) % 20 - 10.0f, 0});
  }
  pile.AddComponent<BlobShadow>(0.6f).opacity = 0.2f;
}

void Plant(Scene& s, Vector3 pos, float scale) {
  GameObject& p = Object(s, "Plant", pos);
  // The pot's underside is almost at the object's origin, so scaling keeps the plant standing on
  // the floor.
  p.transform().SetLocalScale({scale, scale, scale});
  p.AddComponent<Model>(MeshKind::Cylinder, kPot, Vector3{0.6f, 0.55f, 0.6f}, Vector3{0, 0.28f, 0})
      .Add(MeshKind::Sphere, kLeaf, {0.9f, 0.8f, 0.9f}, {0, 0.95f, 0})
      .Add(MeshKind::Sphere, Color::Hex(0x94d67a), {0.6f, 0.55f, 0.6f}, {0.15f, 1.35f, -0.1f});
  p.AddComponent<BlobShadow>(0.45f);
}

/// An unpaid spot: a soft square on the floor with a coin icon hovering over it.
void PurchaseZone(Scene& s, Vector3 pos) {
  GameObject& z = Object(s, "Zone", pos);
  // The green square added next is narrower by 0.1 on each side, leaving a pale border, and its
  // top at 0.05 is just above this one's 0.04, so the two surfaces don't flicker against each
  // other.
  z.AddComponent<Model>(MeshKind::RoundedBox, Color(1, 1, 1, 0.55f), Vector3{1.9f, 0.04f, 1.9f},
                        Vector3{0, 0.02f, 0})
      .Add(MeshKind::RoundedBox, Color::Hex(0x60c060), {1.7f, 0.05f, 1.7f}, {0, 0.025f, 0});
  GameObject& coin = Object(s, "Coin", {0, 1.2f, 0}, 0, &z.transform());
  // The quarter turn about x stands the disc on its edge. The paler inner disc is thicker, 0.14
  // against 0.12, so it shows on both faces.
  coin.AddComponent<Model>(MeshKind::Cylinder, kGold, Vector3{0.7f, 0.12f, 0.7f}, Vector3{},
                           Vector3{90, 0, 0})
      .Add(MeshKind::Cylinder, Color::Hex(0xffe27a), {0.5f, 0.14f, 0.5f}, {}, {90, 0, 0})
      .faceCamera = true;
  auto& bob = coin.AddComponent<ShowcaseBob>();
  // Local to the zone, and the same place the coin was created at.
  bob.base = {0, 1.2f, 0};
  bob.height = 0.12f;
}

// HUD -------------------------------------------------------------------------------------------
GameObject& Ui(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
               Vector2 size) {
  GameObject& o = s.CreateObject(name, &parent);
  UiRect& r = o.AddComponent<UiRect>();
  // Both anchors are the same point, so the element keeps a fixed size and pos is the offset from
  // that point to its own pivot. Anchor and pivot {0, 1} with {80, -70} put the top left corner 80
  // right of and 70 below the parent's.
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return o;
}

// Returns the new image so that a caller can go on from it, as NeedBubble does to turn its tail.
Image& Img(GameObject& o, const char* sprite, Color c) {
  Image& i = o.AddComponent<Image>(sprite);
  i.SetColor(c);
  return i;
}

Text& Label(GameObject& o, const char* text, int size, Color c,
            TextAlignment a = TextAlignment::MiddleCenter) {
  Text& t = o.AddComponent<Text>(text);
  t.SetFontSize(size);
  t.SetColor(c);
  t.SetAlignment(a);
  return t;
}

/// A world-space price sign over an unpaid station: caption, coin, remaining price.
void PriceSign(Scene& s, Vector3 pos, const char* caption, const char* price) {
  GameObject& sign = Object(s, "PriceSign", pos);
  Canvas& c = sign.AddComponent<Canvas>();
  c.SetRenderMode(CanvasRenderMode::WorldSpace);
  c.SetSize({320, 190});
  // At this scale 320 x 190 pixels become about 1.98 x 1.18 world units, roughly the width of a
  // purchase zone.
  c.SetWorldUnitsPerPixel(0.0062f);
  Transform& root = sign.transform();
  GameObject& card = Ui(s, "Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 190});
  Img(card, "Panel", Color(1, 0.98f, 0.94f, 0.96f));
  Label(Ui(s, "Caption", card.transform(), {0.5f, 1}, {0.5f, 1}, {0, -12}, {300, 64}), caption, 44,
        Color::Hex(0x7a4a2a));
  // Coin and price share the card's bottom centre as anchor. The coin spans x -119 to -37 and the
  // price starts at -28, leaving a gap of 9 pixels.
  Img(Ui(s, "Coin", card.transform(), {0.5f, 0}, {0.5f, 0}, {-78, 22}, {82, 82}), "Coin", Color::White());
  Label(Ui(s, "Price", card.transform(), {0.5f, 0}, {0, 0}, {-28, 16}, {170, 92}), price, 66,
        Color::Hex(0x4a2e1c), TextAlignment::MiddleLeft);
}

/// A need bubble over a pet: what it wants, in a white bubble.
void NeedBubble(Scene& s, Vector3 pos, Color need) {
  GameObject& b = Object(s, "Bubble", pos);
  Canvas& c = b.AddComponent<Canvas>();
  c.SetRenderMode(CanvasRenderMode::WorldSpace);
  c.SetSize({150, 170});
  c.SetWorldUnitsPerPixel(0.0062f);
  GameObject& tail = Ui(s, "Tail", b.transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {50, 40});
  Img(tail, "Arrow", Color::White()).gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  Img(Ui(s, "Bubble", b.transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {150, 150}), "Circle", Color::White());
  // A centre pivot 75 below the top edge puts this in the middle of the 150-pixel bubble.
  Img(Ui(s, "Bowl", b.transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -75}, {84, 84}), "Circle", need);
  Img(Ui(s, "Shine", b.transform(), {0.5f, 1}, {0.5f, 0.5f}, {-14, -60}, {26, 26}), "Circle",
      Color(1, 1, 1, 0.8f));
}

// Builds the screen overlay and returns its joystick through stick, so the caller can connect it
// to the player.
void Hud(Scene& s, Joystick*& stick) {
  GameObject& hud = s.CreateObject("HUD");
  hud.AddComponent<Canvas>().SetSortingOrder(10);
  Transform& root = hud.transform();

  // Coin counter, top left.
  GameObject& money = Ui(s, "Money", root, {0, 1}, {0, 1}, {80, -70}, {330, 104});
  Img(money, "Panel", Color(0.24f, 0.14f, 0.09f, 0.55f));
  // The coin is taller than its panel and centred 20 pixels inside the left edge, so it sticks out
  // by 44. With the panel at x 80 that leaves a margin of 36, the same as the settings button has
  // on the right.
  Img(Ui(s, "Coin", money.transform(), {0, 0.5f}, {0.5f, 0.5f}, {20, 0}, {128, 128}), "Coin", Color::White());
  Label(Ui(s, "Amount", money.transform(), {0, 0.5f}, {0, 0.5f}, {100, 0}, {250, 100}), "1,250", 68,
        Color::White(), TextAlignment::MiddleLeft);

  // Settings button, top right.
  GameObject& settings = Ui(s, "Settings", root, {1, 1}, {1, 1}, {-36, -70}, {118, 118});
  Img(settings, "Button", Color::Hex(0xffa94d));
  settings.AddComponent<Button>();
  Img(Ui(s, "Icon", settings.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {64, 64}), "Star",
      Color::White());

  // Mission bar under the counter.
  GameObject& mission = Ui(s, "Mission", root, {0.5f, 1}, {0.5f, 1}, {0, -220}, {760, 150});
  Img(mission, "Panel", Color(1, 0.97f, 0.92f, 0.95f));
  Label(Ui(s, "Title", mission.transform(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {700, 70}),
        Strings::Format("showcase.mission", {"2"}).c_str(), 46, Color::Hex(0x5a3a22));
  GameObject& bar = Ui(s, "Bar", mission.transform(), {0.5f, 0}, {0.5f, 0}, {-40, 26}, {560, 40});
  Img(bar, "Round", Color::Hex(0xe8d6c0));
  // Created without a size of its own; its rect is handed to the slider below as the part that
  // shows the value.
  GameObject& fill = Ui(s, "Fill", bar.transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Img(fill, "Round", Color::Hex(0x6fd36a));
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetFillRect(fill.GetComponent<UiRect>());
  // One of two fills half the bar. The title's "2" and the "1/2" label are separate texts, so
  // change them together with these values.
  slider.SetMaxValue(2);
  slider.SetValue(1);
  Label(Ui(s, "Count", mission.transform(), {1, 0}, {1, 0}, {-30, 16}, {130, 60}), "1/2", 44,
        Color::Hex(0x5a3a22));
  Img(Ui(s, "Reward", mission.transform(), {1, 1}, {0.5f, 0.5f}, {-20, -6}, {70, 70}), "Coin",
      Color::White());

  // Upgrade button, bottom right.
  GameObject& up = Ui(s, "Upgrade", root, {1, 0}, {1, 0}, {-40, 120}, {250, 120});
  Img(up, "Button", Color::Hex(0x4fb4ff));
  up.AddComponent<Button>();
  Label(Ui(s, "Label", up.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {240, 100}),
        Strings::Get("upgrade.tab").c_str(), 54, Color::White());

  // The fixed joystick, bottom centre.
  GameObject& js = Ui(s, "Joystick", root, {0.5f, 0}, {0.5f, 0.5f}, {0, 360}, {330, 330});
  Img(js, "Joystick_Bg", Color::White());
  Joystick& j = js.AddComponent<Joystick>();
  j.SetRadius(120);
  GameObject& knob = Ui(s, "Knob", js.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
  Img(knob, "Knob", Color::Hex(0xfff6ea));
  j.SetKnob(knob.GetComponent<UiRect>());
  // Points at the component on the HUD object; the caller doesn't own it.
  stick = &j;
}
}  // namespace

// A scene without a render registry counts as having no models, just like one whose model list is
// empty.
bool Showcase::SceneHasModels(Scene& scene) {
  RenderRegistry* reg = scene.FindSystem<RenderRegistry>();
  return reg && !reg->List(RenderComponent::Kind::Model).empty();
}

// Returns the player's root object. Without the HUD the walk is the same, but there is no stick to
// move.
GameObject& Showcase::Build(Scene& s, bool withHud) {
  // Kept in a named variable so that the batch lasts until the function returns.
  auto batch = s.Batch();
  // Floor: big warm tiles, two tones; a wide ground outside.
  GameObject& ground = Object(s, "Ground", {0, -0.09f, 0});
  // The slab's top is at -0.04, exactly where the floor tiles' undersides are.
  ground.AddComponent<Model>(MeshKind::Box, Color::Hex(0xb9d88a), Vector3{60, 0.1f, 60});
  GameObject& floor = Object(s, "Floor", {});
  Model& tiles = floor.AddComponent<Model>();
  // Eight by twelve tiles of 1.5 cover x from -6 to 6 and z from -9 to 9. The remainder can be -1
  // for negative sums, which still counts as true, so the checker pattern runs unbroken through
  // the origin.
  for (int x = -4; x < 4; ++x)
    for (int z = -6; z < 6; ++z)
      tiles.Add(MeshKind::Box, (x + z) % 2 ? kFloorA : kFloorB, {1.5f, 0.04f, 1.5f},
                {x * 1.5f + 0.75f, -0.02f, z * 1.5f + 0.75f});
  // Walls: back and sides, low so the camera sees in; a white trim on top.
  GameObject& walls = Object(s, "Walls", {});
  // The inner faces line up with the floor's edges: z 9.2 less half of 0.4 is 9.0, and the side
  // walls likewise end at 6.0. The window panes stand 0.07 proud of the back wall. The front, on
  // the camera's side, has no wall.
  walls.AddComponent<Model>(MeshKind::Box, kWall, Vector3{12.4f, 2.4f, 0.4f}, Vector3{0, 1.2f, 9.2f})
      .Add(MeshKind::Box, kWallTrim, {12.6f, 0.16f, 0.5f}, {0, 2.45f, 9.2f})
      .Add(MeshKind::Box, kWall, {0.4f, 1.2f, 18.4f}, {-6.2f, 0.6f, 0})
      .Add(MeshKind::Box, kWallTrim, {0.5f, 0.14f, 18.6f}, {-6.2f, 1.24f, 0})
      .Add(MeshKind::Box, kWall, {0.4f, 1.2f, 18.4f}, {6.2f, 0.6f, 0})
      .Add(MeshKind::Box, kWallTrim, {0.5f, 0.14f, 18.6f}, {6.2f, 1.24f, 0})
      .Add(MeshKind::RoundedBox, Color::Hex(0x9fd8ff), {2.2f, 1.2f, 0.1f}, {-3, 1.4f, 8.98f})  // windows
      .Add(MeshKind::RoundedBox, Color::Hex(0x9fd8ff), {2.2f, 1.2f, 0.1f}, {3, 1.4f, 8.98f});

  Bed(s, {-3.6f, 0, 5.5f}, kCushionPink, true);
  Bed(s, {-1.3f, 0, 5.5f}, kCushionTeal, false);
  // Takes the third place in the row of beds. The sparkle and the first price sign repeat its x
  // and z, and the guide line ends in front of it, so move them together.
  PurchaseZone(s, {1.1f, 0, 5.5f});
  Counter(s, {3.8f, 0, 1.8f}, 90);
  SupplyTable(s, {-3.7f, 0, 1.6f}, Color::Hex(0xff8a5c));
  SupplyTable(s, {-3.7f, 0, -1.2f}, Color::Hex(0x6ec6ff));
  NotePile(s, {3.2f, 0, -1.6f}, 12);
  NotePile(s, {1.9f, 0, 2.6f}, 6);
  Plant(s, {-5.3f, 0, 8.2f}, 1.0f);
  Plant(s, {5.3f, 0, 8.2f}, 1.1f);
  Plant(s, {5.3f, 0, -5.5f}, 0.9f);
  Dog(s, nullptr, {4.3f, 0, -3.8f}, 200, kCatFur);
  // Entrance mat at the front.
  GameObject& mat = Object(s, "Mat", {0, 0.03f, -8});
  mat.AddComponent<Model>(MeshKind::RoundedBox, Color::Hex(0xd96b5a), Vector3{2.6f, 0.04f, 1.2f});

  // This is also where the walker's path is at time zero, so the first update causes no jump.
  GameObject& player = Object(s, "Player", {0, 0, -1});
  Player(s, player);
  // A purchase sparkle and the guide line toward the unpaid zone.
  player.AddComponent<TrailRenderer>().emitting = false;
  GameObject& guide = Object(s, "Guide", {});
  auto& line = guide.AddComponent<LineRenderer>();
  // The height of 0.06 keeps the line above the floor and the zone's top at 0.05. It ends at z
  // 4.4, just short of the zone's near edge at 4.55.
  line.SetPositions({{0.2f, 0.06f, 0.4f}, {0.6f, 0.06f, 2.6f}, {1.1f, 0.06f, 4.4f}});
  line.width = 0.22f;
  line.color = Color(1.0f, 0.85f, 0.3f, 0.95f);
  line.endColor = Color(1.0f, 0.85f, 0.3f, 0.3f);
  GameObject& fx = Object(s, "Sparkle", {1.1f, 0, 5.5f});
  auto& burst = fx.AddComponent<ParticleBurst>();
  burst.count = 24;
  burst.lifetime = 3.0f;
  burst.gravity = 1.5f;
  burst.minSpeed = 0.8f;
  burst.maxSpeed = 1.6f;
  // Goes on the same object as the burst, which it looks up there each time it plays.
  fx.AddComponent<ShowcaseSparkle>();

  PriceSign(s, {1.1f, 2.4f, 5.5f}, Strings::Get("showcase.bed").c_str(), "150");
  PriceSign(s, {-3.7f, 2.0f, -1.2f}, Strings::Get("showcase.water").c_str(), "80");
  // Hangs over the bed with the dog, in the colour of the goods on the first supply table.
  NeedBubble(s, {-3.6f, 2.3f, 5.3f}, Color::Hex(0xff8a5c));
  Joystick* stick = nullptr;
  if (withHud) Hud(s, stick);
  // The walker was added by Player above, so the lookup succeeds. The stick is still null here if
  // the HUD was left out.
  player.GetComponent<ShowcaseWalker>()->stick = stick;

  GameObject& cam = Object(s, "Main Camera", {});
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 40;
  // The same colour as the ground, so the ground's edge doesn't stand out against the background.
  camera.background = Color::Hex(0xb9d88a);
  auto& follow = cam.AddComponent<FollowCamera>();
  follow.target = &player.transform();
  // High above and behind the player on the -z side, so +z runs up the screen; the walker counts
  // on this when it maps its direction to the stick.
  follow.offset = {0, 17.5f, -12.5f};
  follow.lookOffset = {0, 0, 2.0f};
  return player;
}
