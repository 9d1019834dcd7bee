// Which walkers stand near which: a grid of square cells over the floor, rebuilt every crowd step,
// so finding a walker's neighbours reads the few cells around it (cost per walker, not per pair).
// Knows nothing of paths or the mesh.
#pragma once

#include <cstddef>
#include <vector>

class NeighbourGrid {
 public:
  /// Files `count` walkers by where they stand; `pos` holds x, y, z of each, `height` their heights.
  /// Both arrays are read again by Nearest and must stay as they are until the next Build. `cell`
  /// is the cell width: a query reaching no farther than it reads at most 3 x 3 cells. Walkers
  /// spread over no more than a few cells each are filed in a plain grid over their bounds, where
  /// a query reads three runs of memory; a crowd spread much wider, in hashed buckets.
  void Build(const float* pos, const float* height, int count, float cell);

  /// The up to `max` walkers nearest walker `self` on the floor (distance across, height ignored)
  /// within `range`, nearest first, into `out` (their numbers in Build) and `outDistSqr` (squared
  /// distances). Walkers whose height bands (centred on their positions) do not overlap are on other
  /// floors and never neighbours. Cells are met row by row (z, then x, ascending), within a cell
  /// the higher number first; of two at the same distance the one met first stays first, unless a
  /// farther one was already kept (then the later one goes before its equal).
  int Nearest(int self, float range, int* out, float* outDistSqr, int max) const;

 private:
  // The most cells a walker may stand for before the crowd goes to hashed buckets.
  static constexpr std::size_t kCellsPerWalker = 16;

  int CellOf(float v) const;
  unsigned Bucket(int x, int z) const;

  // A walker as filed: a cell's (or bucket's) walkers lie side by side, so a query reads a few
  // short runs of memory instead of following links across the whole crowd.
  struct Entry {
    float x, y, z, height;
    int cellX, cellZ, id;
  };

  const float* m_pos = nullptr;
  const float* m_height = nullptr;
  float m_inv = 1;
  unsigned m_mask = 0;
  // Plain grid: the cells from (m_minX, m_minZ), m_spanX to a row; m_spanX 0 while hashed.
  int m_minX = 0, m_minZ = 0, m_spanX = 0, m_spanZ = 0;
  // Cell (or bucket) b's walkers are m_entries[m_start[b], m_start[b + 1]); a row of cells is one run.
  std::vector<int> m_start;
  std::vector<Entry> m_entries;
  std::vector<unsigned> m_bucketOf;  // cell or bucket of each walker
  std::vector<int> m_fill;
  std::vector<Entry> m_filed;  // the next Build's sorting space
};
