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
  m_entries.resize(n);
  m_bucketOf.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Entry& e = m_entries[i];
    e = {pos[i * 3],         pos[i * 3 + 1],         pos[i * 3 + 2],     height[i],
         CellOf(pos[i * 3]), CellOf(pos[i * 3 + 2]), static_cast<int>(i)};
  }
  int minX = 0, maxX = -1, minZ = 0, maxZ = -1;
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = m_entries[i];
    minX = i ? std::min(minX, e.cellX) : e.cellX;
    maxX = i ? std::max(maxX, e.cellX) : e.cellX;
    minZ = i ? std::min(minZ, e.cellZ) : e.cellZ;
    maxZ = i ? std::max(maxZ, e.cellZ) : e.cellZ;
  }
  // A plain grid while it has no more than a handful of cells per walker (clearing and summing
  // its cells is part of every step, so a few walkers spread over two maps would pay more for the
  // grid than for their queries); hashed buckets for a crowd spread wider.
  const double cells = (static_cast<double>(maxX) - minX + 1) * (static_cast<double>(maxZ) - minZ + 1);
  size_t buckets = 0;
  if (n > 0 && cells <= static_cast<double>(kCellsPerWalker * n)) {
    m_minX = minX;
    m_minZ = minZ;
    m_spanX = maxX - minX + 1;
    m_spanZ = maxZ - minZ + 1;
    buckets = static_cast<size_t>(m_spanX) * static_cast<size_t>(m_spanZ);
    for (size_t i = 0; i < n; ++i) {
      const Entry& e = m_entries[i];
      m_bucketOf[i] = static_cast<unsigned>((e.cellZ - m_minZ) * m_spanX + (e.cellX - m_minX));
    }
  } else {
    m_spanX = m_spanZ = 0;
    buckets = 16;
    while (buckets < 2 * n) buckets *= 2;
    m_mask = static_cast<unsigned>(buckets - 1);
    for (size_t i = 0; i < n; ++i) m_bucketOf[i] = Bucket(m_entries[i].cellX, m_entries[i].cellZ);
  }
  m_start.assign(buckets + 1, 0);
  for (size_t i = 0; i < n; ++i) ++m_start[m_bucketOf[i] + 1];
  for (size_t c = 0; c < buckets; ++c) m_start[c + 1] += m_start[c];
  // Sorted by cell (or bucket), the highest number first within each: the order a query meets
  // walkers in (and so which of two at the same distance comes first) is part of the result.
  m_filed.resize(n);
  m_fill.assign(m_start.begin(), m_start.end() - 1);
  for (size_t i = n; i-- > 0;) m_filed[static_cast<size_t>(m_fill[m_bucketOf[i]]++)] = m_entries[i];
  m_entries.swap(m_filed);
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
  const auto visit = [&](const Entry* e, const Entry* end, int cx, int cz, bool checkCell)
      __attribute__((always_inline)) {
    for (; e != end; ++e) {
      if (e->id == self || (checkCell && (e->cellX != cx || e->cellZ != cz))) continue;
      const float dy = p[1] - e->y;
      if (std::fabs(dy) >= (h + e->height) / 2.0f) continue;
      const float dx = p[0] - e->x, dz = p[2] - e->z;
      const float distSqr = dx * dx + dz * dz;
      if (distSqr > range * range) continue;
      n = Insert(e->id, distSqr, out, outDistSqr, n, max);
    }
  };
  const Entry* entries = m_entries.data();
  if (m_spanX > 0) {
    // The cells of one row lie side by side: one run per row, in the order the cells are met.
    const int fromX = std::max(x0, m_minX) - m_minX, toX = std::min(x1, m_minX + m_spanX - 1) - m_minX;
    if (fromX > toX) return n;
    for (int cz = std::max(z0, m_minZ); cz <= std::min(z1, m_minZ + m_spanZ - 1); ++cz) {
      const size_t row = static_cast<size_t>(cz - m_minZ) * static_cast<size_t>(m_spanX);
      visit(entries + m_start[row + static_cast<size_t>(fromX)],
            entries + m_start[row + static_cast<size_t>(toX) + 1], 0, 0, false);
    }
    return n;
  }
  for (int cz = z0; cz <= z1; ++cz)
    for (int cx = x0; cx <= x1; ++cx) {
      const unsigned b = Bucket(cx, cz);
      visit(entries + m_start[b], entries + m_start[b + 1], cx, cz, true);
    }
  return n;
}
