// Which object layers a physics query looks at: bit n set = layer n (0..31) counts.
#pragma once

#include <cstdint>

struct LayerMask {
  std::uint32_t value = 0;  // a mask field left unset matches nothing, as scene data expects

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: masks are written as bit sets

  static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  /// The mask of one layer; out-of-range layers give an empty mask.
  static constexpr LayerMask Layer(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(0u);
  }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr bool operator==(const LayerMask&) const = default;
};
