#include "engine/nav/detail/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

int NeighbourGrid::CellOf(float v) const {
  // Rounded down without a library call; far-off values are clamped to stay a valid int.
  const float f = std::clamp(v * m_inv, -1e9f, 1e9f);
  const int i = static_cast<int>(f);
  return i - (f < static_cast<float>(i) ? 1 : 0);
}

unsigned NeighbourGrid::Bucket(int x, int z) const {
  return (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u) & m_mask;
}

void NeighbourGrid::Build(const float* pos, const float* height, int count, float cell) {
  m_pos = pos;
  m_height = height;
  m_inv = 1.0f / std::max(cell, 1e-3f);
  const size_t n = static_cast<size_t>(std::max(count, 0));
  size_t buckets = 16;
  while (buckets < 2 * n) buckets *= 2;
  m_mask = static_cast<unsigned>(buckets - 1);
  m_head.assign(buckets, -1);
  m_next.resize(n);
  m_cellX.resize(n);
  m_cellZ.resize(n);
  for (size_t i = 0; i < n; ++i) {
    m_cellX[i] = CellOf(pos[i * 3]);
    m_cellZ[i] = CellOf(pos[i * 3 + 2]);
    int& head = m_head[Bucket(m_cellX[i], m_cellZ[i])];
    m_next[i] = head;
    head = static_cast<int>(i);
  }
}

namespace {
/// Keeps `id` among the `max` nearest, ascending by distance; an equal distance goes before the
/// ones already there, a full list drops a candidate no nearer than its last.
int Insert(int id, float distSqr, int* ids, float* dists, int n, int max) {
  int at = n;
  if (n > 0 && distSqr >= dists[n - 1]) {
    if (n >= max) return n;
  } else {
    at = 0;
    while (at < n && distSqr > dists[at]) ++at;
    const int moved = std::min(n - at, max - (at + 1));
    for (int i = moved - 1; i >= 0; --i) {
      ids[at + 1 + i] = ids[at + i];
      dists[at + 1 + i] = dists[at + i];
    }
  }
  ids[at] = id;
  dists[at] = distSqr;
  return std::min(n + 1, max);
}
}  // namespace

int NeighbourGrid::Nearest(int self, float range, int* out, float* outDistSqr, int max) const {
  if (max <= 0) return 0;
  const float* p = m_pos + static_cast<size_t>(self) * 3;
  const float h = m_height[self];
  int n = 0;
  const int x0 = CellOf(p[0] - range), x1 = CellOf(p[0] + range);
  const int z0 = CellOf(p[2] - range), z1 = CellOf(p[2] + range);
  for (int cz = z0; cz <= z1; ++cz)
    for (int cx = x0; cx <= x1; ++cx)
      for (int j = m_head[Bucket(cx, cz)]; j >= 0; j = m_next[static_cast<size_t>(j)]) {
        const size_t k = static_cast<size_t>(j);
        if (j == self || m_cellX[k] != cx || m_cellZ[k] != cz) continue;
        const float* q = m_pos + k * 3;
        const float dy = p[1] - q[1];
        if (std::fabs(dy) >= (h + m_height[k]) / 2.0f) continue;
        const float dx = p[0] - q[0], dz = p[2] - q[2];
        const float distSqr = dx * dx + dz * dz;
        if (distSqr > range * range) continue;
        n = Insert(j, distSqr, out, outDistSqr, n, max);
      }
  return n;
}
