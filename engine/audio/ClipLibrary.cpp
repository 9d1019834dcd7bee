// The synthesis is deliberately simple: sine partials with exponential decays for chimes and
// coins, pitch sweeps for pick-up blips, filtered noise for steps and keys. Every clip starts and
// ends at zero (short fades) so nothing clicks, and is normalised to the same peak.
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.8f;

using Buffer = std::vector<float>;

Buffer Make(float seconds) {
  return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A decaying sine partial starting at `start` seconds.
void Tone(Buffer& b, float start, float freq, float amp, float decay, float attack = 0.004f) {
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

// Noise from a fixed-seed generator, so every run synthesises the same samples.
struct Noise {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// A burst of low-passed noise (a step, a key) plus an optional low thump.
void Burst(Buffer& b, float start, float length, float cutoff, float amp, std::uint32_t seed,
           float thumpHz = 0) {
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

ClipLibrary::ClipLibrary() : m_silent(0, "silence", Buffer(static_cast<size_t>(0.05f * kRate), 0.0f)) {
  Add(kBedBought, BedBought());
  Add(kAchievement, Achievement());
  Add(kClick, Click());
  Add(kMoneyGive, Coin(1568.0f, 2093.0f, 0.3f));
  Add(kFootRight, Footstep(95.0f, 3u));
  Add(kFootLeft, Footstep(85.0f, 5u));
  Add(kHover, Hover());
  Add(kItemCollect, Blip(500.0f, 1000.0f, 0.12f));
  Add(kItemGive, Blip(900.0f, 450.0f, 0.14f));
  Add(kMoney, Coin(1976.0f, 2637.0f, 0.22f));
  Add(kTyping, Typing());
}

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
}

void ClipLibrary::Add(std::string_view name, std::vector<float> samples) {
  Finish(samples);
  const int id = static_cast<int>(m_clips.size()) + 1;
  m_clips.emplace(std::string(name), std::make_unique<AudioClip>(id, std::string(name), std::move(samples)));
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
  auto it = m_clips.find(name);
  return it == m_clips.end() ? nullptr : it->second.get();
}

const AudioClip& ClipLibrary::Get(std::string_view name) const {
  if (const AudioClip* clip = Find(name)) return *clip;
  if (m_warned.insert(std::string(name)).second)
    Log::Warning("audio: no clip named \"", name, "\"; playing silence");
  return m_silent;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : m_clips) names.push_back(name);
  return names;
}
