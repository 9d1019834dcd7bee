// Procedural low-poly unit meshes, one per MeshKind, built once at start. Each fits a 1 x 1 x 1
// box around the origin; faces are flat (every triangle has its own normal) and wound
// counter-clockwise about their outward normal.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/model/Model.h"

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

class MeshBuilder {
 public:
  /// Flat-shaded triangle list for a mesh kind.
  static std::vector<MeshVertex> Build(MeshKind kind);

 private:
  explicit MeshBuilder(std::vector<MeshVertex>& out) : m_out(&out) {}
  /// Adds a triangle, turned so that it faces along `outward`.
  void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward);
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
  void Box();
  void RoundedBox(float radius, int segments);
  void Cylinder(int sides);
  void Cone(int sides);
  void Sphere(int subdivisions);
  void Capsule(int sides, int rings);
  void Plane();
  void Quad();
  void Disc(int sides);
  void Torus(int major, int minor);

  std::vector<MeshVertex>* m_out;
};
