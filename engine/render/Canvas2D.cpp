#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/GlProgram.h"

namespace {
struct Vertex {
  float pos[2];
  float local[2];
  float half[2];
  float uv[2];
  float color[4];
  float p0[4];  // shape, radius, softness, shade
  float p1[2];  // a, b
};

const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aP0;
layout(location = 6) in vec2 aP1;
uniform vec2 uSize;
out vec2 vLocal;
flat out vec2 vHalf;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vP0;
flat out vec2 vP1;
void main() {
  vLocal = aLocal;
  vHalf = aHalf;
  vUv = aUv;
  vColor = aColor;
  vP0 = aP0;
  vP1 = aP1;
  gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
})";

const char* kFs = R"(#version 330 core
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vP0;
flat in vec2 vP1;
uniform sampler2D uTex;
out vec4 oColor;
const float PI = 3.14159265;

float sdRoundRect(vec2 p, vec2 h, float r) {
  r = min(r, min(h.x, h.y));
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdStar5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdTriangle(vec2 p, float r) {
  const float k = sqrt(3.0);
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}
float Cover(float d, float soft) {
  return soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d, 0.0, 1.0);
}

void main() {
  int shape = int(vP0.x + 0.5);
  float radius = vP0.y, soft = vP0.z, shade = vP0.w;
  vec2 p = vLocal;
  float R = min(vHalf.x, vHalf.y);
  vec4 c = vColor;
  float cover = 1.0;
  if (shape == 0) {
    cover = Cover(sdRoundRect(p, vHalf, radius), soft);
  } else if (shape == 1) {
    cover = Cover(length(p) - R, soft);
  } else if (shape == 2) {
    cover = Cover(abs(length(p) - (R - radius * 0.5)) - radius * 0.5, soft);
  } else if (shape == 3) {  // medal: a thick darker rim, a raised face, an embossed star, a glint
    float l = length(p);
    cover = Cover(l - R, soft);
    vec3 face = c.rgb;
    vec3 rim = c.rgb * vec3(0.82, 0.58, 0.26);
    vec3 edge = c.rgb * vec3(0.55, 0.36, 0.14);
    // Outer edge line, rim band, then the face; the face is lit from the top left.
    vec3 col = mix(edge, rim, clamp(0.5 - (l - R * 0.92), 0.0, 1.0));
    float inner = clamp(0.5 - (l - R * 0.74), 0.0, 1.0);
    vec3 lit = face * (1.0 + 0.16 * clamp((p.y - p.x) / R, -1.0, 1.0));
    col = mix(col, lit, inner);
    // Inner mark: a star pressed into the face, with a light lower lip so it reads as relief.
    float star = sdStar5(p - vec2(0.0, -R * 0.02), R * 0.5, 0.5);
    float lip = sdStar5(p - vec2(R * 0.03, -R * 0.06), R * 0.5, 0.5);
    col = mix(col, min(face * 1.25, vec3(1.0)), clamp(0.5 - lip / max(R * 0.02, 0.5), 0.0, 1.0) * 0.7);
    col = mix(col, rim * 1.05, clamp(0.5 - star / max(R * 0.02, 0.5), 0.0, 1.0));
    float hl = clamp(0.5 - (length(p - vec2(-R * 0.38, R * 0.4)) - R * 0.13), 0.0, 1.0);
    col = mix(col, vec3(1.0, 0.98, 0.88), hl * 0.85);
    c.rgb = col;
  } else if (shape == 4) {  // ticket: a card with a pale border and a round seal
    float d = sdRoundRect(p, vHalf, R * 0.25);
    cover = Cover(d, soft);
    float border = clamp(0.5 - abs(d + R * 0.22) + R * 0.06, 0.0, 1.0);
    vec3 col = mix(c.rgb, vec3(0.85, 1.0, 0.8), border * 0.7);
    float seal = clamp(0.5 - (length(p) - R * 0.42), 0.0, 1.0);
    col = mix(col, c.rgb * 0.7, seal);
    c.rgb = col;
  } else if (shape == 5) {  // pie: the part of a disc between two angles
    cover = Cover(length(p) - R, soft);
    float ang = atan(p.y, p.x);
    float rel = mod(ang - vP1.x, 2.0 * PI);
    if (vP1.y < 0.0) rel = mod(vP1.x - ang, 2.0 * PI);
    if (rel > abs(vP1.y)) cover = 0.0;
  } else if (shape == 6) {
    cover = Cover(sdStar5(p, R, 0.45), soft);
  } else if (shape == 7) {
    vec2 q = abs(vec2(p.x + p.y, p.x - p.y) * 0.70710678);
    float d = sdRoundRect(q, vec2(R * 0.95, R * 0.2), R * 0.2);
    d = min(d, sdRoundRect(q.yx, vec2(R * 0.95, R * 0.2), R * 0.2));
    cover = Cover(d, soft);
  } else if (shape == 8) {
    cover = Cover(sdTriangle(p, R * 0.85) - R * 0.08, soft);
  } else if (shape == 10) {  // gear: eight teeth round a ring with a hole
    float l = length(p);
    float ang = atan(p.y, p.x);
    float teeth = clamp(cos(ang * 8.0) * 2.5, -1.0, 1.0);
    float d = l - R * (0.8 + 0.16 * teeth);
    d = max(d, -(l - R * 0.32));
    cover = Cover(d, soft);
  } else {
    cover = texture(uTex, vUv).a;
  }
  if (shade != 0.0) c.rgb *= 1.0 + shade * clamp(p.y / max(vHalf.y, 1.0), -1.0, 1.0);
  oColor = vec4(c.rgb, c.a * cover);
})";
}  // namespace

struct Canvas2D::Impl {
  GLuint program = 0, vao = 0, vbo = 0, white = 0;
  GLint sizeLoc = -1;
  std::vector<Vertex> verts;
  unsigned batchTexture = 0;
  int width = 1, height = 1;
  int drawCalls = 0;

  void Flush() {
    if (verts.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture ? batchTexture : white);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    ++drawCalls;
    verts.clear();
  }
};

Canvas2D::Canvas2D() : m(std::make_unique<Impl>()) {}
Canvas2D::~Canvas2D() = default;
int Canvas2D::drawCalls() const {
  return m->drawCalls;
}

bool Canvas2D::Init(std::string& error, const std::string& programCacheDir) {
  m->program = gl::BuildProgram(kVs, kFs, error, {programCacheDir, "hud"});
  if (!m->program) return false;
  m->sizeLoc = glGetUniformLocation(m->program, "uSize");
  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vbo);
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  struct Attr {
    int size;
    size_t offset;
  };
  const Attr attrs[] = {{2, offsetof(Vertex, pos)}, {2, offsetof(Vertex, local)}, {2, offsetof(Vertex, half)},
                        {2, offsetof(Vertex, uv)},  {4, offsetof(Vertex, color)}, {4, offsetof(Vertex, p0)},
                        {2, offsetof(Vertex, p1)}};
  for (GLuint i = 0; i < std::size(attrs); ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attrs[i].offset));
  }
  glBindVertexArray(0);
  const unsigned char px[4] = {255, 255, 255, 255};
  glGenTextures(1, &m->white);
  glBindTexture(GL_TEXTURE_2D, m->white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glUseProgram(m->program);
  glUniform1i(glGetUniformLocation(m->program, "uTex"), 0);
  return true;
}

void Canvas2D::Begin(int width, int height) {
  m->width = width > 0 ? width : 1;
  m->height = height > 0 ? height : 1;
  m->drawCalls = 0;
  m->verts.clear();
  m->batchTexture = 0;
  glViewport(0, 0, m->width, m->height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m->program);
  glUniform2f(m->sizeLoc, static_cast<float>(m->width), static_cast<float>(m->height));
  glBindVertexArray(m->vao);
  glActiveTexture(GL_TEXTURE0);
}

void Canvas2D::Draw(const Quad2D& q) {
  if (q.color.a <= 0.002f || q.half.x <= 0 || q.half.y <= 0) return;
  unsigned tex = q.shape == Shape2D::Texture ? q.texture : 0;
  if (tex != m->batchTexture) {
    m->Flush();
    m->batchTexture = tex;
  }
  // One pixel of margin so the anti-aliased edge (and any blur) is not clipped by the quad.
  float pad = 1.0f + q.softness;
  if (q.shape == Shape2D::Texture) pad = 0;
  Vector2 h{q.half.x + pad, q.half.y + pad};
  float rad = q.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};  // local, y up
  Vector2 uvs[4] = {{q.uv0.x, q.uv1.y}, {q.uv1.x, q.uv1.y}, {q.uv1.x, q.uv0.y}, {q.uv0.x, q.uv0.y}};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 l = corners[i];
    // Counter-clockwise on screen means a y-down rotation with the sign flipped.
    float x = l.x * cs - l.y * sn, y = l.x * sn + l.y * cs;
    v[i] = Vertex{{q.center.x + x, q.center.y - y},
                  {l.x, l.y},
                  {q.half.x, q.half.y},
                  {uvs[i].x, uvs[i].y},
                  {q.color.r, q.color.g, q.color.b, q.color.a},
                  {static_cast<float>(static_cast<int>(q.shape)), q.radius, q.softness, q.shade},
                  {q.a, q.b}};
  }
  m->verts.insert(m->verts.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void Canvas2D::SetClip(Vector2 min, Vector2 max) {
  m->Flush();
  // GL counts rows from the bottom; the rectangle is rounded outwards so an edge pixel is kept.
  const int x0 = static_cast<int>(std::floor(min.x)), x1 = static_cast<int>(std::ceil(max.x));
  const int y0 = static_cast<int>(std::floor(min.y)), y1 = static_cast<int>(std::ceil(max.y));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, m->height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Canvas2D::ClearClip() {
  m->Flush();
  glDisable(GL_SCISSOR_TEST);
}

void Canvas2D::End() {
  m->Flush();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
