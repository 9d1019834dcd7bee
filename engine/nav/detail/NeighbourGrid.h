// Which walkers stand near which: a grid of square cells over the floor, rebuilt every crowd step,
// so finding a walker's neighbours reads the few cells around it (cost per walker, not per pair).
// Knows nothing of paths or the mesh.
#pragma once

#include <vector>

class NeighbourGrid {
 public:
  /// Files `count` walkers by where they stand; `pos` holds x, y, z of each, `height` their heights.
  /// Both arrays are read again by Nearest and must stay as they are until the next Build. `cell`
  /// is the cell width: queries reaching no farther than it read at most 2 x 2 cells.
  void Build(const float* pos, const float* height, int count, float cell);

  /// The up to `max` walkers nearest walker `self` on the floor (distance across, height ignored)
  /// within `range`, nearest first, into `out` (their numbers in Build) and `outDistSqr` (squared
  /// distances). Walkers whose height bands (centred on their positions) do not overlap are on other
  /// floors and never neighbours. Of two at the same distance, the one met later comes first.
  int Nearest(int self, float range, int* out, float* outDistSqr, int max) const;

 private:
  int CellOf(float v) const;
  unsigned Bucket(int x, int z) const;

  const float* m_pos = nullptr;
  const float* m_height = nullptr;
  float m_inv = 1;
  unsigned m_mask = 0;
  std::vector<int> m_head;  // first walker of each bucket, -1 for none
  std::vector<int> m_next;  // next walker of the same bucket
  std::vector<int> m_cellX, m_cellZ;
};
