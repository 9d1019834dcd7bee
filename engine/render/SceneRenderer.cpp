/*
 * Turns one DrawList into GL calls, in passes whose order matters. Init must succeed first: it
 * builds two programs, uploads one vertex buffer per mesh kind and records the attribute layouts
 * in vertex arrays. Draw then sets the frame's state and uniforms and runs the passes, which fill
 * streaming buffers from the list and put back the blend, cull and depth-write state they change.
 * DrawMeshes also uploads the see-through instances and leaves their start in seeThroughFirst,
 * which DrawSeeThrough reads later in the same frame.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/model/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshBuilder.h"

namespace {
constexpr int kKinds = static_cast<int>(MeshKind::Count);
// Pack, InstanceAttributes and locations 2 to 6 of the mesh shader must agree on this layout of 80
// bytes per instance.
constexpr int kInstanceFloats = 20;  // a 4x4 matrix and a colour

// The meshes are one unit wide, so the lengths of matrix columns 0 and 2 are the instance's width
// and depth in the world; with uTile at 1, both must exceed 6 for tiles. The inverse transpose
// keeps normals perpendicular to their faces under uneven scaling. It does not keep their length,
// so the fragment shader normalizes.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
flat out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
flat out float vTiled;
uniform float uTile;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  // Only broad surfaces (floors, yards) get tiles; furniture or a rug stays one colour.
  vTiled = (length(aM0.xyz) > uTile * 6.0 && length(aM2.xyz) > uTile * 6.0) ? 1.0 : 0.0;
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = transpose(inverse(mat3(m))) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * w;
})";

// Ambient light blends from uGround for faces looking down to uSky for faces looking up. Checker
// tiles shift the base colour by 3.5 percent either way, and the seam darkens the outer 3 percent
// of a cell on each side by up to 6 percent. Fog never replaces more than 55 percent of the
// colour: halfway between the two uFog distances it is 27.5 percent.
const char* kMeshFs = R"(#version 330 core
flat in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
flat in float vTiled;
uniform float uTile;
uniform vec3 uLightDir;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform vec2 uFog;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  float d = max(dot(n, uLightDir), 0.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 base = vColor.rgb;
  if (vTiled > 0.5 && n.y > 0.9 && abs(vWorld.y) < 0.5) {
    // Two-tone tiles with a soft seam on the floor people walk on (height 0): a floor reads as a
    // floor, and motion over it shows; the grass and tables keep their plain colour.
    vec2 cell = vWorld.xz / uTile;
    float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
    vec2 f = abs(fract(cell) - 0.5);
    float seam = smoothstep(0.47, 0.5, max(f.x, f.y));
    base *= (1.0 + 0.035 * (checker * 2.0 - 1.0)) * (1.0 - 0.06 * seam);
  }
  vec3 c = base * (ambient + uLight * d);
  float f = clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  oColor = vec4(mix(c, uFogColor, f * 0.55), vColor.a);
})";

// Blob shadows, ribbons and sparks share one program, told apart by uKind: each program costs a
// software driver its own compiled code and a megabyte or so of its memory. The attributes are
// each kind's own: a quad corner (or a ribbon's world position), then two per-instance vectors.
enum OverlayKind { kShadow = 0, kStrip = 1, kParticle = 2 };

// The literals 0 and 1 tested here, and in the fragment shader, must match OverlayKind. Corners
// run from -1 to 1, so a shadow's w is a radius and the quad is twice as wide, while a particle's
// size is halved and is the full width. Shadows lie flat in x and z; particles span the camera's
// right and up axes.
const char* kOverlayVs = R"(#version 330 core
layout(location = 0) in vec3 aCorner;  // shadow, particle: the quad corner; strip: the world position
layout(location = 1) in vec4 aA;       // shadow: centre and radius; particle: position and size; strip: colour
layout(location = 2) in vec4 aB;       // shadow: alpha in x; particle: colour
uniform mat4 uViewProj;
uniform int uKind;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 w;
  if (uKind == 0) {
    vCorner = aCorner.xy;
    vColor = vec4(0.0, 0.0, 0.0, aB.x);
    w = aA.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aA.w;
  } else if (uKind == 1) {
    vCorner = vec2(0.0);
    vColor = aA;
    w = aCorner;
  } else {
    vCorner = aCorner.xy;
    vColor = aB;
    w = aA.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aA.w * 0.5;
  }
  gl_Position = uViewProj * vec4(w, 1.0);
})";

// A shadow is fully dense out to 0.35 of its radius and fades to nothing at 1, so the quad's
// corners stay invisible without a discard. Particles are cut to a disc, slightly brightened
// inside and darkened towards the rim.
const char* kOverlayFs = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform int uKind;
out vec4 oColor;
void main() {
  if (uKind == 1) {
    oColor = vColor;
    return;
  }
  float r = length(vCorner);
  if (uKind == 0) {
    oColor = vec4(0.32, 0.18, 0.12, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
    return;
  }
  if (r > 1.0) discard;
  float rim = smoothstep(0.75, 1.0, r);
  oColor = vec4(mix(vColor.rgb * 1.15, vColor.rgb * 0.8, rim), vColor.a * (1.0 - smoothstep(0.9, 1.0, r)));
})";

// Uploaded byte for byte, so the stripVao pointers set in Init must follow any change to these
// fields.
struct StripVertex {
  Vector3 p;
  Color c;
};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

struct SceneRenderer::Impl {
  GLuint meshProgram = 0, overlayProgram = 0;
  std::array<GLuint, kKinds> meshVao{}, meshVbo{};
  std::array<GLsizei, kKinds> meshVertices{};
  GLuint instanceVbo = 0;
  GLuint quadVbo = 0;  // corners of a [-1, 1] square, two triangles
  GLuint shadowVao = 0, shadowInstanceVbo = 0;
  GLuint particleVao = 0, particleInstanceVbo = 0;
  GLuint stripVao = 0, stripVbo = 0;
  std::vector<float> instances;
  // Pointers into the current list's meshes, refilled by each DrawMeshes; they must not be used
  // once that list is gone. Clearing the vectors instead of replacing them lets their storage be
  // reused from frame to frame.
  std::array<std::vector<const MeshDraw*>, kKinds> buckets;
  // Shared by shadows and particles, which works because each pass uploads its data before the
  // next one clears it.
  std::vector<float> scratch;
  std::vector<StripVertex> strips;
  int drawCalls = 0;
  // Index, in instances rather than floats, of the first see-through mesh in instanceVbo.
  size_t seeThroughFirst = 0;
  float tile = 0;  // floor tile size in world units, 0 until a scene camera is seen

  GLint meshViewProj = -1, overlayViewProj = -1, overlayKind = -1, overlayRight = -1, overlayUp = -1;

  // The pointers are stored in the bound vertex array, so the mesh's own array must be bound
  // first. Moving the byte offset is how a draw starts partway into the shared buffer, as OpenGL
  // 3.3 has no base-instance draw call: instance 3 starts at byte 240. A divisor of 1 advances
  // these attributes once per instance, not per vertex.
  void InstanceAttributes(size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (int i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(static_cast<GLuint>(2 + i));
      glVertexAttribPointer(
          static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
          reinterpret_cast<const void*>(byteOffset + static_cast<size_t>(i) * 4 * sizeof(float)));
      glVertexAttribDivisor(static_cast<GLuint>(2 + i), 1);
    }
  }

  static void Pack(const MeshDraw& d, std::vector<float>& out) {
    out.insert(out.end(), d.world.m, d.world.m + 16);
    out.push_back(d.color.r);
    out.push_back(d.color.g);
    out.push_back(d.color.b);
    out.push_back(d.color.a);
  }

  // One instanced call per run of equal mesh kinds, starting at `firstFloat` of the uploaded data.
  void DrawRun(MeshKind kind, size_t firstInstance, size_t count) {
    int k = static_cast<int>(kind);
    glBindVertexArray(meshVao[static_cast<size_t>(k)]);
    InstanceAttributes(firstInstance * kInstanceFloats * sizeof(float));
    glDrawArraysInstanced(GL_TRIANGLES, 0, meshVertices[static_cast<size_t>(k)], static_cast<GLsizei>(count));
    ++drawCalls;
  }

  // Grouping by kind gives one draw call per kind in use, whatever the order in the list. With
  // bucket sizes 2, 0 and 3 the runs start at 0, 2 and 2, and the see-through instances follow at
  // 5. This must run before DrawSeeThrough, even when there are no opaque meshes.
  void DrawMeshes(const DrawList& list) {
    for (auto& b : buckets) b.clear();
    for (const MeshDraw& d : list.meshes) buckets[static_cast<size_t>(d.mesh)].push_back(&d);
    instances.clear();
    for (auto& b : buckets)
      for (const MeshDraw* d : b) Pack(*d, instances);
    // These keep the list's order instead of being bucketed, because the result of blending
    // depends on what is drawn first.
    for (const MeshDraw& d : list.seeThrough) Pack(d, instances);
    seeThroughFirst = 0;
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                 GL_STREAM_DRAW);
    glUseProgram(meshProgram);
    size_t first = 0;
    for (int k = 0; k < kKinds; ++k) {
      size_t n = buckets[static_cast<size_t>(k)].size();
      if (n) DrawRun(static_cast<MeshKind>(k), first, n);
      first += n;
    }
    seeThroughFirst = first;
  }

  void DrawSeeThrough(const DrawList& list) {
    size_t first = seeThroughFirst;
    if (!list.seeThrough.empty()) {
      glUseProgram(meshProgram);
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      size_t i = 0;
      // Only neighbours of the same kind are merged, which preserves the order: kinds A, A, B, A
      // take three calls.
      while (i < list.seeThrough.size()) {
        size_t j = i + 1;
        while (j < list.seeThrough.size() && list.seeThrough[j].mesh == list.seeThrough[i].mesh) ++j;
        DrawRun(list.seeThrough[i].mesh, first + i, j - i);
        i = j;
      }
      // Depth writes must be back on before the next frame, since glClear leaves the depth buffer
      // untouched while the mask is off.
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
  }

  void DrawShadows(const DrawList& list) {
    if (list.shadows.empty()) return;
    scratch.clear();
    for (const ShadowDraw& s : list.shadows) {
      // Five floats per shadow, matching the {4, 1} widths given to cornerVao in Init.
      scratch.insert(scratch.end(), {s.center.x, s.center.y, s.center.z, s.radius, s.alpha});
    }
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STREAM_DRAW);
    glUseProgram(overlayProgram);
    glUniform1i(overlayKind, kShadow);
    glBindVertexArray(shadowVao);
    glDisable(GL_CULL_FACE);  // flat quads: seen from either side
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.shadows.size()));
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
  }

  void DrawStrips(const DrawList& list) {
    if (list.strips.empty()) return;
    strips.clear();
    Vector3 eye = list.camera.position;
    for (const StripDraw& s : list.strips) {
      const Vector3* p = list.stripPoints.data() + s.first;
      // A strip of fewer than two points adds nothing, which also keeps the divisions by count - 1
      // below away from zero.
      for (int i = 0; i + 1 < s.count; ++i) {
        // Half-width offset at point k, perpendicular to both the ribbon's direction and the line
        // to the eye, so the ribbon turns its broad side to the camera. The direction runs from
        // the previous to the next point, clamped at the ends. Both segments that meet at a point
        // get the same offset there and join without a gap.
        auto side = [&](int k) {
          Vector3 t = p[std::min(k + 1, s.count - 1)] - p[std::max(k - 1, 0)];
          Vector3 v = Vector3::Cross(t, eye - p[k]).Normalized();
          return v * (s.width * 0.5f);
        };
        // The colour runs evenly by point index, not by length: with 5 points, segment 1 goes from
        // 0.25 to 0.5.
        float t0 = static_cast<float>(i) / static_cast<float>(s.count - 1);
        float t1 = static_cast<float>(i + 1) / static_cast<float>(s.count - 1);
        Color c0 = Mix(s.color, s.endColor, t0), c1 = Mix(s.color, s.endColor, t1);
        Vector3 s0 = side(i), s1 = side(i + 1);
        StripVertex a{p[i] - s0, c0}, b{p[i] + s0, c0}, c{p[i + 1] + s1, c1}, d{p[i + 1] - s1, c1};
        strips.insert(strips.end(), {a, b, c, a, c, d});
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, stripVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strips.size() * sizeof(StripVertex)), strips.data(),
                 GL_STREAM_DRAW);
    glUseProgram(overlayProgram);
    glUniform1i(overlayKind, kStrip);
    glBindVertexArray(stripVao);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(strips.size()));
    ++drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void DrawParticles(const DrawList& list) {
    if (list.particles.empty()) return;
    scratch.clear();
    for (const ParticleDraw& p : list.particles)
      scratch.insert(scratch.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                     p.color.b, p.color.a});
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STREAM_DRAW);
    glUseProgram(overlayProgram);
    glUniform1i(overlayKind, kParticle);
    // The camera's axes in world space. The shader spans every quad with them, so one pair of
    // uniforms turns all the particles towards the view.
    Vector3 right = list.camera.rotation * Vector3::Right(), up = list.camera.rotation * Vector3::Up();
    glUniform3f(overlayRight, right.x, right.y, right.z);
    glUniform3f(overlayUp, up.x, up.y, up.z);
    glBindVertexArray(particleVao);
    glDisable(GL_CULL_FACE);  // flat quads: seen from either side
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.particles.size()));
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
  }
};

SceneRenderer::SceneRenderer() : m(std::make_unique<Impl>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
SceneRenderer::~SceneRenderer() = default;
int SceneRenderer::drawCalls() const {
  return m->drawCalls;
}

bool SceneRenderer::Init(std::string& error, const std::string& programCacheDir) {
  auto build = [&](const char* vs, const char* fs, const char* name) {
    return gl::BuildProgram(vs, fs, error, {programCacheDir, name});
  };
  m->meshProgram = build(kMeshVs, kMeshFs, "mesh");
  // The overlay is not built after a mesh failure, so `error` still describes the first problem
  // and the single test below covers both programs.
  m->overlayProgram = m->meshProgram ? build(kOverlayVs, kOverlayFs, "overlay") : 0;
  if (!m->overlayProgram) return false;
  m->meshViewProj = glGetUniformLocation(m->meshProgram, "uViewProj");
  m->overlayViewProj = glGetUniformLocation(m->overlayProgram, "uViewProj");
  m->overlayKind = glGetUniformLocation(m->overlayProgram, "uKind");
  m->overlayRight = glGetUniformLocation(m->overlayProgram, "uRight");
  m->overlayUp = glGetUniformLocation(m->overlayProgram, "uUp");

  glGenBuffers(1, &m->instanceVbo);
  // Only the per-vertex attributes are recorded here. The instance attributes are set again for
  // each run, as their offset changes with the frame's contents.
  for (int k = 0; k < kKinds; ++k) {
    std::vector<MeshVertex> v = MeshBuilder::Build(static_cast<MeshKind>(k));
    auto i = static_cast<size_t>(k);
    m->meshVertices[i] = static_cast<GLsizei>(v.size());
    glGenVertexArrays(1, &m->meshVao[i]);
    glGenBuffers(1, &m->meshVbo[i]);
    glBindVertexArray(m->meshVao[i]);
    glBindBuffer(GL_ARRAY_BUFFER, m->meshVbo[i]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  }

  const float corners[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenBuffers(1, &m->quadVbo);
  glBindBuffer(GL_ARRAY_BUFFER, m->quadVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  // Builds a vertex array with the shared square at location 0 and per-instance attributes from
  // location 1 up, packed tightly in the order of `widths`. The buffer bound at each
  // glVertexAttribPointer call is the one that attribute reads, so `inst` is bound only after the
  // corners are set.
  auto cornerVao = [&](GLuint& vao, GLuint& inst, std::initializer_list<int> widths) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &inst);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, inst);
    int stride = 0;
    for (int w : widths) stride += w;
    int offset = 0, loc = 1;
    for (int w : widths) {
      glEnableVertexAttribArray(static_cast<GLuint>(loc));
      glVertexAttribPointer(static_cast<GLuint>(loc), w, GL_FLOAT, GL_FALSE,
                            stride * static_cast<int>(sizeof(float)),
                            reinterpret_cast<const void*>(static_cast<size_t>(offset) * sizeof(float)));
      glVertexAttribDivisor(static_cast<GLuint>(loc), 1);
      offset += w;
      ++loc;
    }
  };
  // A stride of 20 bytes, with alpha at byte 16. The shader declares aB as a vec4, but for shadows
  // it reads only x.
  cornerVao(m->shadowVao, m->shadowInstanceVbo, {4, 1});
  cornerVao(m->particleVao, m->particleInstanceVbo, {4, 4});

  glGenVertexArrays(1, &m->stripVao);
  glGenBuffers(1, &m->stripVbo);
  glBindVertexArray(m->stripVao);
  glBindBuffer(GL_ARRAY_BUFFER, m->stripVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                        reinterpret_cast<const void*>(offsetof(StripVertex, c)));
  glBindVertexArray(0);

  // The light: warm, from above and a little in front of the camera, so fronts and tops read.
  glUseProgram(m->meshProgram);
  // Points towards the light. It must have unit length because the shader uses its dot product
  // with the normal directly as brightness. These light uniforms stay in the program and are not
  // set again by Draw.
  Vector3 l = Vector3{-0.45f, 1.0f, -0.6f}.Normalized();
  glUniform3f(glGetUniformLocation(m->meshProgram, "uLightDir"), l.x, l.y, l.z);
  glUniform3f(glGetUniformLocation(m->meshProgram, "uLight"), 0.5f, 0.45f, 0.36f);
  glUniform3f(glGetUniformLocation(m->meshProgram, "uSky"), 0.6f, 0.58f, 0.6f);
  glUniform3f(glGetUniformLocation(m->meshProgram, "uGround"), 0.4f, 0.32f, 0.3f);
  // GL holds an error until it is read, so this one check covers all the setup calls above.
  return glGetError() == GL_NO_ERROR || (error = "GL error while building the renderer", false);
}

void SceneRenderer::Draw(const DrawList& list, int width, int height) {
  m->drawCalls = 0;
  const CameraView& cam = list.camera;
  glViewport(0, 0, width, height);
  glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our world is left-handed (x right, y up, z forward): counter-clockwise triangles about
  // their outward normal land clockwise on screen.
  glFrontFace(GL_CW);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const float* vp = cam.viewProjection.m;
  glUseProgram(m->meshProgram);
  glUniformMatrix4fv(m->meshViewProj, 1, GL_FALSE, vp);
  glUniform3f(glGetUniformLocation(m->meshProgram, "uEye"), cam.position.x, cam.position.y, cam.position.z);
  glUniform3f(glGetUniformLocation(m->meshProgram, "uFogColor"), cam.background.r, cam.background.g,
              cam.background.b);
  // Fog starts at a quarter of the far distance and peaks at 0.6 of it: from 25 to 60 for a far
  // clip of 100.
  glUniform2f(glGetUniformLocation(m->meshProgram, "uFog"), cam.farClip * 0.25f, cam.farClip * 0.6f);
  if (m->tile <= 0 && cam.fromScene) {
    // Tiles sized to the scene's own scale, taken once from how far the first camera looks (so
    // switching to a reveal camera does not resize the floor).
    Vector3 fwd = cam.rotation * Vector3::Forward();
    // When the camera looks clearly downwards, this is the distance along its view to height 0: at
    // height 10 with fwd.y at -0.5 it is 20, which gives tiles of 1 unit. Nearly level views would
    // make it huge, so they use the distance from the origin instead.
    float dist = fwd.y < -0.1f ? cam.position.y / -fwd.y : (cam.position).Magnitude();
    m->tile = std::max(0.01f, dist / 20.0f);
  }
  // Until a size is known, the huge value keeps surfaces below the shader's tiling threshold and
  // avoids a division by zero.
  glUniform1f(glGetUniformLocation(m->meshProgram, "uTile"), m->tile > 0 ? m->tile : 1e9f);
  glUseProgram(m->overlayProgram);
  glUniformMatrix4fv(m->overlayViewProj, 1, GL_FALSE, vp);

  // Opaque meshes, then what lies on them (shadows, ribbons), then see-through parts and sparks.
  m->DrawMeshes(list);
  // Shadows and ribbons leave no depth behind, so the see-through meshes and particles drawn later
  // are hidden only by opaque meshes and blend over the rest.
  m->DrawShadows(list);
  m->DrawStrips(list);
  m->DrawSeeThrough(list);
  m->DrawParticles(list);
  glBindVertexArray(0);
}
