// Builds the shop into a scene from its layout: floors, walls and obstacles (solid colliders and
// navigation boxes from the same data, so the player's controller and the agents agree on where
// one can walk), the player, the supply counters with their assistants and upgrade stations, the
// dustbin, the gift cash, the game manager with its pools, the save store, the HUD and the camera,
// the customers (spawner, reception, beds in their areas), the door to the second map, and the
// missions, tutorial and loading screen pointed at those stations. Everything is made inside one
// build batch, so every component's Awake sees its siblings.
#pragma once

#include "scene/ShopLayout.h"

class Scene;
class Shop;

namespace ShopBuilder {

/// Object layers the builder uses (the player's ground test looks at kFloorLayer only).
inline constexpr int kFloorLayer = 8;
inline constexpr int kWallLayer = 9;

/// What to build beside the shop itself.
struct Options {
  /// The first map's four hire-slot assistants and their dispatcher (AiStaff). The game asks for
  /// them; a test that staffs the shop with its own AiStaff leaves them out, since two sets would
  /// share the slots' keys.
  bool assistants = false;
};

/// Builds the shop from assets/shop.json (this start's reading); throws ShopDataError when it is broken.
Shop& Build(Scene& scene, const Options& options = {});
Shop& Build(Scene& scene, const ShopLayout& layout, const Options& options = {});

}  // namespace ShopBuilder
