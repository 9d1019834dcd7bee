// How a looping tween runs its cycles.
#pragma once

#include <cstdint>

/// Restart: every cycle runs from the start value again. Yoyo: odd cycles forward, even cycles
/// backward (time runs back, so the ease is mirrored too).
enum class LoopType : std::uint8_t { Restart, Yoyo };
