// The synthesis is deliberately simple: sine partials with exponential decays for chimes and
// coins, pitch sweeps for pick-up blips, filtered noise for steps and keys.
#include "game/core/ShopSounds.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

namespace {
using Synth::Buffer;
using Synth::Burst;
using Synth::kRate;
using Synth::Make;
using Synth::Sweep;
using Synth::Tone;
constexpr float kTwoPi = 6.28318530718f;

// Note frequencies used below (equal temperament, A4 = 440 Hz).
constexpr float G4 = 392.00f, C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, C6 = 1046.50f;

Buffer BedBought() {
  Buffer b = Make(0.7f);
  const float notes[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) {
    Tone(b, 0.08f * i, notes[i], 1.0f, 0.12f);
    Tone(b, 0.08f * i, notes[i] * 2.0f, 0.3f, 0.06f);
  }
  return b;
}

Buffer Achievement() {
  Buffer b = Make(1.1f);
  const float lead[] = {G4, C5, E5, G5};
  for (int i = 0; i < 4; ++i) Tone(b, 0.11f * i, lead[i], 0.8f, 0.09f);
  for (float f : {C5, E5, G5, C6}) {
    Tone(b, 0.44f, f, 0.5f, 0.25f);
    Tone(b, 0.44f, f * 2.0f, 0.12f, 0.12f);
  }
  return b;
}

Buffer Click() {
  Buffer b = Make(0.05f);
  Tone(b, 0.0f, 1400.0f, 1.0f, 0.008f, 0.0005f);
  Burst(b, 0.0f, 0.01f, 4000.0f, 0.4f, 7u);
  return b;
}

Buffer Coin(float f1, float f2, float length) {
  Buffer b = Make(length);
  Tone(b, 0.0f, f1, 0.7f, length * 0.25f, 0.001f);
  Tone(b, 0.045f, f2, 1.0f, length * 0.35f, 0.001f);
  Tone(b, 0.045f, f2 * 2.76f, 0.15f, length * 0.1f, 0.001f);  // a bell-like inharmonic overtone
  return b;
}

Buffer Footstep(float thumpHz, std::uint32_t seed) {
  Buffer b = Make(0.09f);
  Burst(b, 0.0f, 0.09f, 900.0f, 1.0f, seed, thumpHz);
  return b;
}

Buffer Hover() {
  // Whole periods of 110 Hz and of the 5 Hz wobble, so the clip loops without a seam.
  Buffer b = Make(0.6f);
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float wobble = 1.0f + 0.15f * std::sin(kTwoPi * 5.0f * t);
    float s = 0.0f;
    for (int h = 1; h <= 5; ++h) s += std::sin(kTwoPi * 110.0f * h * t) / static_cast<float>(h);
    b[i] = s * wobble;
  }
  return b;
}

Buffer Blip(float f0, float f1, float length) {
  Buffer b = Make(length);
  Sweep(b, f0, f1, 1.0f);
  return b;
}

Buffer Typing() {
  Buffer b = Make(0.6f);
  const float keys[] = {0.0f, 0.11f, 0.19f, 0.32f, 0.41f, 0.52f};
  std::uint32_t seed = 11u;
  for (float k : keys) {
    Burst(b, k, 0.018f, 5000.0f, 1.0f, seed, 0.0f);
    Tone(b, k, 2200.0f + 150.0f * static_cast<float>(seed % 3), 0.3f, 0.004f, 0.0005f);
    seed += 17u;
  }
  return b;
}

}  // namespace

namespace ShopSounds {

void AddTo(ClipLibrary& lib) {
  lib.Add(kBedBought, BedBought());
  lib.Add(kAchievement, Achievement());
  lib.Add(kClick, Click());
  lib.Add(kMoneyGive, Coin(1568.0f, 2093.0f, 0.3f));
  lib.Add(kFootRight, Footstep(95.0f, 3u));
  lib.Add(kFootLeft, Footstep(85.0f, 5u));
  lib.Add(kHover, Hover());
  lib.Add(kItemCollect, Blip(500.0f, 1000.0f, 0.12f));
  lib.Add(kItemGive, Blip(900.0f, 450.0f, 0.14f));
  lib.Add(kMoney, Coin(1976.0f, 2637.0f, 0.22f));
  lib.Add(kTyping, Typing());
}

ClipLibrary& Library() {
  // Filled once per process: scenes come and go, the clips stay where they were handed out.
  static ClipLibrary& shared = []() -> ClipLibrary& {
    AddTo(ClipLibrary::Shared());
    return ClipLibrary::Shared();
  }();
  return shared;
}

}  // namespace ShopSounds
