// Open-addressing map from a grid cell key to the items bucketed there, for the broad phase:
// lookups are the hot path of every step and query. Cells are never removed (an emptied cell keeps
// its slot), so references stay valid until the table grows.
#pragma once

#include <cstdint>
#include <vector>

namespace physics {

template <class T>
class CellTable {
 public:
  CellTable() { Reset(64); }

  std::vector<T>* Find(std::uint64_t key) {
    for (std::size_t i = Hash(key);; i = (i + 1) & m_mask) {
      std::uint32_t s = m_slot[i];
      if (s == 0) return nullptr;
      if (m_key[i] == key) return &m_cells[s - 1];
    }
  }

  std::vector<T>& Get(std::uint64_t key) {
    if (std::vector<T>* found = Find(key)) return *found;
    if ((m_cells.size() + 1) * 2 > m_key.size()) Grow();
    m_cells.emplace_back();
    Insert(key, static_cast<std::uint32_t>(m_cells.size()));
    return m_cells.back();
  }

  void Clear() {
    m_cells.clear();
    Reset(64);
  }

 private:
  std::size_t Hash(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
  }
  void Reset(std::size_t capacity) {
    m_key.assign(capacity, 0);
    m_slot.assign(capacity, 0);
    m_mask = capacity - 1;
  }
  void Insert(std::uint64_t key, std::uint32_t slot) {
    std::size_t i = Hash(key);
    while (m_slot[i] != 0) i = (i + 1) & m_mask;
    m_key[i] = key;
    m_slot[i] = slot;
  }
  void Grow() {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> slots;
    keys.swap(m_key);
    slots.swap(m_slot);
    Reset(keys.size() * 2);
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (slots[i] != 0) Insert(keys[i], slots[i]);
  }

  std::vector<std::uint64_t> m_key;
  std::vector<std::uint32_t> m_slot;  // 1 + index into m_cells; 0 = empty
  std::vector<std::vector<T>> m_cells;
  std::size_t m_mask = 0;
};

}  // namespace physics
