/*
 * Builds a frame's draw list from the scene's registered renderables. The active camera becomes a
 * view with its matrices filled, which then decides what is culled, which way camera-facing models
 * turn and how see-through parts are sorted. Models, shadows, lines, trails and particles follow
 * in turn, lines and trails sharing one point array.
 */
#include "engine/model/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/model/BlobShadow.h"
#include "engine/model/Camera.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/ui/Canvas.h"

namespace {
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color Mix(Color a, Color b, float t) {
  return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}
float MaxScale(Vector3 s) {
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

void RenderWorld::UpdateMatrices(CameraView& v) {
  v.view = Matrix4::View(v.position, v.rotation);
  v.projection = Matrix4::Perspective(v.fieldOfView, v.aspect, v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
}

// Tests the sphere against the six planes in turn and rejects it only when it lies wholly behind
// one. A sphere near a corner of the view can pass while still outside, which costs a draw but
// hides nothing visible.
bool RenderWorld::SphereVisible(const Matrix4& vp, Vector3 c, float r) {
  // Gribb-Hartmann planes: row 3 +/- rows 0..2 of the view-projection.
  for (int i = 0; i < 6; ++i) {
    // Each row serves two planes: i = 2 and 3 give row 1 with plus and minus, the bottom and top.
    int row = i / 2;
    float sign = (i % 2) ? -1.0f : 1.0f;
    float a = vp.At(3, 0) + sign * vp.At(row, 0);
    float b = vp.At(3, 1) + sign * vp.At(row, 1);
    float cc = vp.At(3, 2) + sign * vp.At(row, 2);
    float d = vp.At(3, 3) + sign * vp.At(row, 3);
    float len = std::sqrt(a * a + b * b + cc * cc);
    // The planes are not normalised, so dividing by the normal's length turns the value into a
    // world distance comparable with the radius.
    if ((a * c.x + b * c.y + cc * c.z + d) / len < -r) return false;
  }
  return true;
}

CameraView RenderWorld::ActiveView(Scene& scene, float aspect) {
  CameraView view;
  // The projection divides by the aspect, so a zero or negative one is replaced by 1.
  view.aspect = aspect > 0 ? aspect : 1.0f;
  if (Camera* cam = Camera::Active(scene)) {
    view.position = cam->transform().Position();
    view.rotation = cam->transform().Rotation();
    view.fieldOfView = cam->fieldOfView;
    view.nearClip = cam->nearClip;
    view.farClip = cam->farClip;
    view.background = cam->background;
    view.fromScene = true;
    view.source = cam;
  }
  UpdateMatrices(view);
  return view;
}

void RenderWorld::Collect(Scene& scene, float aspect, DrawList& out) {
  CollectFor(scene, ActiveView(scene, aspect), out);
}

void RenderWorld::CollectFor(Scene& scene, const CameraView& camera, DrawList& out) {
  out.Clear();
  out.camera = camera;
  const CameraView& view = out.camera;

  RenderRegistry* reg = scene.FindSystem<RenderRegistry>();
  // The list is already cleared and its camera set, so a scene without a registry yields an empty
  // frame.
  if (!reg) return;
  const Quaternion facing = view.rotation;

  for (RenderComponent* rc : reg->List(RenderComponent::Kind::Model)) {
    auto* model = static_cast<Model*>(rc);
    if (model->tint.a <= 0.001f) continue;
    const Transform& t = model->transform();
    Vector3 pos = t.Position();
    Vector3 scale = t.LossyScale();
    // The largest axis scale keeps the sphere big enough under uneven scaling: radius 2 at scale
    // (1, 3, 1) is tested as 6.
    if (!SphereVisible(view.viewProjection, pos, model->BoundingRadius() * MaxScale(scale))) {
      out.culled += static_cast<int>(model->Parts().size());
      continue;
    }
    Quaternion rot = model->faceCamera ? facing : t.Rotation();
    Matrix4 objectWorld = Matrix4::TRS(pos, rot, scale);
    bool seeThrough = model->tint.a < 0.999f;
    const std::vector<Matrix4>& local = model->PartMatrices();
    for (size_t i = 0; i < model->Parts().size(); ++i) {
      const ModelPart& part = model->Parts()[i];
      MeshDraw d{part.mesh, objectWorld * local[i], Mul(part.color, model->tint)};
      // A part goes to the blended list when the tint or its own colour is see-through, so one
      // model can feed both lists.
      if (seeThrough || d.color.a < 0.999f)
        out.seeThrough.push_back(d);
      else
        out.meshes.push_back(d);
    }
  }
  // See-through parts blend correctly only back to front.
  auto depth = [&](const MeshDraw& d) {
    // Column 3 is the part's centre in the world. Squared distance sorts in the same order as
    // distance and saves the root.
    Vector3 c = d.world.Column(3);
    return (c - view.position).SqrMagnitude();
  };
  std::sort(out.seeThrough.begin(), out.seeThrough.end(),
            [&](const MeshDraw& a, const MeshDraw& b) { return depth(a) > depth(b); });

  for (RenderComponent* rc : reg->List(RenderComponent::Kind::Shadow)) {
    auto* s = static_cast<BlobShadow*>(rc);
    Vector3 p = s->transform().Position();
    float h = std::max(0.0f, p.y - s->groundY);
    // At height 1 with a fade height of 4 the fade is 0.75, so the radius shrinks to 0.9 of its
    // size and the opacity to 0.75. Below the ground counts as height 0, and a fade height of 0
    // keeps the shadow full.
    float fade = s->fadeHeight > 0 ? math::Clamp01(1.0f - h / s->fadeHeight) : 1.0f;
    float radius = s->radius * MaxScale(s->transform().LossyScale()) * (0.6f + 0.4f * fade);
    if (fade <= 0 || !SphereVisible(view.viewProjection, {p.x, s->groundY, p.z}, radius)) continue;
    // Lifted slightly so the shadow does not lie in the same plane as the ground and flicker
    // against it.
    out.shadows.push_back({{p.x, s->groundY + 0.01f, p.z}, radius, s->opacity * fade});
  }

  for (RenderComponent* rc : reg->List(RenderComponent::Kind::Line)) {
    auto* line = static_cast<LineRenderer*>(rc);
    if (line->points.size() < 2) continue;
    // The strip keeps a start index and a count into the shared points, so the start is taken
    // before its points are appended.
    int first = static_cast<int>(out.stripPoints.size());
    for (Vector3 p : line->points)
      out.stripPoints.push_back(line->useWorldSpace ? p : line->transform().TransformPoint(p));
    out.strips.push_back(
        {first, static_cast<int>(line->points.size()), line->width, line->color, line->endColor});
  }

  float now = scene.time();
  for (RenderComponent* rc : reg->List(RenderComponent::Kind::Trail)) {
    auto* trail = static_cast<TrailRenderer*>(rc);
    const auto& samples = trail->Samples();
    if (samples.size() < 2) continue;
    int first = static_cast<int>(out.stripPoints.size());
    // Newest first, so the ribbon starts at the object with the full colour.
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) out.stripPoints.push_back(it->position);
    // The tail colour goes only as far toward the end colour as the oldest sample has aged: 0.15 s
    // into a 0.3 s trail, it is halfway.
    float oldest = trail->time > 0 ? math::Clamp01((now - samples.front().born) / trail->time) : 1.0f;
    out.strips.push_back({first, static_cast<int>(samples.size()), trail->width, trail->color,
                          Mix(trail->color, trail->endColor, oldest)});
  }

  for (RenderComponent* rc : reg->List(RenderComponent::Kind::Particles)) {
    auto* burst = static_cast<ParticleBurst*>(rc);
    if (burst->Particles().empty() || burst->gameObject().GetComponentInParent<Canvas>()) continue;  // HUD
    for (const ParticleBurst::Particle& p : burst->Particles()) {
      // Size falls linearly to 40 % at the end of life; halfway through, a particle is at 70 %
      // with its colour midway.
      float t = burst->lifetime > 0 ? math::Clamp01(p.age / burst->lifetime) : 1.0f;
      out.particles.push_back(
          {p.position, burst->size * (1.0f - 0.6f * t), Mix(burst->color, burst->endColor, t)});
    }
  }
}
