// Keeps its object (usually the one with the Camera) at a fixed offset from a target and looking
// at it, easing toward the target so the view glides instead of jerking with every step. Given the
// floors the target walks on, it stops at their edges instead of showing what lies beyond them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FollowCamera : public Component {
 public:
  /// A floor rectangle on the ground plane: x from min.x to max.x, z from min.y to max.y.
  struct Area {
    Vector2 min, max;
  };

  Transform* target = nullptr;
  /// World offset from the target to the camera; its direction sets the tilt of the view.
  Vector3 offset{0, 13, -9};
  /// Point looked at, relative to the target.
  Vector3 lookOffset{0, 0.5f, 0};
  /// Seconds to close most (about 63 %) of the gap; 0 snaps.
  float smoothTime = 0.15f;
  /// The floors the view keeps to, one per map; empty follows the target anywhere.
  std::vector<Area> bounds;
  /// How far off the middle of the screen the target may be pushed where a floor is too small for
  /// the view to stay inside it, as a fraction of the way to the bottom, top and side edges (the
  /// bottom one is small where an on-screen joystick sits).
  float keepBelow = 0.75f;
  float keepAbove = 0.75f;
  float keepAside = 0.75f;

  void Start() override { Snap(); }
  void LateUpdate() override;
  /// Jumps straight to the resting place (after a teleport or a map change).
  void Snap();
  /// The point the camera rests over for a target at `p`: `p` itself, or held back from the edges
  /// of the floor `p` is on (the nearest one when it is on none, e.g. in a doorway or the street).
  Vector3 Followed(Vector3 p) const;

 private:
  struct Extents {
    float left = 0, right = 0, nearSide = 0, farSide = 0;
  };
  /// Ground distances from the followed point to the points `s` of the way from the middle of the
  /// screen to its bottom and top edges, and to its left and right edges on the screen row `row`
  /// (-1 bottom, 0 middle, 1 top).
  Extents ViewExtents(float s, float row = 0) const;
  /// The five extents Followed() holds the view by. They change only with the lens, the window's
  /// shape or the settings above, so they are worked out again only then.
  struct Views {
    Extents view, below, above, seen, aside;
  };
  const Views& HeldViews() const;
  struct ViewInputs {
    float fov, aspect, keepBelow, keepAbove, keepAside;
    Vector3 offset, lookOffset;
  };
  ViewInputs Inputs() const;
  mutable ViewInputs m_viewInputs{};
  mutable Views m_views{};
  mutable bool m_viewsKnown = false;
};
