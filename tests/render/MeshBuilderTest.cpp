// The procedural meshes: each fills its unit box, every face points outward (so back-face
// culling never eats a visible side), and closed shapes have no holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/MeshBuilder.h"

namespace {
struct MeshCase {
  MeshKind kind;
  const char* name;
  Vector3 min, max;
  bool closed;
};
}  // namespace

TEST(MeshBuilder, EveryKindFitsItsBoxFacesOutwardAndClosedOnesAreWatertight) {
  const MeshCase cases[] = {
      {MeshKind::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshKind::RoundedBox, "RoundedBox", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshKind::Cylinder, "Cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshKind::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshKind::Capsule, "Capsule", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshKind::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshKind::Plane, "Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
      {MeshKind::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
      {MeshKind::Disc, "Disc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
      {MeshKind::Torus, "Torus", {-0.5f, -0.14f, -0.5f}, {0.5f, 0.14f, 0.5f}, true},
  };
  // A kind added to the enum without a row above stops the test here instead of going unchecked.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(MeshKind::Count));
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MeshVertex> v = MeshBuilder::Build(c.kind);
    ASSERT_FALSE(v.empty());
    // Three consecutive vertices make one triangle; the loop below reads i + 1 and i + 2 on the
    // strength of this.
    ASSERT_EQ(v.size() % 3, 0u);
    // Both corners start far outside the expected boxes, so the first vertex replaces them.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& p : v) {
      lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
      hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    EXPECT_NEAR(lo.x, c.min.x, 0.02f);
    EXPECT_NEAR(lo.y, c.min.y, 0.02f);
    EXPECT_NEAR(lo.z, c.min.z, 0.02f);
    EXPECT_NEAR(hi.x, c.max.x, 0.02f);
    EXPECT_NEAR(hi.y, c.max.y, 0.02f);
    EXPECT_NEAR(hi.z, c.max.z, 0.02f);

    // Winding and stored normal agree; for the closed convex-ish shapes, normals point away from
    // the centre (the torus away from its tube's core circle).
    std::map<std::tuple<long, long, long, long, long, long>, int> edges;
    // Positions become whole steps of 1e-4, so corners that differ only by float rounding share a
    // key: 0.5 and 0.500001 both give 5000.
    auto key = [](Vector3 p) {
      return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    for (size_t i = 0; i < v.size(); i += 3) {
      Vector3 a = v[i].position, b = v[i + 1].position, cc = v[i + 2].position;
      // The cross product takes its direction from the corner order, so a triangle wound the wrong
      // way gives a flipped normal and fails the next check.
      Vector3 n = Vector3::Cross(b - a, cc - a).Normalized();
      // 0.99 is the cosine of about 8 degrees. Only the first corner's stored normal is compared.
      EXPECT_GT(Vector3::Dot(n, v[i].normal), 0.99f);
      Vector3 centre = (a + b + cc) / 3.0f;
      Vector3 core{0, 0, 0};
      // The core circle has radius 0.36; adding the tube's 0.14 reaches the box edge at 0.5.
      if (c.kind == MeshKind::Torus) core = Vector3{centre.x, 0, centre.z}.Normalized() * 0.36f;
      // The capsule's core is a segment: a triangle centred at y 0.4 is measured from y 0.25, one
      // at y 0.1 from its own height.
      if (c.kind == MeshKind::Capsule) core = {0, std::clamp(centre.y, -0.25f, 0.25f), 0};
      // The flat sheets lie in a plane through the origin, so this product would be 0 for them.
      if (c.closed) {
        EXPECT_GT(Vector3::Dot(n, centre - core), 0) << "inward face at triangle " << i / 3;
      }
      // Directed edges: in a closed surface every edge appears once each way.
      Vector3 t[3] = {a, b, cc};
      for (int e = 0; e < 3; ++e) {
        auto [x0, y0, z0] = key(t[e]);
        auto [x1, y1, z1] = key(t[(e + 1) % 3]);
        edges[{x0, y0, z0, x1, y1, z1}] += 1;
      }
    }
    if (!c.closed) continue;
    int open = 0;
    for (auto& [k, count] : edges) {
      auto [x0, y0, z0, x1, y1, z1] = k;
      auto back = edges.find({x1, y1, z1, x0, y0, z0});
      // A hole leaves an edge without its reverse, and a doubled triangle makes the two counts
      // differ.
      if (back == edges.end() || back->second != count) ++open;
    }
    EXPECT_EQ(open, 0);
  }
}
