/*
 * Turns a mesh kind into a flat-shaded triangle list for one of a fixed set of primitive shapes
 * centred on the origin, with coordinates within -0.5 to 0.5. The shape methods compute corner
 * points and hand them to the triangle and quad helpers, which append to the vector given to the
 * builder. Each triangle carries its own three vertices and one face normal, without an index
 * buffer. Shapes need not care about winding: they pass a rough outward direction and the triangle
 * helper orders the corners to match.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

// The detail figures passed here fix each mesh's size; Cylinder(14), for example, gives 14 * 4 =
// 56 triangles. Count is not a shape and yields an empty vector.
std::vector<MeshVertex> MeshBuilder::Build(MeshKind kind) {
  std::vector<MeshVertex> out;
  MeshBuilder b(out);
  switch (kind) {
    case MeshKind::Box:
      b.Box();
      break;
    case MeshKind::RoundedBox:
      b.RoundedBox(0.12f, 2);
      break;
    case MeshKind::Cylinder:
      b.Cylinder(14);
      break;
    case MeshKind::Sphere:
      b.Sphere(1);
      break;
    case MeshKind::Capsule:
      b.Capsule(12, 3);
      break;
    case MeshKind::Cone:
      b.Cone(14);
      break;
    case MeshKind::Plane:
      b.Plane();
      break;
    case MeshKind::Quad:
      b.Quad();
      break;
    case MeshKind::Disc:
      b.Disc(20);
      break;
    case MeshKind::Torus:
      b.Torus(18, 6);
      break;
    case MeshKind::Count:
      break;
  }
  return out;
}

// Only the sign of the dot product with `outward` matters, so it need not be unit length or exact.
// After the swap, Cross(b - a, c - a) points outward for each triangle emitted.
void MeshBuilder::Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.SqrMagnitude() < 1e-14f) return;  // degenerate (collapsed pole or seam)
  if (Vector3::Dot(n, outward) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n = n.Normalized();
  m_out->push_back({a, n});
  m_out->push_back({b, n});
  m_out->push_back({c, n});
}

// Corners must run round the perimeter, since the split is along a-c. When two neighbouring
// corners coincide, one half is dropped as degenerate and the other still closes the surface.
void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  Tri(a, b, c, outward);
  Tri(a, c, d, outward);
}

void MeshBuilder::Box() {
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-0.5f, 0.5f}) {
      auto P = [&](float u, float v) {
        float p[3];
        // The modulo cycles the other two axes: for axis 1, u goes to z and v to x. Winding then
        // differs between opposite faces, which Tri evens out.
        p[axis] = s;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return Vector3{p[0], p[1], p[2]};
      };
      float n[3] = {0, 0, 0};
      n[axis] = s;
      Quad(P(-0.5f, -0.5f), P(0.5f, -0.5f), P(0.5f, 0.5f), P(-0.5f, 0.5f), {n[0], n[1], n[2]});
    }
}

// Needs segs of at least 1, because it divides by it, and r from 0 to 0.5, or the clamp bounds
// would cross.
void MeshBuilder::RoundedBox(float r, int segs) {
  // Each face is a grid whose lines sit where the rounded edges bend; every grid point is pushed
  // out from the inner box by the corner radius.
  std::vector<float> t;
  // With r = 0.12 and segs = 2 the lines fall at about -0.5, -0.465, -0.38, 0.38, 0.465 and 0.5:
  // one wide flat cell between narrow ones that bend. That makes 5 x 5 cells per face.
  for (int k = 0; k <= segs; ++k) t.push_back(-0.5f + r - r * std::cos(k * kPi / 2 / segs));
  for (int k = segs; k >= 0; --k) t.push_back(0.5f - r + r * std::cos(k * kPi / 2 / segs));
  auto round = [&](Vector3 p) {
    Vector3 inner{std::clamp(p.x, -0.5f + r, 0.5f - r), std::clamp(p.y, -0.5f + r, 0.5f - r),
                  std::clamp(p.z, -0.5f + r, 0.5f - r)};
    Vector3 d = p - inner;
    // A point with no offset from the inner box, as when r is 0, has no direction to normalise and
    // is kept as it is.
    return d.SqrMagnitude() < 1e-12f ? p : inner + d.Normalized() * r;
  };
  int n = static_cast<int>(t.size());
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-0.5f, 0.5f}) {
      auto P = [&](int i, int j) {
        float p[3];
        p[axis] = s;
        p[(axis + 1) % 3] = t[static_cast<size_t>(i)];
        p[(axis + 2) % 3] = t[static_cast<size_t>(j)];
        return round({p[0], p[1], p[2]});
      };
      for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
          Vector3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
          // The shape is convex around the origin, so a cell's centre serves as its own outward
          // direction.
          Vector3 centre = (a + b + c + d) * 0.25f;
          Quad(a, b, c, d, centre);
        }
    }
}

void MeshBuilder::Cylinder(int sides) {
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
    Vector3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
    Vector3 up{0, 0.5f, 0};
    Quad(p0 - up, p1 - up, p1 + up, p0 + up, (p0 + p1) * 0.5f);
    Tri(up, p0 + up, p1 + up, Vector3::Up());
    Tri(-up, p0 - up, p1 - up, Vector3::Down());
  }
}

void MeshBuilder::Cone(int sides) {
  Vector3 apex{0, 0.5f, 0}, base{0, -0.5f, 0};
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
    Vector3 p0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)},
        p1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
    Vector3 mid = (p0 + p1) * 0.5f;
    // The slope drops 1 while widening by 0.5, so its normal rises half as much as it leans out:
    // 0.25 against a `mid` radius of nearly 0.5.
    Tri(apex, p0, p1, Vector3{mid.x, 0.25f, mid.z});
    Tri(base, p0, p1, Vector3::Down());
  }
}

void MeshBuilder::Sphere(int subdivisions) {
  // Icosahedron, each face split in four `subdivisions` times: even facets, no poles.
  const float g = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vector3> v = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                            {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (Vector3& p : v) p = p.Normalized();
  for (int s = 0; s < subdivisions; ++s) {
    // Caches midpoints for one level by edge, smaller index first, so the two faces sharing an
    // edge get the same vertex. One pass over the 20 faces adds 30 vertices to the 12 and leaves
    // 80 faces.
    std::map<std::pair<int, int>, int> mid;
    auto Mid = [&](int a, int b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      // Normalising pushes the midpoint out to the unit sphere; without it, splitting would only
      // divide the flat faces. The scale to radius 0.5 comes at the end.
      v.push_back(((v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]) * 0.5f).Normalized());
      return mid[key] = static_cast<int>(v.size()) - 1;
    };
    std::vector<std::array<int, 3>> next;
    for (auto& t : f) {
      int ab = Mid(t[0], t[1]), bc = Mid(t[1], t[2]), ca = Mid(t[2], t[0]);
      next.push_back({t[0], ab, ca});
      next.push_back({t[1], bc, ab});
      next.push_back({t[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    f = std::move(next);
  }
  for (auto& t : f) {
    Vector3 a = v[static_cast<size_t>(t[0])] * 0.5f, b = v[static_cast<size_t>(t[1])] * 0.5f,
            c = v[static_cast<size_t>(t[2])] * 0.5f;
    Tri(a, b, c, a + b + c);
  }
}

void MeshBuilder::Capsule(int sides, int rings) {
  // Radius 0.5 across, caps a quarter of the height: round when drawn twice as tall as wide.
  auto ringPoint = [&](int i, float y, float r) {
    float a = 2 * kPi * i / sides;
    return Vector3{r * std::cos(a), y, r * std::sin(a)};
  };
  // Profile from the bottom pole to the top pole: (radius, height).
  std::vector<std::pair<float, float>> profile;
  for (int k = 0; k <= rings; ++k) {
    float th = -kPi / 2 + (kPi / 2) * k / rings;
    profile.push_back({0.5f * std::cos(th), -0.25f + 0.25f * std::sin(th)});
  }
  // Starts again at angle 0 on purpose: the last bottom entry (0.5, -0.25) and this first one
  // (0.5, 0.25) form the straight wall. With 3 rings, 8 entries give 7 bands.
  for (int k = 0; k <= rings; ++k) {
    float th = (kPi / 2) * k / rings;
    profile.push_back({0.5f * std::cos(th), 0.25f + 0.25f * std::sin(th)});
  }
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    for (int i = 0; i < sides; ++i) {
      Vector3 a = ringPoint(i, profile[k].second, profile[k].first);
      Vector3 b = ringPoint(i + 1, profile[k].second, profile[k].first);
      Vector3 c = ringPoint(i + 1, profile[k + 1].second, profile[k + 1].first);
      Vector3 d = ringPoint(i, profile[k + 1].second, profile[k + 1].first);
      Vector3 centre = (a + b + c + d) * 0.25f;
      // The nearest point on the capsule's core segment, so the outward direction is level along
      // the wall and fans out over the caps. At the poles the ring radius is practically 0 and Tri
      // drops the collapsed half of each quad.
      Vector3 axis{0, std::clamp(centre.y, -0.25f, 0.25f), 0};
      Quad(a, b, c, d, centre - axis);
    }
}

void MeshBuilder::Plane() {
  // One-sided, facing up at y = 0; there is no underside.
  Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vector3::Up());
}

void MeshBuilder::Quad() {
  Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vector3::Back());
}

void MeshBuilder::Disc(int sides) {
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
    Tri({0, 0, 0}, {0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)},
        {0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, Vector3::Up());
  }
}

void MeshBuilder::Torus(int major, int minor) {
  // Natural proportions: 1 across, 0.28 thick.
  const float R = 0.36f, r = 0.14f;
  auto P = [&](int i, int j) {
    float u = 2 * kPi * i / major, v = 2 * kPi * j / minor;
    float rr = R + r * std::cos(v);
    return Vector3{rr * std::cos(u), r * std::sin(v), rr * std::sin(u)};
  };
  for (int i = 0; i < major; ++i)
    for (int j = 0; j < minor; ++j) {
      Vector3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
      Vector3 centre = (a + b + c + d) * 0.25f;
      float u = 2 * kPi * (i + 0.5f) / major;
      // Outward is measured from the middle of the tube at this segment, not from the origin:
      // facets around the hole face the central axis and would be turned inside out otherwise.
      Vector3 tube{R * std::cos(u), 0, R * std::sin(u)};
      Quad(a, b, c, d, centre - tube);
    }
}
