// Turns a scene into a DrawList: picks the active camera, walks the enabled renderables, culls
// what lies outside the view. No GL here, so the whole query is tested headless.
#pragma once

#include "engine/model/DrawList.h"

class Scene;

class RenderWorld {
 public:
  /// Fills `out` (cleared first) for a viewport of width / height = `aspect`, seen through the
  /// active camera.
  static void Collect(Scene& scene, float aspect, DrawList& out);
  /// The active camera's view (the default view when none is active), matrices filled.
  static CameraView ActiveView(Scene& scene, float aspect);
  /// Fills `out` (cleared first) as seen through `camera` (matrices filled).
  static void CollectFor(Scene& scene, const CameraView& camera, DrawList& out);
  /// The view of `out.camera` after its placement and lens are set: fills the matrices.
  static void UpdateMatrices(CameraView& view);
  /// Whether a sphere (world centre and radius) touches the view volume.
  static bool SphereVisible(const Matrix4& viewProjection, Vector3 center, float radius);
};
