// The game's own sound mix: every playing voice summed in floating point, with headroom, through
// a peak limiter, into 16-bit mono. The window build's audio device pulls from it on SDL's audio
// thread; tests pull from it directly, so what they hear is what a player hears. Busy moments
// (a stream of short blips over footsteps) get quieter for a moment instead of
// clipping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

class VoiceMixer : public AudioBackend {
 public:
  /// More voices at once than this: a new short sound is dropped rather than cut another.
  static constexpr size_t kMaxVoices = 32;
  /// The sum is scaled by this before the limiter: two full-scale clips together still fit.
  static constexpr float kHeadroom = 0.6f;
  /// No output sample goes past this fraction of full scale (about -1 dBFS).
  static constexpr float kCeiling = 0.89f;
  /// Seconds the limiter takes to give back most of the level it took.
  static constexpr float kReleaseSeconds = 0.12f;

  VoiceMixer();

  void Play(const VoiceStart& start) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPaused(bool paused) override;

  /// Fills `out` with the next `frames` mono samples at the clips' rate; silence while paused.
  /// Safe to call from another thread than the one calling Play and Stop.
  void Render(std::int16_t* out, size_t frames);

  /// What the mix has been through since the mixer was made (for tuning and tests).
  struct Meter {
    float peakSum = 0;           // highest |sum of voices| before headroom (1 = full scale)
    std::uint64_t limited = 0;   // samples the limiter turned down by more than 1 %
    std::uint64_t rendered = 0;  // samples rendered while not paused
    size_t mostVoices = 0;       // most voices sounding in one render call
  };
  Meter meter() const;
  size_t voiceCount() const;
  /// The limiter's gain now (1: not limiting).
  float limiterGain() const;

 private:
  struct Voice {
    AudioVoice id;
    const AudioClip* clip;
    size_t position;
    float volume;
    bool loop;
  };
  mutable std::mutex m_mutex;
  std::vector<Voice> m_voices;
  std::vector<float> m_sum;
  Meter m_meter;
  float m_gain = 1.0f;
  float m_release;
  bool m_paused = false;
};
