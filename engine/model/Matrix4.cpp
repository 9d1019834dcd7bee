/*
 * Builds and combines the 4x4 transforms that place objects and project them for the camera.
 * Vectors multiply on the right, so in a product the rightmost matrix acts first. The builders
 * start from the identity and overwrite only the cells they need.
 */
#include "engine/model/Matrix4.h"

#include <cmath>

Matrix4 Matrix4::Translation(Vector3 t) {
  Matrix4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4 Matrix4::Scaling(Vector3 s) {
  Matrix4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Needs a unit quaternion, because the terms are not divided by its length.
Matrix4 Matrix4::Rotation(Quaternion q) {
  Matrix4 r;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  r.At(0, 0) = 1 - 2 * (y * y + z * z);
  r.At(0, 1) = 2 * (x * y - z * w);
  r.At(0, 2) = 2 * (x * z + y * w);
  r.At(1, 0) = 2 * (x * y + z * w);
  r.At(1, 1) = 1 - 2 * (x * x + z * z);
  r.At(1, 2) = 2 * (y * z - x * w);
  r.At(2, 0) = 2 * (x * z - y * w);
  r.At(2, 1) = 2 * (y * z + x * w);
  r.At(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

// Scaling the columns of the rotation equals multiplying by a scale matrix on the right, without
// two full matrix products.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r = Rotation(q);
  for (int row = 0; row < 3; ++row) {
    r.At(row, 0) *= s.x;
    r.At(row, 1) *= s.y;
    r.At(row, 2) *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

// With near 1 and far 3 the depth row is (-2, -3). A point at view z -1 gets clip z -1 and w 1, so
// depth -1; one at z -3 gets 3 and 3, so depth 1.
Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float nearClip, float farClip) {
  Matrix4 r;
  float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  r.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
  r.At(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
  r.At(3, 2) = -1;
  r.At(3, 3) = 0;
  return r;
}

Matrix4 Matrix4::View(Vector3 eye, Quaternion rotation) {
  // Inverse of the camera's rotation (its transpose), then flip z so forward becomes -z.
  Matrix4 rt = Rotation(rotation.Inverse());
  for (int c = 0; c < 4; ++c) rt.At(2, c) = -rt.At(2, c);
  // The translation stands on the right so the eye moves to the origin before the world is turned.
  return rt * Translation(-eye);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  float in[4] = {p.x, p.y, p.z, 1}, out[4];
  Transform4(in, out);
  // Divides only for a projective result; a w near zero has no finite point, so the undivided x,
  // y, z are returned.
  if (std::fabs(out[3]) > 1e-9f && out[3] != 1.0f) return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
  return {out[0], out[1], out[2]};
}

void Matrix4::Transform4(const float in[4], float out[4]) const {
  for (int row = 0; row < 4; ++row)
    out[row] = At(row, 0) * in[0] + At(row, 1) * in[1] + At(row, 2) * in[2] + At(row, 3) * in[3];
}
