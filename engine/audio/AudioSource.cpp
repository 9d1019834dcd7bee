/*
 * Turns play and stop requests into voices of the scene's AudioSystem. Only the voice started by
 * Play is remembered, in m_main; one-shot ids are dropped, so Stop reaches those through StopAll,
 * which matches by source. Disabling the component takes the same path.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Debug("audio: ", gameObject().name(), " is inactive; \"", oneShot.name(), "\" not played");
    return;
  }
  scene().System<AudioSystem>().Start(*this, oneShot, volumeScale, false);
}

void AudioSource::Play() {
  if (!clip) {
    Log::Debug("audio: ", gameObject().name(), " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Debug("audio: ", gameObject().name(), " is inactive; \"", clip->name(), "\" not played");
    return;
  }
  AudioSystem& audio = scene().System<AudioSystem>();
  // m_main may name a voice that has already ended; AudioSystem::Stop ignores unknown ids.
  if (m_main) audio.Stop(m_main);
  m_main = audio.Start(*this, *clip, 1.0f, loop);
}

void AudioSource::Stop() {
  m_main = 0;
  if (AudioSystem* audio = scene().FindSystem<AudioSystem>()) audio->StopAll(*this);
}

bool AudioSource::isPlaying() const {
  if (!m_main) return false;
  const AudioSystem* audio = scene().FindSystem<AudioSystem>();
  // m_main is not cleared when a clip runs out, so the system has to be asked.
  return audio && audio->IsPlaying(m_main);
}

void AudioSource::OnDisable() {
  Stop();
}
