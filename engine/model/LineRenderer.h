// A flat ribbon through a list of points, turned toward the camera (a guide line to follow).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/model/RenderRegistry.h"

class LineRenderer : public RenderComponent {
 public:
  LineRenderer() : RenderComponent(Kind::Line) {}

  /// World points when `useWorldSpace`, else points in the object's local space.
  std::vector<Vector3> points;
  bool useWorldSpace = true;
  float width = 0.25f;
  Color color = Color::Hex(0xffd54a);
  Color endColor = Color::Hex(0xffd54a);

  void SetPositions(std::vector<Vector3> p) { points = std::move(p); }
  int positionCount() const { return static_cast<int>(points.size()); }
};
