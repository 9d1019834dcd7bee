// A sound emitter on a scene object. `Play` runs the source's own clip (restarting it, looping if
// asked); `PlayOneShot` layers a fire-and-forget sound on top. Deactivating the object or
// disabling the source silences it. Sound reaches the backend in the render step of the tick.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;  // the clip Play() uses
  float volume = 1.0f;              // 0..1; changes reach sounds already playing
  bool loop = false;                // read by Play()
  bool mute = false;                // muted sounds keep playing (and timing) at volume 0

  /// Plays `clip` once at volume x `volumeScale`, beside whatever this source plays already.
  /// Nothing on an inactive or disabled source.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  /// Starts `clip` from its beginning (stopping its previous run). Nothing without a clip.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// The clip started by Play() is still sounding (one-shots do not count). A sound lasts its
  /// clip's length in ticks, rounded up, from the tick it reaches the backend: started in the
  /// update of tick T, a 10-tick clip plays through tick T+9 and is over in tick T+10.
  bool isPlaying() const;

  void OnDisable() override;

 private:
  AudioVoice m_main = 0;
};
