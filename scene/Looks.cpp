/*
 * Builds the shop's people, pets, furniture, pads and signs out of simple coloured shapes, each
 * appended to the caller's Model with a size, an offset from the model's origin and, where needed,
 * a turn in degrees. The private helpers hold what several looks share: Body draws a person and
 * hands back the head's centre, on which Hair, Cap and the top hat are then placed. People, pets
 * and furniture rest on y = 0, with people and pets facing +z. Whole-number looks and coats choose
 * colours by wrapping round small tables, so the same number gives the same appearance. Nearly
 * everything only appends; UpgradeDesk and Unscale also rewrite parts already in the model, so
 * what was added before them matters. Style stands apart and fills in a particle burst's settings
 * instead of adding shapes.
 */
#include "scene/Looks.h"

#include <algorithm>
#include <cmath>

#include "engine/model/ParticleBurst.h"

namespace Looks {
namespace {

// The warm palette: creamy whites, honey woods, soft pastels, dark brown for eyes and noses.
constexpr Color kInk = Color::Hex(0x3a2a22);
constexpr Color kCream = Color::Hex(0xfff6e8);
constexpr Color kWood = Color::Hex(0xd39a64);
constexpr Color kWoodDark = Color::Hex(0xa96f43);
constexpr Color kMetal = Color::Hex(0xb9c3cc);
constexpr Color kMetalDark = Color::Hex(0x7d8a96);
constexpr Color kGold = Color::Hex(0xffc83d);
// Player takes entry 0 and Staff entry 1, so reordering the table changes their skin as well as
// the owners'.
constexpr Color kSkins[] = {Color::Hex(0xffd9b8), Color::Hex(0xf1c08f), Color::Hex(0xd39a6a),
                            Color::Hex(0xa8704a)};
// Five colours against the four styles in Hair: Owner steps through both with `look`, so a pairing
// of colour and style comes back only after 20 looks.
constexpr Color kHairs[] = {Color::Hex(0x4a2f22), Color::Hex(0x1f1a18), Color::Hex(0xc98b4a),
                            Color::Hex(0x7a4a2c), Color::Hex(0xe8c27a)};

// Picks a table entry for any int by wrapping it into range. In C++ the remainder of a negative
// number is negative, hence the second step: with 4 entries, i = -1 gives -1, then 3, then 3, the
// last entry; i = 6 gives 2.
template <size_t N>
Color Pick(const Color (&table)[N], int i) {
  // The size is made signed first. With an unsigned N, a negative i would be converted to a huge
  // positive number before the remainder was taken.
  int n = static_cast<int>(N);
  return table[static_cast<size_t>(((i % n) + n) % n)];
}

// Darkens with k below 1 and lightens with k above 1, leaving alpha alone. Channels are capped at
// 1, so a strong lightening can shift the hue: a red of 0.95 times 1.3 would be 1.235 and stays at
// 1 while the other channels still grow. There is no lower cap, so k must not be negative.
Color Shade(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Eyes on a head of radius `r` centred at `head`, looking along +z.
void Eyes(Model& m, Vector3 head, float r, float apart = 0.38f, float up = 0.08f) {
  // Sizes and positions are all fractions of `r`, so the eyes fit any head. At 0.9 r forward they
  // sit partly sunk into the face: for r = 4.2 they are about 1 wide, 1.6 to either side and 3.8
  // in front of the centre.
  Vector3 size{r * 0.24f, r * 0.32f, r * 0.16f};
  for (float side : {-1.0f, 1.0f})
    m.Add(MeshKind::Sphere, kInk, size, head + Vector3{side * r * apart, r * up, r * 0.9f});
}

// A person: legs, body, arms, head with eyes. Returns the head's centre for hair and hats.
struct Person {
  // Callers fill this by position, as in {legs, coat, coat, skin, 0.96f}, so the order of the
  // fields must not change: the colours all have one type and a swap would still compile.
  Color legs, body, arms, skin;
  float scale = 1;
};
Vector3 Body(Model& m, const Person& p) {
  const float s = p.scale;
  for (float side : {-1.0f, 1.0f}) {
    m.Add(MeshKind::Capsule, p.legs, Vector3{3.2f, 9, 3.4f} * s, Vector3{side * 1.9f, 4.5f, 0} * s);
    m.Add(MeshKind::RoundedBox, kInk, Vector3{3.2f, 1.6f, 4.6f} * s, Vector3{side * 1.9f, 0.8f, 0.6f} * s);
  }
  m.Add(MeshKind::Capsule, p.body, Vector3{8.6f, 12, 6.6f} * s, Vector3{0, 13, 0} * s);
  for (float side : {-1.0f, 1.0f}) {
    // The sideways tilt is multiplied by `side` to make the arms mirror images, while the turn
    // about x is the same for both.
    m.Add(MeshKind::Capsule, p.arms, Vector3{2.6f, 8.5f, 2.6f} * s, Vector3{side * 5.4f, 12.5f, 0.6f} * s,
          {-12, 0, side * 10});
    m.Add(MeshKind::Sphere, p.skin, Vector3{2.6f, 2.6f, 2.6f} * s, Vector3{side * 6.1f, 8.6f, 1.4f} * s);
  }
  Vector3 head = Vector3{0, 21.5f, 0} * s;
  m.Add(MeshKind::Sphere, p.skin, Vector3{8.4f, 8.4f, 8.4f} * s, head);
  Eyes(m, head, 4.2f * s);
  // Cheeks: a touch of warmth that reads at a distance.
  for (float side : {-1.0f, 1.0f})
    m.Add(MeshKind::Sphere, Color::Hex(0xff9e8a), Vector3{1.4f, 0.9f, 0.6f} * s,
          head + Vector3{side * 2.5f, -1.3f, 3.4f} * s);
  return head;
}

// The dome is centred 0.62 r up and is r tall, so its crown reaches 1.12 r, just over the 1.10 r
// of short hair. That is why Player can wear both without hair poking through the top. The peak
// points to +z, the way the eyes look.
void Cap(Model& m, Vector3 head, float r, Color color) {
  m.Add(MeshKind::Sphere, color, {r * 2.1f, r * 1.0f, r * 2.1f}, head + Vector3{0, r * 0.62f, 0});
  m.Add(MeshKind::RoundedBox, Shade(color, 0.85f), {r * 1.3f, r * 0.14f, r * 0.8f},
        head + Vector3{0, r * 0.5f, r * 1.0f});
}

// `r` is the head's radius. The hair shells are a little wider than the head and pushed back by
// 0.1 r to leave the face clear. Any int will do as a style: it wraps like the index in Pick, so
// -1 becomes 3.
void Hair(Model& m, Vector3 head, float r, Color color, int style) {
  switch (((style % 4) + 4) % 4) {
    case 0:  // short
      m.Add(MeshKind::Sphere, color, {r * 2.15f, r * 1.3f, r * 2.15f},
            head + Vector3{0, r * 0.45f, -r * 0.1f});
      break;
    case 1:  // bun
      m.Add(MeshKind::Sphere, color, {r * 2.15f, r * 1.25f, r * 2.15f},
            head + Vector3{0, r * 0.45f, -r * 0.1f});
      m.Add(MeshKind::Sphere, color, {r * 1.0f, r * 1.0f, r * 1.0f},
            head + Vector3{0, r * 1.05f, -r * 0.55f});
      break;
    case 2:  // long, down the back
      m.Add(MeshKind::Sphere, color, {r * 2.2f, r * 1.35f, r * 2.2f},
            head + Vector3{0, r * 0.42f, -r * 0.1f});
      m.Add(MeshKind::RoundedBox, color, {r * 2.0f, r * 2.0f, r * 0.9f},
            head + Vector3{0, -r * 0.45f, -r * 0.6f});
      break;
    default:  // a sun hat
      // Style 3 draws no hair, and `color` goes to the hat itself. The band is 1.85 r across
      // against the crown's 1.8 r, so it shows round the outside.
      m.Add(MeshKind::Cylinder, color, {r * 3.2f, r * 0.14f, r * 3.2f}, head + Vector3{0, r * 0.55f, 0});
      m.Add(MeshKind::Cylinder, color, {r * 1.8f, r * 0.8f, r * 1.8f}, head + Vector3{0, r * 0.9f, 0});
      m.Add(MeshKind::Cylinder, Color::Hex(0xff6f61), {r * 1.85f, r * 0.2f, r * 1.85f},
            head + Vector3{0, r * 0.65f, 0});
      break;
  }
}

// A rectangular outline of four strips, `w` wide, lying at height `y`.
void Outline(Model& m, Vector2 size, float w, float y, Color color) {
  // The strips lie wholly inside `size`, and the two side strips are shortened by 2w so that they
  // meet the others without overlapping at the corners. For 20 by 10 with w = 1.6, the long strips
  // sit at z = 4.2 and -4.2, and the side strips are 6.8 long at x = 9.2 and -9.2.
  m.Add(MeshKind::Box, color, {size.x, 0.4f, w}, {0, y, size.y / 2 - w / 2});
  m.Add(MeshKind::Box, color, {size.x, 0.4f, w}, {0, y, -size.y / 2 + w / 2});
  m.Add(MeshKind::Box, color, {w, 0.4f, size.y - 2 * w}, {size.x / 2 - w / 2, y, 0});
  m.Add(MeshKind::Box, color, {w, 0.4f, size.y - 2 * w}, {-size.x / 2 + w / 2, y, 0});
}

}  // namespace

void Player(Model& m) {
  Vector3 head = Body(m, {Color::Hex(0x3c4f8a), kCream, kCream, Pick(kSkins, 0)});
  // The apron over the chest and legs, with its pocket and neck strap.
  m.Add(MeshKind::RoundedBox, kShopColor, {7.4f, 10.5f, 1.2f}, {0, 11.5f, 3.3f});
  // The apron's front face is at z = 3.9 and the pocket's at 4.3, so the pocket stands out from
  // the cloth.
  m.Add(MeshKind::RoundedBox, Shade(kShopColor, 0.8f), {3.6f, 2.4f, 0.6f}, {0, 9.5f, 4.0f});
  m.Add(MeshKind::Box, kShopColor, {5.6f, 0.8f, 5.6f}, {0, 17.2f, 0.4f});
  Hair(m, head, 4.2f, Pick(kHairs, 0), 0);
  Cap(m, head, 4.2f, kShopColor);
}

// Spreads one number over several tables at different rates, so that neighbours differ in more
// than the coat. Look 7 gives coat 1, trousers 0 (7 / 2 = 3, wrapped by 3), skin 1 (2 + 7 = 9,
// wrapped by 4), hair colour 3 and the sun hat. A VIP's suit replaces coat, trousers and hair, but
// the skin still follows `look`.
void Owner(Model& m, int look, bool vip) {
  static constexpr Color kCoats[] = {Color::Hex(0x7a5cc2), Color::Hex(0x3f9a8c), Color::Hex(0xe56b6f),
                                     Color::Hex(0x5b8fd9), Color::Hex(0xf2b134), Color::Hex(0x8bc34a)};
  static constexpr Color kTrousers[] = {Color::Hex(0x4a4f6a), Color::Hex(0x6b4f3a), Color::Hex(0x2f3e5c)};
  const Color coat = vip ? Color::Hex(0x2d2d34) : Pick(kCoats, look);
  const Color legs = vip ? Color::Hex(0x1f1f24) : Pick(kTrousers, look / 2);
  const Color skin = Pick(kSkins, look / 3 + look);
  Vector3 head = Body(m, {legs, coat, coat, skin, 0.96f});
  if (vip) {
    // Black suit, gold tie, top hat with a gold band.
    m.Add(MeshKind::Box, kGold, {1.2f, 5, 0.6f}, Vector3{0, 14.5f, 3.2f} * 0.96f);
    // These offsets start from the scaled head centre and so are not multiplied by 0.96 again,
    // unlike the tie, which is placed from the floor. The brim ends 3.5 above the centre and the
    // band begins at 3.55, so the gold rests just on the brim.
    m.Add(MeshKind::Cylinder, Color::Hex(0x1f1f24), {9, 0.6f, 9}, head + Vector3{0, 3.2f, 0});
    m.Add(MeshKind::Cylinder, Color::Hex(0x1f1f24), {6, 6, 6}, head + Vector3{0, 6.2f, 0});
    m.Add(MeshKind::Cylinder, kGold, {6.2f, 1.1f, 6.2f}, head + Vector3{0, 4.1f, 0});
  } else {
    // A collar in a lighter shade, and hair that differs from neighbour to neighbour.
    m.Add(MeshKind::Box, Shade(coat, 1.3f), {5.4f, 1, 5.4f}, Vector3{0, 17.6f, 0.3f} * 0.96f);
    Hair(m, head, 4.0f, Pick(kHairs, look + 1), look);
  }
}

void Staff(Model& m, Color uniform) {
  Vector3 head = Body(m, {Color::Hex(0x3a3a48), uniform, uniform, Pick(kSkins, 1), 0.92f});
  // A name badge and a cap in the uniform colour with a white band: the shop's helpers.
  m.Add(MeshKind::Box, kCream, {2.2f, 1.4f, 0.5f}, Vector3{2, 15.5f, 3.2f} * 0.92f);
  // 3.9 is the head's radius at this scale, 4.2 * 0.92, rounded up. It must follow if the scale
  // given to Body changes.
  Cap(m, head, 3.9f, uniform);
  // The cap is 2.1 * 3.9 = 8.19 across, so at 8.5 the band shows all the way round.
  m.Add(MeshKind::Cylinder, kCream, {8.5f, 0.8f, 8.5f}, head + Vector3{0, 1.6f, 0});
}

// Dogs and cats share the body, legs, head and eyes; the branch adds the face, ears and tail. Any
// kind other than Dog is drawn as a cat. `coat` may be any int and wraps to one of four, but a VIP
// gets the golden coat whatever its number.
void Pet(Model& m, Pet_Type kind, int coat, bool vip) {
  struct Coat {
    Color fur, patch, ear;
  };
  static constexpr Coat kDogs[] = {{Color::Hex(0xe0a060), Color::Hex(0xfff1dc), Color::Hex(0x8c5a32)},
                                   {Color::Hex(0x8a6a52), Color::Hex(0xe9d3b5), Color::Hex(0x4d3526)},
                                   {Color::Hex(0xf3ead8), Color::Hex(0xffffff), Color::Hex(0xc9a27a)},
                                   {Color::Hex(0x3d3532), Color::Hex(0xd9b48f), Color::Hex(0x241e1c)}};
  static constexpr Coat kCats[] = {{Color::Hex(0x9aa3ad), Color::Hex(0xe6e9ee), Color::Hex(0x6c7580)},
                                   {Color::Hex(0xe9a15b), Color::Hex(0xfff0dc), Color::Hex(0xc4773a)},
                                   {Color::Hex(0x3b3536), Color::Hex(0xffffff), Color::Hex(0x2a2526)},
                                   {Color::Hex(0xf5efe6), Color::Hex(0xffffff), Color::Hex(0xf2b6a0)}};
  const bool dog = kind == Pet_Type::Dog;
  // Both coat tables must keep this many entries, since the same index is used for either.
  const int n = 4;
  const int i = ((coat % n) + n) % n;
  Coat c = dog ? kDogs[i] : kCats[i];
  if (vip) c = {Color::Hex(0xf7d774), Color::Hex(0xfff6d6), Color::Hex(0xd9a93a)};

  // Body lengthwise along z, four short legs, head at the front (+z), tail at the back.
  // Chubby rather than long: seen from above and behind, a pet must still read as a pet.
  const float len = dog ? 10.5f : 9.5f;
  // The capsule stands along y until the quarter turn about x lays it along z. Its size is
  // therefore read as width, length, height: the body is 7.2 high around y = 5.4, which puts its
  // underside at 1.8, and the legs, reaching up to 4.4, run into it.
  m.Add(MeshKind::Capsule, c.fur, {7.8f, len, 7.2f}, {0, 5.4f, 0}, {90, 0, 0});
  m.Add(MeshKind::Sphere, c.patch, {5.6f, 4.0f, 6.4f}, {0, 3.7f, 0.6f});  // belly
  for (float x : {-2.3f, 2.3f})
    for (float z : {-2.9f, 2.9f}) m.Add(MeshKind::Capsule, c.fur, {2.3f, 4.4f, 2.3f}, {x, 2.2f, z});
  const Vector3 head{0, 9.6f, 5.2f};
  const float r = dog ? 3.9f : 3.7f;
  m.Add(MeshKind::Sphere, c.fur, {r * 2, r * 1.85f, r * 1.9f}, head);
  // The eyes are set wider and higher than a person's, to stay clear of the snout or muzzle added
  // below.
  Eyes(m, head, r, 0.4f, 0.18f);
  if (dog) {
    m.Add(MeshKind::RoundedBox, c.patch, {3.4f, 2.6f, 3.0f}, head + Vector3{0, -1.1f, r * 0.9f});  // snout
    // The snout is 3 deep, so 1.5 beyond its centre puts the middle of the nose on its front face.
    // Change the two together.
    m.Add(MeshKind::Sphere, kInk, {1.4f, 1.1f, 1.0f}, head + Vector3{0, -0.4f, r * 0.9f + 1.5f});  // nose
    for (float side : {-1.0f, 1.0f})  // floppy ears
      m.Add(MeshKind::RoundedBox, c.ear, {1.5f, 4.6f, 2.8f}, head + Vector3{side * (r + 0.1f), -0.6f, -0.2f},
            {0, 0, side * -12});
    // A negative turn about x leans the top of the capsule towards -z, so the tail points
    // backwards and a little up.
    m.Add(MeshKind::Capsule, c.fur, {2.0f, 3.6f, 2.0f}, {0, 6.6f, -6.0f}, {-65, 0, 0});
  } else {
    m.Add(MeshKind::Sphere, c.patch, {3.2f, 2.2f, 2.0f}, head + Vector3{0, -1.1f, r * 0.82f});  // muzzle
    m.Add(MeshKind::Sphere, Color::Hex(0xf28b9a), {1.0f, 0.8f, 0.7f},
          head + Vector3{0, -0.4f, r * 0.82f + 0.9f});
    for (float side : {-1.0f, 1.0f}) {  // pointed ears with pink insides
      m.Add(MeshKind::Cone, c.ear, {2.6f, 3.2f, 1.9f}, head + Vector3{side * 2.1f, r + 0.2f, -0.2f},
            {0, 0, side * -14});
      // The pink cone has the same tilt as the ear behind it and is moved forward far enough to
      // show in front of it.
      m.Add(MeshKind::Cone, Color::Hex(0xf7b7c0), {1.4f, 1.9f, 0.6f}, head + Vector3{side * 2.1f, r, 0.7f},
            {0, 0, side * -14});
    }
    // A long tail curling up behind.
    m.Add(MeshKind::Capsule, c.fur, {1.6f, 5.4f, 1.6f}, {0, 6.2f, -6.6f}, {-60, 0, 0});
    // Placed at the tail's upper end. The tail is 5.4 long and leans back 60 degrees, so its end
    // lies 2.7 from the centre, at about y = 7.55 and z = -8.94. A new tail length or angle means
    // a new position here.
    m.Add(MeshKind::Sphere, c.ear, {1.8f, 1.8f, 1.8f}, {0, 7.6f, -8.8f});
  }
  if (vip) {
    // A little crown and a red collar: the VIPs are spotted at once.
    m.Add(MeshKind::Torus, Color::Hex(0xe0473e), {5.4f, 2.2f, 5.4f}, head + Vector3{0, -2.8f, -1.2f});
    m.Add(MeshKind::Cylinder, kGold, {3.4f, 1.6f, 3.4f}, head + Vector3{0, r * 0.95f + 0.6f, 0});
    for (int k = 0; k < 3; ++k) {
      // 2.094 radians is a third of a full turn, which spaces the crown's three points evenly.
      float a = static_cast<float>(k) * 2.094f;
      m.Add(MeshKind::Cone, kGold, {1.0f, 1.6f, 1.0f},
            head + Vector3{std::cos(a) * 1.3f, r * 0.95f + 2.1f, std::sin(a) * 1.3f});
    }
  } else if (dog) {
    // Reached only by dogs that are not VIPs. VIPs already have the red collar, and plain cats go
    // without.
    m.Add(MeshKind::Torus, Color::Hex(0x4aa8ff), {5.2f, 2.0f, 5.2f}, head + Vector3{0, -2.8f, -1.2f});
  }
}

// `size` is the footprint, with size.y running along z and the head end at -z. The layers shrink
// as they rise, and the cushions and pillow subtract fixed margins, so the bed must be wider than
// 8 and longer than 5 or a part would get a size of zero or less.
void Bed(Model& m, Vector2 size, int look) {
  static constexpr Color kCushions[] = {Color::Hex(0xff9fb0), Color::Hex(0x7fd1c7), Color::Hex(0xffc46b),
                                        Color::Hex(0xa9b8ff)};
  const Color cushion = Pick(kCushions, look);
  // A wooden frame, a soft cushion with a raised rim, a pillow at the head end.
  m.Add(MeshKind::RoundedBox, kWood, {size.x, 3, size.y}, {0, 1.5f, 0});
  m.Add(MeshKind::RoundedBox, Shade(cushion, 0.88f), {size.x - 2, 2.6f, size.y - 2}, {0, 3.6f, 0});
  m.Add(MeshKind::RoundedBox, cushion, {size.x - 5, 1.6f, size.y - 5}, {0, 4.6f, 0.5f});
  m.Add(MeshKind::RoundedBox, kCream, {size.x - 8, 2.6f, 5}, {0, 5.6f, -size.y / 2 + 5});
  // The headboard reaches 1.2 past the footprint at the back and 0.5 at either side; leave room
  // for it when placing a bed against a wall.
  m.Add(MeshKind::RoundedBox, kWoodDark, {size.x + 1, 7, 2}, {0, 3.5f, -size.y / 2 - 0.2f});
  // A paw print on the headboard.
  m.Add(MeshKind::Sphere, cushion, {3, 2.4f, 0.6f}, {0, 4.2f, -size.y / 2 + 0.9f});
}

// `kind` is compared exactly, so any spelling other than "Water" or "Milk" gives the food counter.
// The goods' front panel is on the +x side.
void SupplyCounter(Model& m, Vector3 size, const std::string& kind) {
  const Color goods = kind == "Water"  ? Color::Hex(0x4fb4f0)
                      : kind == "Milk" ? Color::Hex(0xf6f6f0)
                                       : Color::Hex(0xf09a4a);
  // The worktop is 1.6 thick around h - 0.4. It starts where the cabinet ends, at h - 1.2, and its
  // upper face is at h + 0.4, not h; the goods below are stood at that height.
  const float h = size.y;
  // Cabinet with a front panel in the goods' colour, a pale top that overhangs.
  m.Add(MeshKind::RoundedBox, kWood, {size.x, h - 1.2f, size.z}, {0, (h - 1.2f) / 2, 0});
  m.Add(MeshKind::RoundedBox, Shade(goods, 0.92f), {0.6f, h * 0.5f, size.z - 6}, {size.x / 2, h * 0.45f, 0});
  m.Add(MeshKind::RoundedBox, kCream, {size.x + 2, 1.6f, size.z + 2}, {0, h - 0.4f, 0});
  // The goods on display at the back edge of the near end, beside the row of stock, so the
  // counter says what it gives even when empty.
  const Vector3 end{-size.x / 2 + 3.4f, h + 0.4f, -size.z / 2 + 4.5f};
  if (kind == "Water") {
    m.Add(MeshKind::Cylinder, Color::Hex(0x9fd8ff), {5, 8, 5}, end + Vector3{0, 4, 0});
    m.Add(MeshKind::Cylinder, Color::Hex(0x4fb4f0), {5.2f, 3, 5.2f}, end + Vector3{0, 2.5f, 0});
    m.Add(MeshKind::Cylinder, Color::Hex(0x2f7fc0), {2.2f, 1.6f, 2.2f}, end + Vector3{0, 8.8f, 0});
  } else if (kind == "Milk") {
    m.Add(MeshKind::Box, kCream, {4.6f, 8, 4.6f}, end + Vector3{0, 4, 0});
    m.Add(MeshKind::Box, Color::Hex(0x5b9bd5), {4.8f, 2.6f, 4.8f}, end + Vector3{0, 3, 0});
    // A square box turned 45 degrees makes the carton's gable: 3.2 along a side is about 4.5
    // across the corners, close to the carton's width of 4.6. Its lower half is hidden inside the
    // carton.
    m.Add(MeshKind::Box, kCream, {3.2f, 3.2f, 4.6f}, end + Vector3{0, 8, 0}, {0, 0, 45});
  } else {
    m.Add(MeshKind::RoundedBox, Color::Hex(0xf09a4a), {4.4f, 8, 6.5f}, end + Vector3{0, 4, 0});
    m.Add(MeshKind::RoundedBox, Color::Hex(0xfff1dc), {4.6f, 3, 3.6f}, end + Vector3{0, 4.4f, 0});
  }
}

void Tub(Model& m, Vector2 size, float height, bool grooming) {
  const Color body = grooming ? Color::Hex(0xf4c6dc) : Color::Hex(0xa9d8ee);
  // Feet, the tub with a thick rim, the water (or a towel mat for grooming), the tap at the back.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      m.Add(MeshKind::Sphere, kGold, {3, 3, 3}, {x * (size.x / 2 - 3), 1.2f, z * (size.y / 2 - 3)});
  // One unit is left off the bottom so that the feet show, and one off the top; the centre works
  // out at height / 2.
  m.Add(MeshKind::RoundedBox, body, {size.x, height - 2, size.y}, {0, 1 + (height - 2) / 2, 0});
  m.Add(MeshKind::RoundedBox, kCream, {size.x + 1.5f, 1.6f, size.y + 1.5f}, {0, height, 0});
  if (grooming) {
    m.Add(MeshKind::RoundedBox, Color::Hex(0xfff1f6), {size.x - 5, 0.6f, size.y - 5}, {0, height + 0.6f, 0});
    m.Add(MeshKind::Cylinder, Color::Hex(0xff8fb5), {4, 1.2f, 4},
          {size.x / 2 - 5, height + 1.4f, size.y / 2 - 5});
  } else {
    m.Add(MeshKind::Box, Color::Hex(0x6cc6f2), {size.x - 4, 0.6f, size.y - 4}, {0, height - 0.9f, 0});
    // Foam on the water.
    for (int k = 0; k < 4; ++k)
      m.Add(MeshKind::Sphere, Color::White(), {3.4f, 2, 3.4f},
            {-size.x / 4 + static_cast<float>(k % 2) * size.x / 2, height,
             -size.y / 5 + static_cast<float>(k / 2) * size.y / 3});
  }
  // Added after the branch, so the grooming table has the tap too. The pipe stands just behind the
  // back edge, and the spout, laid along z, runs from it to 4.3 inside the tub.
  m.Add(MeshKind::Cylinder, kMetal, {1.8f, 8, 1.8f}, {0, height + 4, -size.y / 2 - 0.5f});
  m.Add(MeshKind::Cylinder, kMetal, {1.6f, 5, 1.6f}, {0, height + 7.6f, -size.y / 2 + 1.8f}, {90, 0, 0});
  m.Add(MeshKind::Sphere, Color::Hex(0xe0473e), {2, 2, 2}, {0, height + 8.8f, -size.y / 2 - 0.5f});
}

// The front panel faces -x, the opposite side to the one on SupplyCounter.
void Till(Model& m, Vector3 size) {
  const float h = size.y;
  m.Add(MeshKind::RoundedBox, Color::Hex(0x8e6fbf), {size.x, h - 1, size.z}, {0, (h - 1) / 2, 0});
  m.Add(MeshKind::RoundedBox, Color::Hex(0xb59ae0), {0.6f, h * 0.5f, size.z - 6},
        {-size.x / 2, h * 0.45f, 0});
  m.Add(MeshKind::RoundedBox, kCream, {size.x + 2, 1.4f, size.z + 2}, {0, h - 0.3f, 0});
  // The register at the far end: a base, a tilted screen, a drawer.
  const Vector3 reg{0, h + 0.4f, size.z / 2 - 6};
  m.Add(MeshKind::RoundedBox, Color::Hex(0x4f5b6b), {8, 3.2f, 7}, reg + Vector3{0, 1.6f, 0});
  // The casing and the blue screen after it must keep the same tilt, or the screen would cut
  // through the casing.
  m.Add(MeshKind::RoundedBox, Color::Hex(0x4f5b6b), {1.4f, 5, 6}, reg + Vector3{2.4f, 5, 0}, {0, 0, -18});
  m.Add(MeshKind::Box, Color::Hex(0x9fe0ff), {0.3f, 3.6f, 4.8f}, reg + Vector3{1.5f, 5.2f, 0}, {0, 0, -18});
  m.Add(MeshKind::Cylinder, kGold, {3.6f, 0.8f, 3.6f}, reg + Vector3{0, 0.4f, -7});
}

// The things on top are spaced by fractions of the length, but their own sizes are fixed. On a
// desk 40 long the sign covers z = 3 to 13 and the pot 15.5 to 18.5; at less than about 33 the
// flower would run into the sign.
void ReceptionDesk(Model& m, Vector3 size) {
  const float h = size.y;
  m.Add(MeshKind::RoundedBox, kCream, {size.x, h - 1, size.z}, {0, (h - 1) / 2, 0});
  m.Add(MeshKind::RoundedBox, kShopColor, {0.8f, h * 0.45f, size.z - 4}, {-size.x / 2, h * 0.42f, 0});
  m.Add(MeshKind::RoundedBox, kWood, {size.x + 2, 1.6f, size.z + 2}, {0, h - 0.2f, 0});
  // A bell, a paw-print sign and a potted flower on top.
  m.Add(MeshKind::Cylinder, kWoodDark, {3.6f, 0.6f, 3.6f}, {0, h + 0.9f, -size.z / 4});
  m.Add(MeshKind::Sphere, kGold, {3, 2.6f, 3}, {0, h + 1.8f, -size.z / 4});
  m.Add(MeshKind::RoundedBox, kShopColor, {1, 7, 10}, {0, h + 4.2f, size.z / 5});
  m.Add(MeshKind::Sphere, kCream, {0.4f, 3, 3}, {-0.6f, h + 4.4f, size.z / 5});
  m.Add(MeshKind::Cylinder, Color::Hex(0xd9764f), {3, 3, 3}, {0, h + 1.9f, size.z / 2 - 3});
  m.Add(MeshKind::Sphere, Color::Hex(0xff8fb5), {3.4f, 3.0f, 3.4f}, {0, h + 4.4f, size.z / 2 - 3});
}

void UpgradeDesk(Model& m, Vector2 size, float standDepth) {
  const float h = 13;
  m.Add(MeshKind::RoundedBox, Color::Hex(0x5fa8d3), {size.x, h - 1, size.y}, {0, (h - 1) / 2, 0});
  m.Add(MeshKind::RoundedBox, Color::Hex(0x8cc8ee), {size.x - 6, h * 0.5f, 0.6f},
        {0, h * 0.45f, -size.y / 2});
  m.Add(MeshKind::RoundedBox, kCream, {size.x + 2, 1.4f, size.y + 2}, {0, h - 0.3f, 0});
  // A laptop, a clipboard and a gold star: where the shop is run from.
  m.Add(MeshKind::RoundedBox, Color::Hex(0x4f5b6b), {10, 0.8f, 7}, {-size.x / 4, h + 0.8f, 0});
  m.Add(MeshKind::RoundedBox, Color::Hex(0x4f5b6b), {10, 7, 0.8f}, {-size.x / 4, h + 4, 3.2f}, {-12, 0, 0});
  m.Add(MeshKind::Box, Color::Hex(0x9fe0ff), {8.6f, 5.6f, 0.3f}, {-size.x / 4, h + 4, 2.7f}, {-12, 0, 0});
  m.Add(MeshKind::Box, kWoodDark, {6, 0.5f, 8}, {size.x / 4, h + 0.5f, 0});
  m.Add(MeshKind::Box, kCream, {5, 0.3f, 6.4f}, {size.x / 4, h + 0.8f, -0.3f});
  m.Add(MeshKind::Cylinder, kGold, {4, 1.2f, 4}, {size.x / 4 + 6, h + 0.8f, 0}, {90, 0, 0});
  // Pad builds its parts around the origin, so the loop below moves them in front of the desk,
  // telling them apart only by a centre lower than 1. The desk's own lowest centre is at 6. A desk
  // part added below 1, or a low part already in the model, would be dragged along. With size.y =
  // 12 and standDepth = 14 the shift is 13, and the pad covers z = -20 to -6, ending at the desk's
  // edge.
  Pad(m, {size.x, standDepth}, Color(1.0f, 0.86f, 0.4f, 0.5f), 0.25f);
  for (ModelPart& p : m.MutableParts())
    if (p.offset.y < 1.0f) p.offset.z -= size.y / 2 + standDepth / 2;
}

void PawPrint(Model& m, float d, Color color) {
  // Above the waiting mat it lies on.
  m.Add(MeshKind::Disc, color, {d * 0.62f, 1, d * 0.52f}, {0, 0.45f, -d * 0.1f});
  for (int k = 0; k < 4; ++k) {
    // Gives -54, -18, 18 and 54 degrees, measured from +z, which is why sine goes to x and cosine
    // to z. For d = 10 the outer toes land at x = 3.2 either side and z = 2.7, the inner ones at
    // 1.2 and 4.0.
    float a = (-54.0f + 36.0f * static_cast<float>(k)) * kDeg2Rad;
    m.Add(MeshKind::Disc, color, {d * 0.22f, 1, d * 0.25f},
          {std::sin(a) * d * 0.4f, 0.45f, std::cos(a) * d * 0.36f + d * 0.06f});
  }
}

void Dustbin(Model& m) {
  m.Add(MeshKind::Cylinder, Color::Hex(0x6fbf73), {10, 13, 10}, {0, 6.5f, 0});
  m.Add(MeshKind::Cylinder, Color::Hex(0x4f9a55), {10.6f, 1.2f, 10.6f}, {0, 2.4f, 0});
  m.Add(MeshKind::Cylinder, Color::Hex(0x4f9a55), {11, 1.6f, 11}, {0, 13.8f, 0});
  m.Add(MeshKind::RoundedBox, Color::Hex(0x4f9a55), {3.6f, 1.2f, 1.4f}, {0, 15.0f, 0});
  // The label and the pedal mark +z as the front. The quarter-square turn stands the label on its
  // corner.
  m.Add(MeshKind::Box, Color::Hex(0xf6f6f0), {4.4f, 4.4f, 0.4f}, {0, 7.5f, 5.0f}, {0, 0, 45});
  m.Add(MeshKind::RoundedBox, kMetalDark, {3, 0.8f, 2.4f}, {0, 0.6f, 5.6f});
}

void Plant(Model& m, Vector3 size, int look) {
  static constexpr Color kPots[] = {Color::Hex(0xd9764f), Color::Hex(0x6fa8dc), Color::Hex(0xf2c45a)};
  const Color pot = Pick(kPots, look);
  const float w = std::min(size.x, size.z);
  // Whichever limit is smaller wins, so a tall narrow plant does not get a tall pot. For 8 by 20
  // by 8 the pot is min(8, 7.2) = 7.2 high, leaving 12.8 for the leaves.
  const float potH = std::min(size.y * 0.4f, w * 0.9f);
  m.Add(MeshKind::Cylinder, pot, {w, potH, w}, {0, potH / 2, 0});
  m.Add(MeshKind::Cylinder, Shade(pot, 0.8f), {w * 1.1f, potH * 0.2f, w * 1.1f}, {0, potH, 0});
  m.Add(MeshKind::Cylinder, Color::Hex(0x6b4a32), {w * 0.9f, 0.4f, w * 0.9f}, {0, potH + 0.2f, 0});
  const float leaves = size.y - potH;
  m.Add(MeshKind::Sphere, Color::Hex(0x6cbf5a), {w * 1.5f, leaves * 0.6f, w * 1.5f},
        {0, potH + leaves * 0.3f, 0});
  m.Add(MeshKind::Sphere, Color::Hex(0x86d46e), {w * 1.1f, leaves * 0.55f, w * 1.1f},
        {w * 0.2f, potH + leaves * 0.62f, -w * 0.1f});
  // The topmost ball ends at 0.78 + 0.2 = 0.98 of the leaf height, so the plant stays within
  // size.y. Sideways the leaves do spread past the pot, up to 1.5 times its width.
  m.Add(MeshKind::Sphere, Color::Hex(0x5aa84c), {w * 0.8f, leaves * 0.4f, w * 0.8f},
        {-w * 0.3f, potH + leaves * 0.78f, w * 0.15f});
}

void Wall(Model& m, Vector3 size, bool low, float lowHeight) {
  // Lowering can only cut a wall down: one already shorter than `lowHeight` keeps its height.
  const float h = low ? std::min(size.y, lowHeight) : size.y;
  const Color face = Color::Hex(0xf2b59a);
  // The skirting, cap and stripe are each slightly thicker than this box, since faces at the same
  // depth would flicker against each other. The cap rises to h + 1.2.
  m.Add(MeshKind::Box, face, {size.x, h, size.z}, {0, h / 2, 0});
  // Skirting at the floor, a pale cap on top: the wall reads as a wall, not a slab.
  m.Add(MeshKind::Box, Color::Hex(0xc9805f), {size.x + 0.6f, 3, size.z + 0.6f}, {0, 1.5f, 0});
  m.Add(MeshKind::Box, kCream, {size.x + 1.2f, 1.6f, size.z + 1.2f}, {0, h + 0.4f, 0});
  if (!low && h > 16)
    m.Add(MeshKind::Box, Color::Hex(0xf7cdb6), {size.x + 0.3f, 1.2f, size.z + 0.3f}, {0, h * 0.55f, 0});
}

void Mat(Model& m, Vector2 size, Color fill, Color edge, float y) {
  // `size` includes the edge. The fill stops 1 short of it all round while the outline is 1.6 wide
  // and higher, so the edge overlaps the fill by 0.6 and covers the join.
  m.Add(MeshKind::Box, fill, {size.x - 2, 0.2f, size.y - 2}, {0, y, 0});
  Outline(m, size, 1.6f, y + 0.15f, edge);
}

void Pad(Model& m, Vector2 size, Color fill, float y) {
  // The dots below are centred 0.8 in from the corners, half of the 1.6 edge that Mat draws;
  // change both together. Being 2.4 wide, they stick out 0.4 past `size`.
  Mat(m, size, fill, Color::White(), y);
  // Corner dots: a purchase pad, not a rug.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      m.Add(MeshKind::Cylinder, kGold, {2.4f, 0.5f, 2.4f},
            {x * (size.x / 2 - 0.8f), y + 0.3f, z * (size.y / 2 - 0.8f)});
}

void RoundPad(Model& m, float d, Color fill, float y) {
  // The disc is a little smaller than `d` so that its rim falls under the white ring; `d` must be
  // more than 1.5.
  m.Add(MeshKind::Disc, fill, {d - 1.5f, 1, d - 1.5f}, {0, y, 0});
  m.Add(MeshKind::Torus, Color::White(), {d, 1.0f, d}, {0, y + 0.2f, 0});
  m.Add(MeshKind::Cylinder, kGold, {d * 0.3f, 0.5f, d * 0.3f}, {0, y + 0.3f, 0});
}

// Built about one unit across with its base at y = 0, far smaller than the furniture. The kinds
// fall back to food just as in SupplyCounter, so a new kind needs a branch in both for goods and
// counter to match.
void Item(Model& m, const std::string& kind) {
  if (kind == "Water" || kind == "Milk") {
    const bool water = kind == "Water";
    const Color body = water ? Color::Hex(0x6cc6f2) : Color::Hex(0xf8f6ee);
    const Color cap = water ? Color::Hex(0x2f7fc0) : Color::Hex(0x5b9bd5);
    m.Add(MeshKind::Cylinder, body, {0.72f, 0.95f, 0.72f}, {0, 0.48f, 0});
    m.Add(MeshKind::Cylinder, water ? Color::Hex(0xffffff) : Color::Hex(0x5b9bd5), {0.76f, 0.3f, 0.76f},
          {0, 0.5f, 0});
    // The neck starts at 0.95 and the body ends just above that, and the cap in turn overlaps the
    // neck, so the bottle shows no gaps.
    m.Add(MeshKind::Cone, body, {0.72f, 0.3f, 0.72f}, {0, 1.1f, 0});
    m.Add(MeshKind::Cylinder, cap, {0.34f, 0.18f, 0.34f}, {0, 1.3f, 0});
  } else {
    // A bag of kibble: orange with a cream label and a folded top.
    m.Add(MeshKind::RoundedBox, Color::Hex(0xf09a4a), {1, 1.0f, 0.75f}, {0, 0.5f, 0});
    m.Add(MeshKind::RoundedBox, Color::Hex(0xfff1dc), {0.7f, 0.45f, 0.8f}, {0, 0.5f, 0});
    m.Add(MeshKind::Sphere, Color::Hex(0xc9733a), {0.3f, 0.24f, 0.1f}, {0, 0.52f, 0.41f});
    m.Add(MeshKind::Box, Color::Hex(0xd9843a), {1.02f, 0.16f, 0.4f}, {0, 1.06f, 0});
  }
}

// All measures are fractions of `height`, and the upper ball ends at 0.82 + 0.18 = 1, so the tree
// is exactly as tall as asked.
void Tree(Model& m, float height, int look) {
  static constexpr Color kLeaves[] = {Color::Hex(0x6cbf5a), Color::Hex(0x86c85c), Color::Hex(0x5aa84c)};
  const Color leaf = Pick(kLeaves, look);
  const float h = height;
  m.Add(MeshKind::Cylinder, Color::Hex(0x9c6440), {h * 0.1f, h * 0.45f, h * 0.1f}, {0, h * 0.22f, 0});
  m.Add(MeshKind::Sphere, leaf, {h * 0.62f, h * 0.5f, h * 0.62f}, {0, h * 0.6f, 0});
  m.Add(MeshKind::Sphere, Shade(leaf, 1.12f), {h * 0.42f, h * 0.36f, h * 0.42f},
        {h * 0.12f, h * 0.82f, -h * 0.06f});
  // Odd looks get a third ball, negative ones included, since -1 % 2 is -1 and still counts as
  // true. With three leaf colours that makes six different trees.
  if (look % 2)
    m.Add(MeshKind::Sphere, Shade(leaf, 0.9f), {h * 0.36f, h * 0.3f, h * 0.36f},
          {-h * 0.2f, h * 0.5f, h * 0.1f});
}

void Note(Model& m, bool gold) {
  const Color base = gold ? kGold : Color::Hex(0x6fcf6a);
  m.Add(MeshKind::Box, base, {3.2f, 0.3f, 1.6f});
  // Slightly thicker than the note, 0.34 against 0.3, so the patch shows on both faces.
  m.Add(MeshKind::Box, gold ? Color::Hex(0xfff0a8) : Color::Hex(0xbff0b0), {1.0f, 0.34f, 1.0f});
}

// The tip is at the origin, so the model can be placed right on the spot it points at. The cone is
// turned upside down: for height 10 it fills y = 0 to 4.5 and the shaft goes on up to 10.
void Pointer(Model& m, float height, Color color) {
  const float head = height * 0.45f;
  m.Add(MeshKind::Cone, color, {height * 0.5f, head, height * 0.5f}, {0, head / 2, 0}, {180, 0, 0});
  m.Add(MeshKind::Box, color, {height * 0.2f, height - head, height * 0.2f},
        {0, head + (height - head) / 2, 0});
  m.Add(MeshKind::Box, Shade(color, 1.25f), {height * 0.1f, (height - head) * 0.8f, height * 0.22f},
        {height * 0.04f, head + (height - head) / 2, 0});
}

// Points along +z, starting `from` away from the origin. With from = 6 and length = 10 the shaft
// covers z = 6 to 11.5 and the head 11.5 to 16.
void GroundArrow(Model& m, float from, float length, Color color) {
  const float head = length * 0.45f, shaft = length - head;
  m.Add(MeshKind::Box, color, {length * 0.22f, 0.6f, shaft}, {0, 0.6f, from + shaft / 2});
  // A cone laid down: its tip turned from up to +z.
  m.Add(MeshKind::Cone, color, {length * 0.55f, head, 0.8f}, {0, 0.6f, from + shaft + head / 2}, {90, 0, 0});
}

void HoverBoard(Model& m) {
  // The underside is at 0.4 and the glow ends at 0.35, which keeps a thin gap between board and
  // light.
  m.Add(MeshKind::RoundedBox, Color::Hex(0x3fa9f5), {12, 1.6f, 21}, {0, 1.2f, 0});
  m.Add(MeshKind::Box, Color::Hex(0xffd54a), {12.4f, 0.6f, 2.4f}, {0, 2.0f, 6});
  m.Add(MeshKind::Box, Color::Hex(0xffd54a), {12.4f, 0.6f, 2.4f}, {0, 2.0f, -6});
  // The glow under it: what makes it hover rather than roll.
  m.Add(MeshKind::Cylinder, Color(0.55f, 0.9f, 1.0f, 0.55f), {14, 0.3f, 14}, {0, 0.2f, 0});
}

void UnpaidBubble(Model& m) {
  // The note, its patch and the red bar are stacked on the -z side, each further out than the last
  // so that none hides the next. Seen from +z the bubble is blank.
  m.Add(MeshKind::Sphere, Color::White(), {12, 10, 2}, {0, 0, 0});
  m.Add(MeshKind::Cone, Color::White(), {3.6f, 3.6f, 1.4f}, {-2, -5.6f, 0}, {0, 0, 180});
  // A green note crossed out in red.
  m.Add(MeshKind::Box, Color::Hex(0x6fcf6a), {7, 4, 0.6f}, {0, 0, -1.2f});
  m.Add(MeshKind::Box, Color::Hex(0xbff0b0), {2, 2, 0.7f}, {0, 0, -1.3f});
  m.Add(MeshKind::Box, Color::Hex(0xe53935), {9, 1.1f, 0.8f}, {0, 0, -1.6f}, {0, 0, 35});
  m.faceCamera = true;
}

// Has no default case, so a kind not listed leaves the burst's settings as they were. An end
// colour with alpha 0 fades the particles right out; Confetti ends at 0.2 and stays faintly
// visible until its lifetime is over.
void Style(ParticleBurst& p, Burst kind) {
  switch (kind) {
    case Burst::Sparkle:
      p.count = 18, p.minSpeed = 25, p.maxSpeed = 45, p.spread = 40, p.lifetime = 0.8f, p.size = 5.0f;
      p.gravity = 60, p.color = kGold, p.endColor = Color(1, 0.75f, 0.3f, 0), p.offset = {0, 2, 0};
      break;
    case Burst::Confetti:
      p.count = 40, p.minSpeed = 35, p.maxSpeed = 70, p.spread = 55, p.lifetime = 1.4f, p.size = 5.5f;
      p.gravity = 70, p.color = Color::Hex(0xff6fa8), p.endColor = Color(0.4f, 0.8f, 1.0f, 0.2f);
      p.offset = {0, 6, 0};
      break;
    case Burst::Bark:
      p.count = 6, p.minSpeed = 10, p.maxSpeed = 18, p.spread = 35, p.lifetime = 1.0f, p.size = 6.5f;
      p.gravity = 0, p.color = Color::Hex(0xffd84a), p.endColor = Color(1, 0.6f, 0.2f, 0),
      p.offset = {0, 2, 3};
      break;
    case Burst::Bubbles:
      p.count = 14, p.minSpeed = 4, p.maxSpeed = 9, p.spread = 30, p.lifetime = 2.2f, p.size = 5.5f;
      p.gravity = -3, p.color = Color(0.65f, 0.88f, 1.0f, 0.9f), p.endColor = Color(0.85f, 0.95f, 1, 0);
      p.offset = {0, 1, 0};
      break;
    case Burst::Speed:
      // Long enough to be seen once the upgrade panel that bought it has closed.
      p.count = 28, p.minSpeed = 14, p.maxSpeed = 22, p.spread = 85, p.lifetime = 1.6f, p.size = 6.0f;
      p.gravity = -6, p.color = Color::Hex(0x2f9bff), p.endColor = Color(0.2f, 0.6f, 1, 0),
      p.offset = {0, 3, 0};
      break;
  }
}

// Cancels an object's scale, so that parts given in world units keep their size when drawn under
// it. Call it once, after the last part is added: later parts are not corrected, and a second call
// divides again. No component of `scale` may be zero.
void Unscale(Model& m, Vector3 scale) {
  auto axis = [&](Vector3 v) {
    // Only the line an axis lies along matters, not its direction, so a part turned by 180 degrees
    // is treated like an unturned one.
    Vector3 a{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    // Takes the scale of the object axis nearest to `v`; on a tie x goes before y, and y before z.
    // This is exact for quarter turns and an approximation for tilted parts when the scale is
    // uneven.
    return a.x >= a.y && a.x >= a.z ? scale.x : (a.y >= a.z ? scale.y : scale.z);
  };
  for (ModelPart& p : m.MutableParts()) {
    p.offset = {p.offset.x / scale.x, p.offset.y / scale.y, p.offset.z / scale.z};
    // A part's own axes may lie along other axes of the object after its quarter turns.
    Quaternion q = Quaternion::Euler(p.euler);
    // For a spout turned 90 degrees about x under scale (2, 1, 4), the part's up lies along z, so
    // its length of 5 is divided by 4, not 1, and becomes 1.25; its depth is divided by the y
    // scale instead.
    p.size = {p.size.x / axis(q * Vector3::Right()), p.size.y / axis(q * Vector3::Up()),
              p.size.z / axis(q * Vector3::Forward())};
  }
}

}  // namespace Looks
