/*
 * Places carried items and pets in a column under one root, in local heights. HopOnItem animates a
 * new item to the top, the Relay functions rebuild all heights from the bottom up, and Sway shifts
 * the column sideways. Standing pieces treat their local y scale as half their height, while lying
 * ones, anything but food, use a fixed spacing. The functions keep no state; the caller owns the
 * column.
 */
#include "game/player/CarryStackLayout.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/model/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/objects/Object_Disable.h"

namespace CarryStackLayout {

namespace {
constexpr Vector3 kLyingTilt{90, 0, 0};
}  // namespace

bool IsLying(const GameObject& item) {
  const auto* d = item.GetComponent<Object_Disable>();
  return d && d->food_Type != FoodType::Food;
}

void HideTrail(GameObject& item) {
  if (auto* trail = item.GetComponent<TrailRenderer>()) trail->SetEnabled(false);
}

// `column` must hold only the items already stacked: its last entry is the one below, so the new
// item has to be added afterwards.
void HopOnItem(GameObject& item, Transform& root, const std::vector<GameObject*>& column) {
  Transform& t = item.transform();
  t.SetParent(&root, true);
  // Read after the parent change, so it is the scale under `root`, the same space as the column's
  // heights.
  const float own = t.LocalScale().y;
  const bool lying = IsLying(item);
  GameObject* hopping = &item;
  if (!column.empty()) {
    const float top = column.back()->transform().LocalPosition().y;
    if (!lying) {
      // Twice the own scale is one full step: with scale 5 the first item rests at 5 and the next
      // at 15.
      Tween::LocalMove(t, {0, top + 2 * own, 0}, kTakeSeconds).SetEase(Ease::Linear);
      HideTrail(item);
    } else {
      // On a filled column the tilt waits for the landing; the first lying item below is tilted
      // before its hop.
      Tween::LocalMove(t, {0, top + kLyingSpacing, 0}, kTakeSeconds)
          .SetEase(Ease::Linear)
          .OnComplete([hopping] {
            HideTrail(*hopping);
            hopping->transform().SetLocalEulerAngles(kLyingTilt);
          });
    }
  } else if (!lying) {
    Tween::LocalMove(t, {0, own, 0}, kTakeSeconds).SetEase(Ease::Linear).OnComplete([hopping] {
      hopping->transform().SetRotation(Quaternion::Identity());
      HideTrail(*hopping);
    });
  } else {
    t.SetLocalEulerAngles(kLyingTilt);
    Tween::LocalMove(t, {0, own, 0}, kTakeSeconds).SetEase(Ease::Linear).OnComplete([hopping] {
      HideTrail(*hopping);
    });
  }
  // Set as the hop starts, not when it lands, so counters already skip the item while it is in the
  // air.
  if (auto* d = item.GetComponent<Object_Disable>()) d->Is_playerItem = true;
}

// Pets start at 0 instead of their own scale. Above a pet at height 10, one of scale 3 goes to 16,
// the same step RelayPets uses.
float NextPetHeight(const std::vector<GameObject*>& column, const GameObject& pet) {
  if (column.empty()) return 0;
  return column.back()->transform().LocalPosition().y + 2 * pet.transform().LocalScale().y;
}

// Each height builds on the one below, so a gap left by a removed item closes. Standing items of
// scale 5 end at 5, 15 and 25; a lying one between them adds kLyingSpacing instead.
void RelayItems(const std::vector<GameObject*>& column, Tilt tilt) {
  float previous = 0;
  for (std::size_t i = 0; i < column.size(); ++i) {
    Transform& t = column[i]->transform();
    float height = 0;
    if (IsLying(*column[i])) {
      if (tilt == Tilt::World)
        t.SetEulerAngles(kLyingTilt);
      else
        t.SetLocalEulerAngles(kLyingTilt);
      height = i == 0 ? kFirstLyingHeight : previous + kLyingSpacing;
    } else {
      const float own = t.LocalScale().y;
      height = i == 0 ? own : previous + 2 * own;
    }
    t.SetLocalPosition({0, height, 0});
    previous = height;
  }
}

void RelayPets(const std::vector<GameObject*>& column) {
  float previous = 0;
  for (std::size_t i = 0; i < column.size(); ++i) {
    Transform& t = column[i]->transform();
    const float height = i == 0 ? 0 : previous + 2 * t.LocalScale().y;
    t.SetLocalPosition({0, height, 0});
    previous = height;
  }
}

// Height sets the phase, so the column bends as a wave rather than shifting as a block. At time 0
// with frequency 0.05, height 5 gives the sine of a quarter turn, the full amplitude, and height
// 10 gives about 0.
float SwayWave::OffsetAt(float height, float time) const {
  const float x =
      amplitude * std::sin(height * frequency * 2 * std::numbers::pi_v<float> + time * movementSpeed);
  return Is_Left ? -x : x;
}

void Sway(const std::vector<GameObject*>& column, const SwayWave& wave, bool moving, float time) {
  for (GameObject* item : column) {
    Transform& tr = item->transform();
    Vector3 p = tr.LocalPosition();
    // Only x changes: y feeds the wave and must stay the stacked height. A standing carrier's
    // column snaps back to x 0.
    p.x = moving ? wave.OffsetAt(p.y, time) : 0;
    tr.SetLocalPosition(p);
  }
}

}  // namespace CarryStackLayout
