// A sound the game can play: mono PCM at 44100 Hz, made in memory (the game ships no sound
// files). Clips are immutable once built and live as long as their library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  /// Samples are clamped to [-1, 1].
  AudioClip(int id, std::string name, std::vector<float> samples);

  /// 0 for the silent fallback, otherwise unique within its library.
  int id() const { return m_id; }
  const std::string& name() const { return m_name; }
  int sampleRate() const { return kSampleRate; }
  const std::vector<float>& samples() const { return m_samples; }
  /// The same samples as signed 16-bit PCM, made on each call: the mixer plays the floats, so a
  /// second copy of every clip is not kept.
  std::vector<std::int16_t> pcm16() const;
  /// Seconds.
  float duration() const { return static_cast<float>(m_samples.size()) / kSampleRate; }
  bool empty() const { return m_samples.empty(); }

 private:
  int m_id = 0;
  std::string m_name;
  std::vector<float> m_samples;
};
