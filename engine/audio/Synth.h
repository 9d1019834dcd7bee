// Small building blocks for sounds made in code rather than read from files: decaying sine
// partials, pitch sweeps and bursts of filtered noise, written into a buffer of samples at
// AudioClip::kSampleRate. Deterministic: the same calls give the same samples on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace Synth {

using Buffer = std::vector<float>;

inline constexpr float kRate = 44100.0f;

/// `seconds` of silence to write into.
Buffer Make(float seconds);
/// A decaying sine partial starting at `start` seconds (amplitude `amp`, 1/e decay `decay` s).
void Tone(Buffer& b, float start, float freq, float amp, float decay, float attack = 0.004f);
/// A tone whose pitch glides from f0 to f1 over the whole buffer, with a soft envelope.
void Sweep(Buffer& b, float f0, float f1, float amp);
/// A burst of low-passed noise (a step, a key) from a fixed seed, plus an optional low thump.
void Burst(Buffer& b, float start, float length, float cutoff, float amp, std::uint32_t seed,
           float thumpHz = 0);
/// Brings the buffer to a common peak and fades both ends over 3 ms, so nothing clicks.
void Finish(Buffer& b);

}  // namespace Synth
