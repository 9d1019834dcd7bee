// A 4x4 float matrix for the renderer's world, view and projection transforms. Column-major, as
// OpenGL takes it, but nothing here touches GL so the draw list can be built and tested headless.
#pragma once

#include "engine/core/Math.h"

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  static Matrix4 Identity() { return {}; }
  static Matrix4 Translation(Vector3 t);
  static Matrix4 Scaling(Vector3 s);
  static Matrix4 Rotation(Quaternion q);
  /// Translation * Rotation * Scale: the placement of a scaled, turned, moved object.
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  /// OpenGL-style projection (clip z in [-w, w]); `fovYDeg` is the vertical field of view.
  static Matrix4 Perspective(float fovYDeg, float aspect, float nearClip, float farClip);
  /// World to view space for a camera placed at `eye` turned by `rotation` (forward +z in the world,
  /// looking down -z in view space, as GL expects).
  static Matrix4 View(Vector3 eye, Quaternion rotation);

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;
  /// Homogeneous transform without the divide: x, y, z, w out.
  void Transform4(const float in[4], float out[4]) const;
  Vector3 Column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
};
