// A world-aligned box given by centre and half size, as colliders report their extent.
#pragma once

#include "engine/core/Math.h"

struct Bounds {
  Vector3 center{};
  Vector3 extents{};  // half the size on each axis

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};
