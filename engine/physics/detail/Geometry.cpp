#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>

namespace physics {
namespace {

Vector3 Min3(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Max3(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
float Get(Vector3 v, int i) {
  return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

/// Any unit vector perpendicular to `v` (or up, for a zero `v`).
Vector3 Perpendicular(Vector3 v) {
  Vector3 p = Vector3::Cross(v, std::fabs(v.y) < 0.9f ? Vector3::Up() : Vector3::Right());
  float m = p.Magnitude();
  return m > 1e-9f ? p / m : Vector3::Up();
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Separating axes: the 3 + 3 face normals and the 9 edge-edge cross products. The loops are
  // unrolled so every index is a constant and the matrices stay in registers: an owner standing on
  // a floor passes all fifteen tests every step, and indexed reads were most of its cost.
  float r[3][3], absR[3][3];
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  Vector3 d = b.center - a.center;
  float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
  float ha[3] = {a.half.x, a.half.y, a.half.z};
  float hb[3] = {b.half.x, b.half.y, b.half.z};
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
#pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + hb[j]) return false;
  }
  // Edge axes: index i's cyclic successors are (i + 1) % 3 and (i + 2) % 3, constants once unrolled.
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    const int i1 = i == 2 ? 0 : i + 1, i2 = i == 0 ? 2 : i - 1;
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      const int j1 = j == 2 ? 0 : j + 1, j2 = j == 0 ? 2 : j - 1;
      float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float tt = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tt) > ra + rb) return false;
    }
  }
  return true;
}

/// Push that frees a segment (with radius) lying in or on a box: the cheapest box face to leave by.
Separation SegmentInBox(Vector3 p0, Vector3 p1, float radius, const WorldShape& box) {
  Separation best{};
  float bestDepth = 1e30f;
  float h[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i) {
    float a = Vector3::Dot(p0 - box.center, box.axis[i]);
    float b = Vector3::Dot(p1 - box.center, box.axis[i]);
    float lo = std::min(a, b), hi = std::max(a, b);
    float plus = h[i] + radius - lo;
    float minus = hi + h[i] + radius;
    if (plus < bestDepth) {
      bestDepth = plus;
      best.normal = box.axis[i];
    }
    if (minus < bestDepth) {
      bestDepth = minus;
      best.normal = -box.axis[i];
    }
  }
  best.distance = -bestDepth;
  return best;
}

}  // namespace

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float r) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.radius = r;
  Vector3 rr{r, r, r};
  s.min = Min3(a, b) - rr;
  s.max = Max3(a, b) + rr;
  s.center = (a + b) * 0.5f;
  return s;
}

WorldShape WorldShape::Box(Vector3 c, Quaternion rot, Vector3 halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = c;
  // Columns of the rotation matrix of a unit quaternion.
  float x = rot.x, y = rot.y, z = rot.z, w = rot.w;
  s.axis[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
  s.axis[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
  s.axis[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
  s.half = halfExtents;
  Vector3 e{};
  for (int i = 0; i < 3; ++i) {
    float hi = Get(halfExtents, i);
    e += Vector3{std::fabs(s.axis[i].x), std::fabs(s.axis[i].y), std::fabs(s.axis[i].z)} * hi;
  }
  s.min = c - e;
  s.max = c + e;
  return s;
}

bool AabbOverlap(const WorldShape& a, const WorldShape& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

float SegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& a, Vector3& b) {
  Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float aa = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  constexpr float kEps = 1e-12f;
  if (aa <= kEps && e <= kEps) {
    a = p0;
    b = q0;
    return (a - b).SqrMagnitude();
  }
  if (aa <= kEps) {
    t = math::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kEps) {
      s = math::Clamp01(-c / aa);
    } else {
      float bb = Vector3::Dot(d1, d2);
      float denom = aa * e - bb * bb;
      s = denom > kEps ? math::Clamp01((bb * f - c * e) / denom) : 0.0f;
      t = (bb * s + f) / e;
      if (t < 0) {
        t = 0;
        s = math::Clamp01(-c / aa);
      } else if (t > 1) {
        t = 1;
        s = math::Clamp01((bb - c) / aa);
      }
    }
  }
  a = p0 + d1 * s;
  b = q0 + d2 * t;
  return (a - b).SqrMagnitude();
}

float SegmentBox(Vector3 p0, Vector3 p1, const WorldShape& box, Vector3& onSegment, Vector3& onBox) {
  float h[3] = {box.half.x, box.half.y, box.half.z};
  float a[3], d[3];
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    a[i] = Vector3::Dot(p0 - box.center, box.axis[i]);
    d[i] = Vector3::Dot(p1 - p0, box.axis[i]);
  }
  // The loops over the three axes are unrolled (same operations, same order): a body's step and
  // every sweep of the player come here, and indexed reads of the small arrays were half the cost.
  auto sqDistAt = [&](float s) {
    float sum = 0;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      float x = a[i] + s * d[i];
      float c = math::Clamp(x, -h[i], h[i]);
      sum += (x - c) * (x - c);
    }
    return sum;
  };
  float bestS = 0, best = sqDistAt(0);
  // A segment starting in the box (a body standing in a zone) meets it there: no search.
  // Otherwise: breakpoints where the segment crosses a slab plane; between two of them the
  // squared distance is one quadratic, minimised in closed form.
  float cuts[8];
  int n = 0;
  if (best > 0) {
    cuts[n++] = 0;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < 1e-12f) continue;
      for (float bound : {-h[i], h[i]}) {
        float s = (bound - a[i]) / d[i];
        if (s > 0 && s < 1) cuts[n++] = s;
      }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i)  // at most eight values
      for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  }
  for (int k = 0; k + 1 < n && best > 0; ++k) {
    float s0 = cuts[k], s1 = cuts[k + 1];
    float mid = 0.5f * (s0 + s1);
    float num = 0, den = 0;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      float x = a[i] + mid * d[i];
      if (x < -h[i]) {
        num += d[i] * (-h[i] - a[i]);
        den += d[i] * d[i];
      } else if (x > h[i]) {
        num += d[i] * (h[i] - a[i]);
        den += d[i] * d[i];
      }
    }
    float s = den > 1e-20f ? math::Clamp(num / den, s0, s1) : mid;
    for (float cand : {s, s1}) {
      float v = sqDistAt(cand);
      if (v < best) {
        best = v;
        bestS = cand;
      }
    }
  }
  onSegment = p0 + (p1 - p0) * bestS;
  onBox = box.center;
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i) {
    float x = a[i] + bestS * d[i];
    onBox += box.axis[i] * math::Clamp(x, -h[i], h[i]);
  }
  return best;
}

namespace {
// SegmentBox(...) <= r * r. Its answer is never more than the distance at either end of the
// segment, worked out here by the same arithmetic, so an end within reach settles the question
// without the search: a capsule standing on a floor or in a zone, the usual contact.
bool CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
  const float rr = capsule.radius * capsule.radius;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  auto sqDistAt = [&](Vector3 p) {
    float sum = 0;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      const float x = Vector3::Dot(p - box.center, box.axis[i]);
      const float c = math::Clamp(x, -h[i], h[i]);
      sum += (x - c) * (x - c);
    }
    return sum;
  };
  if (sqDistAt(capsule.p0) <= rr) return true;
  Vector3 onSegment, onBox;
  return SegmentBox(capsule.p0, capsule.p1, box, onSegment, onBox) <= rr;
}
}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (!AabbOverlap(a, b)) return false;
  Vector3 pa, pb;
  if (a.kind == WorldShape::Kind::Capsule && b.kind == WorldShape::Kind::Capsule) {
    float r = a.radius + b.radius;
    return SegmentSegment(a.p0, a.p1, b.p0, b.p1, pa, pb) <= r * r;
  }
  if (a.kind == WorldShape::Kind::Capsule) return CapsuleBox(a, b);
  if (b.kind == WorldShape::Kind::Capsule) return CapsuleBox(b, a);
  return BoxBox(a, b);
}

Separation Separate(const WorldShape& a, const WorldShape& b) {
  Separation out;
  Vector3 pa, pb;
  if (b.kind == WorldShape::Kind::Capsule) {
    float d = std::sqrt(SegmentSegment(a.p0, a.p1, b.p0, b.p1, pa, pb));
    if (d > 1e-6f) {
      out.normal = (pa - pb) / d;
    } else {
      // Core segments cross: any direction across a's axis frees it.
      Vector3 axis = a.p1 - a.p0;
      out.normal = axis.SqrMagnitude() > 1e-12f ? Perpendicular(axis.Normalized()) : Vector3::Up();
    }
    out.distance = d - a.radius - b.radius;
    return out;
  }
  float d = std::sqrt(SegmentBox(a.p0, a.p1, b, pa, pb));
  if (d > 1e-5f) {
    out.normal = (pa - pb) / d;
    out.distance = d - a.radius;
    return out;
  }
  return SegmentInBox(a.p0, a.p1, a.radius, b);
}

WorldShape Translated(const WorldShape& s, Vector3 d) {
  WorldShape t = s;
  t.p0 += d;
  t.p1 += d;
  t.center += d;
  t.min += d;
  t.max += d;
  return t;
}

float SweepTime(const WorldShape& a, Vector3 delta, const WorldShape& b, float gap, Vector3& normal) {
  float len = delta.Magnitude();
  if (len < 1e-9f) return -1;
  const float tol = std::max(1e-4f, gap * 0.25f);
  Separation s = Separate(a, b);
  // Already touching (within the tolerance band): only a move into the surface is stopped.
  if (s.distance < gap + tol) {
    if (Vector3::Dot(delta, s.normal) < -1e-7f * len) {
      normal = s.normal;
      return 0;
    }
    return -1;
  }
  auto distAt = [&](float t, Vector3& n) {
    Separation st = Separate(Translated(a, delta * t), b);
    n = st.normal;
    return st.distance;
  };
  // Conservative advancement: a translation closes the gap by at most len per unit t, so each
  // step of (gap left) / len can never pass through the surface.
  float t = 0, d = s.distance;
  Vector3 n = s.normal;
  for (int k = 0; k < 24; ++k) {
    if (d - gap < tol) {
      normal = n;
      return t;
    }
    t += (d - gap) / len;
    if (t > 1) return -1;
    d = distAt(t, n);
  }
  // Grazing approach: advancement crawls. The gap is convex in t, so find its least value on
  // [t, 1]; a contact exists only if it dips to `gap`, and then the first crossing is bracketed.
  float lo = t, hi = 1;
  for (int k = 0; k < 40; ++k) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    Vector3 tmp;
    if (distAt(m1, tmp) < distAt(m2, tmp))
      hi = m2;
    else
      lo = m1;
  }
  float tMin = 0.5f * (lo + hi);
  Vector3 nMin;
  if (distAt(tMin, nMin) > gap) return -1;
  float a0 = t, a1 = tMin;
  for (int k = 0; k < 40; ++k) {
    float m = 0.5f * (a0 + a1);
    Vector3 tmp;
    if (distAt(m, tmp) > gap)
      a0 = m;
    else
      a1 = m;
  }
  distAt(a0, normal);
  return a0;
}

}  // namespace physics
