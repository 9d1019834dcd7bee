// Everything one frame draws, as plain data: the view, mesh instances, shadows, ribbons and
// particles. RenderWorld fills it from the scene; the GL renderer only consumes it.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/model/Matrix4.h"
#include "engine/model/Model.h"

struct CameraView {
  Vector3 position{0, 13, -9};
  Quaternion rotation = Quaternion::LookRotation({0, -13, 9});
  float fieldOfView = 40.0f;
  float nearClip = 0.3f;
  float farClip = 200.0f;
  float aspect = 9.0f / 16.0f;
  Color background = Color::Hex(0xf3d9b1);
  Matrix4 view, projection, viewProjection;
  /// False when the scene has no active camera and the default view above is used.
  bool fromScene = false;
  /// The camera seen through (identity only, never dereferenced by the renderer); nullptr for the
  /// default view.
  const void* source = nullptr;
};

struct MeshDraw {
  MeshKind mesh;
  Matrix4 world;
  Color color;
};

struct ShadowDraw {
  Vector3 center;
  float radius;
  float alpha;
};

/// A camera-facing ribbon through `count` points of DrawList::stripPoints from `first`.
struct StripDraw {
  int first;
  int count;
  float width;
  Color color;     // at the first point
  Color endColor;  // at the last point
};

struct ParticleDraw {
  Vector3 position;
  float size;
  Color color;
};

struct DrawList {
  CameraView camera;
  std::vector<MeshDraw> meshes;      // opaque
  std::vector<MeshDraw> seeThrough;  // alpha below 1, far to near
  std::vector<ShadowDraw> shadows;
  std::vector<Vector3> stripPoints;
  std::vector<StripDraw> strips;
  std::vector<ParticleDraw> particles;
  int culled = 0;  // mesh parts left out because they were outside the view

  void Clear() {
    meshes.clear();
    seeThrough.clear();
    shadows.clear();
    stripPoints.clear();
    strips.clear();
    particles.clear();
    culled = 0;
  }
};
