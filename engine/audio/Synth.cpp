#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

static_assert(Synth::kRate == static_cast<float>(AudioClip::kSampleRate));

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.8f;

// Noise from a fixed-seed generator, so every run synthesises the same samples.
struct Noise {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};
}  // namespace

namespace Synth {

Buffer Make(float seconds) {
  return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A decaying sine partial starting at `start` seconds.
void Tone(Buffer& b, float start, float freq, float amp, float decay, float attack) {
  const size_t first = static_cast<size_t>(start * kRate);
  for (size_t i = first; i < b.size(); ++i) {
    const float t = static_cast<float>(i - first) / kRate;
    const float env = std::min(1.0f, t / attack) * std::exp(-t / decay);
    if (env < 1e-4f && t > attack) break;
    b[i] += amp * env * std::sin(kTwoPi * freq * t);
  }
}

// A tone whose pitch glides from f0 to f1 over the buffer, with a soft envelope.
void Sweep(Buffer& b, float f0, float f1, float amp) {
  float phase = 0.0f;
  const float n = static_cast<float>(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    const float u = static_cast<float>(i) / n;
    phase += kTwoPi * (f0 + (f1 - f0) * u) / kRate;
    const float env = std::sin(3.14159265f * u);
    b[i] += amp * env * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
  }
}

// A burst of low-passed noise (a step, a key) plus an optional low thump.
void Burst(Buffer& b, float start, float length, float cutoff, float amp, std::uint32_t seed, float thumpHz) {
  Noise noise{seed};
  const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
  float low = 0.0f;
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  for (size_t k = 0; k < count && first + k < b.size(); ++k) {
    const float t = static_cast<float>(k) / kRate;
    const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / (length * 0.3f));
    low += alpha * (noise.Next() - low);
    float s = low * 2.5f;
    if (thumpHz > 0) s += 0.8f * std::sin(kTwoPi * thumpHz * t);
    b[first + k] += amp * env * s;
  }
}

void Finish(Buffer& b) {
  float peak = 0.0f;
  for (float s : b) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f)
    for (float& s : b) s *= kPeak / peak;
  const size_t fade = std::min(b.size() / 2, static_cast<size_t>(0.003f * kRate));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

}  // namespace Synth
