// What an object looks like: one or more procedural low-poly parts (mesh kind, colour, size,
// offset, turn) in the object's local space. A piece of furniture or a character is a handful of parts; the
// renderer owns the meshes, the object only says which and where.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/model/Matrix4.h"
#include "engine/model/RenderRegistry.h"

/// Plane and Disc lie flat facing up; Quad stands upright facing -z (toward a camera that looks
/// along +z), for camera-facing signs.
enum class MeshKind { Box, RoundedBox, Cylinder, Sphere, Capsule, Cone, Plane, Quad, Disc, Torus, Count };

struct ModelPart {
  MeshKind mesh = MeshKind::Box;
  Color color = Color::White();
  /// Full extents in local units (a unit mesh is 1 x 1 x 1 around its centre; a Plane is 1 x 1 in
  /// x and z).
  Vector3 size = Vector3::One();
  /// Centre of the part relative to the object's origin, before the object's scale.
  Vector3 offset{};
  /// Euler degrees, the same convention as Transform.
  Vector3 euler{};
};

class Model : public RenderComponent {
 public:
  Model() : RenderComponent(Kind::Model) {}
  Model(MeshKind mesh, Color color, Vector3 size = Vector3::One(), Vector3 offset = {}, Vector3 euler = {});

  /// Adds a part and returns the model, so compositions read as one chain.
  Model& Add(MeshKind mesh, Color color, Vector3 size, Vector3 offset = {}, Vector3 euler = {});
  const std::vector<ModelPart>& Parts() const { return m_parts; }
  std::vector<ModelPart>& MutableParts() {
    m_radiusDirty = true;
    m_localDirty = true;
    return m_parts;
  }
  /// Each part's placement in the object's space (offset, turn, size), in part order. Valid until
  /// the parts change.
  const std::vector<Matrix4>& PartMatrices() const;
  /// Radius around the object's origin (before its scale) that holds every part.
  float BoundingRadius() const;

  /// Multiplies every part's colour (a flash, a fade-out); alpha below 1 draws it see-through.
  Color tint = Color::White();
  /// Turns the whole model to face the camera (icons, signs); the object's own rotation is ignored.
  bool faceCamera = false;

 private:
  std::vector<ModelPart> m_parts;
  mutable float m_radius = 0;
  mutable bool m_radiusDirty = true;
  mutable std::vector<Matrix4> m_local;
  mutable bool m_localDirty = true;
};
