// Sound output through SDL2_mixer: each voice the audio system starts plays on a mixer channel
// from the clip's 16-bit samples (no files, no copies: clips outlive the mixer). Without an
// audio device the game runs silent after one log line.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

class MixerAudio : public AudioBackend {
 public:
  MixerAudio();
  ~MixerAudio() override;

  /// Opens the default device; false (and one log line) when there is none.
  bool Open();
  bool isOpen() const;

  void Play(const VoiceStart& start) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPaused(bool paused) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
