// Puts the hired assistants of one map into a scene: the dispatcher (once per scene) and the four
// hire-slot workers, built hidden, as a slot is before it is hired. The hire panel shows a slot's
// object when its flag is set (Is_AssistenHire.. / Is_AssistenHire_Medical..); showing it is all it
// takes: the worker walks in (first time) or registers (later starts) and goes to work on its own.
// Scene builders call this instead of wiring every field of AI_Player by hand.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/objects/ItemGetType.h"

class AiPlayerHandle;
class GameData;
class GameObject;
class Scene;

/// Where one map's assistants work, in world units on the floor.
struct AiStaffPoints {
  /// 1 or 2.
  int map = 1;
  /// In the reception zone, where a pet carrier waits to be handed pets (one is drawn per trip).
  std::vector<Vector3> takePoints;
  /// In each supply counter's pick-up trigger, by item id (0 food, 1 water, 2 milk); a counter
  /// that does not exist on the map is left empty.
  std::array<std::optional<Vector3>, 3> tablePoints;
  /// The posts of slots 1 to 4 (where each waits without work); a missing one is the first post.
  std::vector<Vector3> posts;
  /// Where hidden workers stand until they are shown; the first post when unset.
  std::optional<Vector3> entrance;
  /// Pets the pet carrier fetches per trip (its scene DogCapacity); the shop's layout sets it.
  int petsPerTrip = 3;
};

namespace AiStaff {

/// What each hire slot does: 1 carries pets, 2 food, 3 water, 4 milk.
inline constexpr std::array<ItemGetType, 4> kSlotKinds = {ItemGetType::Dog, ItemGetType::Food,
                                                          ItemGetType::Water, ItemGetType::Milk};
/// The scene's dispatcher, made on first call (an object "AiPlayerHandle").
AiPlayerHandle& Dispatcher(Scene& scene);

/// Gives the dispatcher `points`' pick-up and counter points for their map and builds that map's
/// four workers, hidden. Their key ids are 1..4 on map 1 and 5..8 on map 2 ("Ai_Player" + id).
/// Returns the objects in slot order (what the hire panel's Assisten1_Player.. point at).
std::array<GameObject*, 4> Build(Scene& scene, GameData* data, const AiStaffPoints& points);

}  // namespace AiStaff
