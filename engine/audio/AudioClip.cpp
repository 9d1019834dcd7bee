/*
 * Cleans samples once on construction, so pcm16 can scale them without overflow.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(int id, std::string name, std::vector<float> samples)
    : m_id(id), m_name(std::move(name)), m_samples(std::move(samples)) {
  for (float& s : m_samples) {
    // Must come before the clamp, which lets NaN through; infinities become 0, not full scale.
    if (!std::isfinite(s)) s = 0.0f;
    s = std::clamp(s, -1.0f, 1.0f);
  }
}

std::vector<std::int16_t> AudioClip::pcm16() const {
  std::vector<std::int16_t> out;
  out.reserve(m_samples.size());
  // -1 gives -32767 and 0.5 gives 16384.
  for (float s : m_samples) out.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
  return out;
}
