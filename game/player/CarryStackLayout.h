// Where carried things sit: the item and pet columns of a carry stack, for the player and the
// assistants alike, and the item column's sway while its carrier walks. It owns no list; each
// carrier keeps its own columns (bottom first) and its own slot bookkeeping, sounds and hand-over
// rules, and asks this for the heights, hops and tilts.
//
// Design note on the heights: an item hops onto the top of its column in kTakeSeconds, measured
// from the current top item's height at the moment it is taken; a re-lay after a delivery recomputes
// every height from the bottom. The two differ on purpose for the first lying item (its own height
// scale on taking, kFirstLyingHeight on a re-lay), as the game always did.
#pragma once

#include <vector>

class GameObject;
class Transform;

namespace CarryStackLayout {

/// Seconds of an item's or pet's hop onto the top of its column.
inline constexpr float kTakeSeconds = 0.15f;
/// Spacing of lying (milk, water) items, and the bottom lying item's height after a re-lay.
inline constexpr float kLyingSpacing = 2.5f;
inline constexpr float kFirstLyingHeight = 3.5f;

/// Milk and water lie on their side; food (and anything that is not a supply item) stands upright.
bool IsLying(const GameObject& item);

/// Switches the item's flight trail off (it may have none).
void HideTrail(GameObject& item);

/// Parents `item` to `root` (keeping its world place), hops it onto the top of `column` (the
/// column before the item joins it) and marks it carried. Lying items end up tilted 90 degrees
/// about x; the trail goes off once it has landed (at once for upright items on a column).
void HopOnItem(GameObject& item, Transform& root, const std::vector<GameObject*>& column);

/// Local height a pet taken onto `column` lands at: the floor of the root for the first pet,
/// else two of its own height scales above the current top pet.
float NextPetHeight(const std::vector<GameObject*>& column, const GameObject& pet);

/// How a re-lay tilts lying items: the player's lie flat in the world (its dish turns with it),
/// an assistant's relative to its dish.
enum class Tilt { World, Local };

/// Lays the item column out again from the bottom, centred (x and z 0).
void RelayItems(const std::vector<GameObject*>& column, Tilt tilt);
/// The same for a pet column.
void RelayPets(const std::vector<GameObject*>& column);

/// The item column's sideways wave: x = amplitude * sin(y * frequency * 2 pi + time *
/// movementSpeed) at local height y, mirrored when Is_Left.
struct SwayWave {
  float amplitude = 1;
  /// Cycles per unit of height.
  float frequency = 1;
  /// Radians per second.
  float movementSpeed = 1;
  bool Is_Left = false;
  float OffsetAt(float height, float time) const;
};

/// While `moving`, sets each item's local x from `wave` at game time `time`; otherwise centres it.
void Sway(const std::vector<GameObject*>& column, const SwayWave& wave, bool moving, float time);

}  // namespace CarryStackLayout
