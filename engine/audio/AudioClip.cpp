#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(int id, std::string name, std::vector<float> samples)
    : m_id(id), m_name(std::move(name)), m_samples(std::move(samples)) {
  m_pcm16.reserve(m_samples.size());
  for (float& s : m_samples) {
    if (!std::isfinite(s)) s = 0.0f;
    s = std::clamp(s, -1.0f, 1.0f);
    m_pcm16.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
  }
}
