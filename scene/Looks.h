// The looks of the shop: people, pets and stations composed from low-poly parts, as data on each
// object's Model, in world units (the player's collider is 24 tall; a person here is about 26). The builder
// decides where things stand and what they do; these only add parts, so a look can change without touching a
// rule of the game.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/model/Model.h"
#include "game/customers/CustomerTypes.h"

class ParticleBurst;

namespace Looks {

/// The shop's own colour: the player's apron and cap, the reception front, the price pads.
inline constexpr Color kShopColor = Color::Hex(0xff7b4f);
/// What the hired help wears, so they never pass for the player.
inline constexpr Color kStaffUniform = Color::Hex(0x3fb58a);
inline constexpr Color kCashierUniform = Color::Hex(0x8e6fbf);

/// The shopkeeper the player steers: cap and apron in the shop colour, facing +z.
void Player(Model& m);
/// A pet's owner; `look` picks clothes, skin and hair (any integer, wraps); VIPs dress in black
/// and gold.
void Owner(Model& m, int look, bool vip);
/// A hired assistant (counter helper, cashier, carrier) in `uniform`.
void Staff(Model& m, Color uniform);
/// A dog or a cat, facing +z, about 12 long; `coat` picks the colours (wraps); VIPs wear a crown.
void Pet(Model& m, Pet_Type kind, int coat, bool vip);

/// A pet bed `size` (x, z) across, headboard at -z; `look` picks the cushion colour.
void Bed(Model& m, Vector2 size, int look);
/// A supply counter `size` (x by height by z) standing on its origin, with the goods of `kind`
/// ("Food", "Water", "Milk") shown on its end so an empty counter still says what it gives.
void SupplyCounter(Model& m, Vector3 size, const std::string& kind);
/// A bath (or, with `grooming`, a grooming) tub `size` (x, z) across and `height` tall.
void Tub(Model& m, Vector2 size, float height, bool grooming);
/// The checkout till: a counter `size` (x by height by z) with a register and a card reader.
void Till(Model& m, Vector3 size);
/// The reception desk with its bell, `size` (x by height by z).
void ReceptionDesk(Model& m, Vector3 size);
/// The upgrade-and-hire desk `size` (x, z) across, with the pad a player stands on in front of it
/// (toward -z) `standDepth` deep.
void UpgradeDesk(Model& m, Vector2 size, float standDepth);
/// A waiting spot at the reception: a paw print `diameter` across.
void PawPrint(Model& m, float diameter, Color color);
/// A pedal bin about 10 across and 15 tall.
void Dustbin(Model& m);
/// A potted plant whose pot fills `size` (x by height by z) of floor.
void Plant(Model& m, Vector3 size, int look);
/// A wall piece `size` (x by height by z) with skirting and a cap; `low` draws it cut down to
/// `lowHeight` so the camera sees over a wall between it and the shop.
void Wall(Model& m, Vector3 size, bool low, float lowHeight);
/// A purchase pad on the floor: a see-through fill inside a bright outline, `size` (x, z).
void Pad(Model& m, Vector2 size, Color fill, float y = 0.3f);
/// A floor mat: a fill inside an outline of `edge` (queues, waiting areas).
void Mat(Model& m, Vector2 size, Color fill, Color edge, float y = 0.2f);
/// A round pad (upgrade stations), `diameter` across.
void RoundPad(Model& m, float diameter, Color fill, float y = 0.2f);
/// A supply item of `kind` ("Food", "Water", "Milk") about 1 across and 1.3 tall, standing on its
/// origin: a bag of kibble, a water bottle, a milk bottle.
void Item(Model& m, const std::string& kind);
/// A round tree for the grass outside, about `height` tall.
void Tree(Model& m, float height, int look);
/// A money note lying flat, about 3 by 1.6.
void Note(Model& m, bool gold);

/// An arrow `height` tall pointing down, its tip on the origin (hints and tutorial pointers).
void Pointer(Model& m, float height, Color color);
/// A flat arrow on the floor pointing along +z, its tail `from` units out and `length` long.
void GroundArrow(Model& m, float from, float length, Color color);
/// The hover board the speed offer puts under the player's feet, about 20 long.
void HoverBoard(Model& m);
/// What an owner turned away at a full till shows over its head: a bubble with an unpaid bill,
/// about 12 across, facing the camera.
void UnpaidBubble(Model& m);

/// The particle looks of the shop, in world units (a burst's own defaults are far too small for
/// a shop where a person is 26 tall).
enum class Burst {
  Sparkle,   // a purchase or a level: gold specks thrown up
  Confetti,  // a table popping up: a wide shower of bright bits
  Bark,      // a pet asking: a few white puffs off its head
  Bubbles,   // a pet drinking: pale blue bubbles rising slowly
  Speed,     // the player's speed going up: a quick ring of streaks at the feet
};
void Style(ParticleBurst& p, Burst kind);

/// Divides every part's offset and size by `scale`, for parts laid out in world units under an
/// object that is itself scaled (a table at its reveal scale). Parts turned by quarter turns only.
void Unscale(Model& m, Vector3 scale);

}  // namespace Looks
