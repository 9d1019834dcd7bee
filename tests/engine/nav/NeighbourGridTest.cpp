// The crowd's neighbour search: the grid must find exactly the walkers a look at every pair finds
// (nearest first, at most the asked number, none on another floor), wherever cell borders fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/detail/NeighbourGrid.h"

namespace {

struct Walkers {
  std::vector<float> pos;     // x, y, z each
  std::vector<float> height;  // one each
  void Add(float x, float y, float z, float h = 20) {
    pos.insert(pos.end(), {x, y, z});
    height.push_back(h);
  }
  int count() const { return static_cast<int>(height.size()); }
};

/// Every other walker, checked one by one.
std::vector<int> ByEveryPair(const Walkers& w, int self, float range, int max) {
  std::vector<std::pair<float, int>> found;
  for (int j = 0; j < w.count(); ++j) {
    if (j == self) continue;
    const float* p = &w.pos[static_cast<size_t>(self) * 3];
    const float* q = &w.pos[static_cast<size_t>(j) * 3];
    if (std::fabs(p[1] - q[1]) >=
        (w.height[static_cast<size_t>(self)] + w.height[static_cast<size_t>(j)]) / 2)
      continue;
    const float d = (p[0] - q[0]) * (p[0] - q[0]) + (p[2] - q[2]) * (p[2] - q[2]);
    if (d <= range * range) found.push_back({d, j});
  }
  std::sort(found.begin(), found.end());
  std::vector<int> ids;
  for (size_t i = 0; i < found.size() && static_cast<int>(i) < max; ++i) ids.push_back(found[i].second);
  return ids;
}

std::vector<int> ByGrid(const Walkers& w, float cell, int self, float range, int max) {
  NeighbourGrid grid;
  grid.Build(w.pos.data(), w.height.data(), w.count(), cell);
  std::vector<int> ids(static_cast<size_t>(std::max(max, 1)));
  std::vector<float> dists(ids.size());
  const int n = grid.Nearest(self, range, ids.data(), dists.data(), max);
  ids.resize(static_cast<size_t>(n));
  for (int i = 1; i < n; ++i) EXPECT_LE(dists[static_cast<size_t>(i) - 1], dists[static_cast<size_t>(i)]);
  return ids;
}

TEST(NeighbourGrid, FindsWhatEveryPairFindsAcrossCellBorders) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 4>> walkers;  // x, y, z, height; walker 0 asks
    float cell, range;
    int max;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"neighbours across the origin's four cells",
       {{0.5f, 0, 0.5f, 20}, {-0.5f, 0, -0.5f, 20}, {-14, 0, 0, 20}, {0, 0, 14.9f, 20}},
       15,
       15,
       6,
       {1, 3, 2}},
      {"just outside the range stays out",
       {{10, 0, 10, 20}, {25.01f, 0, 10, 20}, {10, 0, -4.9f, 20}},
       15,
       15,
       6,
       {2}},
      {"exactly at the range counts", {{0, 0, 0, 20}, {15, 0, 0, 20}}, 15, 15, 6, {1}},
      {"only the nearest are kept",
       {{-30, 0, -30, 20},
        {-29, 0, -30, 20},
        {-31.5f, 0, -30, 20},
        {-30, 0, -27, 20},
        {-30, 0, -34, 20},
        {-25, 0, -30, 20},
        {-36, 0, -30, 20},
        {-30, 0, -37, 20}},
       15,
       15,
       3,
       {1, 2, 3}},
      {"another floor is no neighbour", {{0, 0, 0, 20}, {1, 25, 0, 20}, {2, 19, 0, 20}}, 15, 15, 6, {2}},
      {"a range shorter than the cell",
       {{7.5f, 0, 7.5f, 20}, {7.5f, 0, 12, 20}, {7.5f, 0, 13, 20}},
       15,
       5,
       6,
       {1}},
      {"alone", {{100, 0, 100, 20}, {-100, 0, -100, 20}}, 15, 15, 6, {}},
  };
  for (const Case& c : cases) {
    Walkers w;
    for (const auto& a : c.walkers) w.Add(a[0], a[1], a[2], a[3]);
    EXPECT_EQ(ByGrid(w, c.cell, 0, c.range, c.max), c.expected) << c.what;
    EXPECT_EQ(ByEveryPair(w, 0, c.range, c.max), c.expected) << c.what << " (the reference itself)";
  }
}

// Which of two walkers at the same distance comes first decides which are kept when more are in
// range than asked for, and the order the crowd adds their pushes up in: it must not change with
// how the grid files them.
TEST(NeighbourGrid, BreaksTiesByTheOrderCellsAndWalkersAreMet) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 3>> walkers;  // x, y, z; walker 0 asks
    int max;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"of two cells in a row, the first one's walker first",
       {{0.5f, 0, 0.5f}, {-1.5f, 0, 0.5f}, {2.5f, 0, 0.5f}},
       6,
       {1, 2}},
      {"of two rows, the first one's walker first",
       {{0.5f, 0, 0.5f}, {0.5f, 0, 2.5f}, {0.5f, 0, -1.5f}},
       6,
       {2, 1}},
      {"within one cell the higher number first",
       {{0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {0.5f, 0, 2.5f}},
       6,
       {2, 1}},
      {"a full list keeps the ones met first",
       {{0.5f, 0, 0.5f}, {-1.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {0.5f, 0, 2.5f}},
       2,
       {1, 3}},
      {"before a farther one, the one met later goes first",
       {{0.5f, 0, 0.5f}, {-1.5f, 0, 0.5f}, {-2.5f, 0, 0.5f}, {2.5f, 0, 0.5f}},
       6,
       {3, 1, 2}},
  };
  for (const Case& c : cases) {
    Walkers w;
    for (const auto& a : c.walkers) w.Add(a[0], a[1], a[2]);
    EXPECT_EQ(ByGrid(w, 15, 0, 15, c.max), c.expected) << c.what;
  }
}

TEST(NeighbourGrid, AgreesWithEveryPairForACrowdedFloor) {
  Random random(7);
  Walkers w;
  for (int i = 0; i < 300; ++i)
    w.Add(random.Range(-150.0f, 150.0f), random.Range(-1.0f, 1.0f), random.Range(-150.0f, 150.0f));
  // A dense knot where more walkers are in range than are kept.
  for (int i = 0; i < 20; ++i) w.Add(random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f));
  for (int self = 0; self < w.count(); ++self)
    ASSERT_EQ(ByGrid(w, 15, self, 15, 6), ByEveryPair(w, self, 15, 6)) << "walker " << self;
  // One walker far away (another map) spreads the crowd over too many cells for a plain grid:
  // the hashed buckets must find the same.
  w.Add(1e6f, 0, -1e6f);
  for (int self = 0; self < w.count(); ++self)
    ASSERT_EQ(ByGrid(w, 15, self, 15, 6), ByEveryPair(w, self, 15, 6)) << "walker " << self << " (hashed)";
}

// Ties must come out the same however the walkers are filed (the ties above, once more with a
// far walker that makes the grid hash its buckets).
TEST(NeighbourGrid, BreaksTiesTheSameWhenHashed) {
  Walkers w;
  for (const auto& a : std::vector<std::array<float, 3>>{{0.5f, 0, 0.5f},
                                                         {-1.5f, 0, 0.5f},
                                                         {-2.5f, 0, 0.5f},
                                                         {2.5f, 0, 0.5f},
                                                         {0.5f, 0, 2.5f},
                                                         {0.5f, 0, -1.5f}})
    w.Add(a[0], a[1], a[2]);
  const std::vector<int> plain = ByGrid(w, 15, 0, 15, 6);
  EXPECT_EQ(plain, (std::vector<int>{3, 4, 1, 5, 2}));
  w.Add(-1e6f, 0, 1e6f);
  EXPECT_EQ(ByGrid(w, 15, 0, 15, 6), plain);
}

}  // namespace
