// Where sound goes: the audio system hands each started voice to a backend. Headless runs and
// tests keep the recording backend (silent); the window build plugs in a mixer. A backend only
// sees voices; sources, ticks and mute rules stay in the audio system.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// Names one playing sound for the life of its scene; never reused, never 0.
using AudioVoice = std::uint32_t;

struct VoiceStart {
  AudioVoice voice = 0;
  const AudioClip* clip = nullptr;  // valid while its library lives (the shared one: forever)
  float volume = 1.0f;              // 0..1, already including mute
  bool loop = false;
  std::int64_t tick = 0;  // the scene tick it started in
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// A voice that does not loop is expected to end by itself; Stop is sent only for voices
  /// stopped early (and for every voice still sounding when the scene quits).
  virtual void Play(const VoiceStart& start) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  /// The game lost or regained focus.
  virtual void SetPaused(bool /*paused*/) {}
};

/// Plays nothing; remembers what it was asked, newest last, up to kMaxEvents (older ones drop).
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Event {
    enum class Kind { Play, Stop, Volume, Pause, Resume } kind;
    AudioVoice voice = 0;
    std::string clip;  // Play only
    float volume = 0.0f;
    bool loop = false;
    std::int64_t tick = 0;  // Play only
  };
  static constexpr size_t kMaxEvents = 1 << 16;

  void Play(const VoiceStart& start) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPaused(bool paused) override;

  const std::deque<Event>& events() const { return m_events; }
  /// Clip names of the Play events, oldest first.
  std::vector<std::string> PlayedNames() const;
  int PlayCount(const std::string& clip) const;
  void Clear() { m_events.clear(); }

 private:
  void Push(Event e);
  std::deque<Event> m_events;
};
