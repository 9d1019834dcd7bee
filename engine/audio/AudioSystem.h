// The scene's sound mixer-side bookkeeping: which voice plays which clip for which source, how
// long it lasts (in ticks, so headless runs time sounds exactly as a window would) and what the
// backend has been told. Runs in the render step: starts, stops and volume changes made during a
// tick reach the backend together at its end, in the order they were made.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"

class AudioSource;

class AudioSystem : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Render;

  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  void Tick() override;
  void OnPause(bool paused) override;
  /// Stops every voice still sounding.
  void OnQuit() override;

  // Used by AudioSource --------------------------------------------------------------------------
  AudioVoice Start(const AudioSource& source, const AudioClip& clip, float volumeScale, bool loop);
  void Stop(AudioVoice voice);
  void StopAll(const AudioSource& source);
  bool IsPlaying(AudioVoice voice) const;

  // Backends -------------------------------------------------------------------------------------
  /// The recorder hears everything, with or without an output backend (scenarios ask it).
  RecordingAudioBackend& recorder() { return m_recorder; }
  const RecordingAudioBackend& recorder() const { return m_recorder; }
  /// An output beside the recorder (not owned; must outlive the scene or be reset). nullptr: silent.
  void SetOutput(AudioBackend* output);
  AudioBackend* output() const { return m_output; }
  /// The output new scenes start with (the window front end sets its mixer here once).
  static void SetDefaultOutput(AudioBackend* output);

  /// Voices sounding or about to.
  size_t voiceCount() const { return m_voices.size(); }

 private:
  struct Voice {
    AudioVoice id;
    const AudioSource* source;
    const AudioClip* clip;
    float volumeScale;
    bool loop;
    std::int64_t lengthTicks;
    bool sent = false;
    std::int64_t endTick = 0;  // once sent: the first tick in which a non-looping voice is over
    float sentVolume = 0.0f;
  };
  struct Command {
    bool start;
    AudioVoice voice;
  };
  Voice* FindVoice(AudioVoice id);
  float EffectiveVolume(const Voice& v) const;
  void SendPlay(Voice& v);
  void SendStop(AudioVoice id);

  Scene* m_scene;
  RecordingAudioBackend m_recorder;
  AudioBackend* m_output = nullptr;
  std::vector<Voice> m_voices;
  std::vector<Command> m_commands;
  AudioVoice m_nextVoice = 1;
};
