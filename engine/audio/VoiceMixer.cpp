// Design note: the limiter looks at each sample of the headroom-scaled sum and, when it would pass
// the ceiling, drops its gain at once to exactly what keeps it under (so no sample can reach the
// rail, whatever piles up); the gain then creeps back towards 1 over the release time. The instant
// attack colours the first sample of a peak slightly; at the levels the clips reach together that
// is far less audible than a clipped square edge, and it needs no look-ahead latency.
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

VoiceMixer::VoiceMixer()
    : m_release(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(AudioClip::kSampleRate)))) {
  m_voices.reserve(kMaxVoices);
}

void VoiceMixer::Play(const VoiceStart& start) {
  if (!start.clip || start.clip->empty()) return;
  std::lock_guard lock(m_mutex);
  if (m_voices.size() >= kMaxVoices) return;
  m_voices.push_back({start.voice, start.clip, 0, std::clamp(start.volume, 0.0f, 1.0f), start.loop});
}

void VoiceMixer::Stop(AudioVoice voice) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_voices, [&](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::SetVolume(AudioVoice voice, float volume) {
  std::lock_guard lock(m_mutex);
  for (Voice& v : m_voices)
    if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::SetPaused(bool paused) {
  std::lock_guard lock(m_mutex);
  m_paused = paused;
}

void VoiceMixer::Render(std::int16_t* out, size_t frames) {
  std::lock_guard lock(m_mutex);
  if (m_paused) {
    std::fill_n(out, frames, std::int16_t{0});
    return;
  }
  m_sum.assign(frames, 0.0f);
  m_meter.mostVoices = std::max(m_meter.mostVoices, m_voices.size());
  m_meter.rendered += frames;
  for (Voice& v : m_voices) {
    const std::vector<float>& s = v.clip->samples();
    size_t i = 0;
    while (i < frames && v.position < s.size()) {
      const size_t n = std::min(frames - i, s.size() - v.position);
      const float* src = s.data() + v.position;
      for (size_t k = 0; k < n; ++k) m_sum[i + k] += src[k] * v.volume;
      i += n;
      v.position += n;
      if (v.position >= s.size() && v.loop) v.position = 0;
    }
  }
  std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples().size(); });

  for (size_t i = 0; i < frames; ++i) {
    const float x = m_sum[i] * kHeadroom;
    const float level = std::fabs(x);
    m_meter.peakSum = std::max(m_meter.peakSum, std::fabs(m_sum[i]));
    m_gain += (1.0f - m_gain) * m_release;
    if (level * m_gain > kCeiling) m_gain = kCeiling / level;
    m_meter.limited += m_gain < 0.99f;
    const float y = std::clamp(x * m_gain, -kCeiling, kCeiling);
    out[i] = static_cast<std::int16_t>(std::lrint(y * 32767.0f));
  }
}

VoiceMixer::Meter VoiceMixer::meter() const {
  std::lock_guard lock(m_mutex);
  return m_meter;
}

size_t VoiceMixer::voiceCount() const {
  std::lock_guard lock(m_mutex);
  return m_voices.size();
}

float VoiceMixer::limiterGain() const {
  std::lock_guard lock(m_mutex);
  return m_gain;
}
