// Sound output: SDL's audio device pulls the game's own mix (VoiceMixer: headroom and a limiter,
// so overlapping effects never clip) straight from the clips' samples (no files, no copies: clips
// outlive the mixer). Without an audio device the game runs silent after one log line.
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
