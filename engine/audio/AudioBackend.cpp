/*
 * Keeps a bounded log of the calls a backend receives: each call becomes one Event through Push,
 * and the queries scan that log.
 */
#include "engine/audio/AudioBackend.h"

void RecordingAudioBackend::Push(Event e) {
  // At the limit the oldest event goes first, so PlayedNames and PlayCount miss plays that have
  // dropped out.
  if (m_events.size() >= kMaxEvents) m_events.pop_front();
  m_events.push_back(std::move(e));
}

void RecordingAudioBackend::Play(const VoiceStart& s) {
  // The name is copied, so the event stays readable without the clip; a null clip gives an empty
  // name.
  Push({Event::Kind::Play, s.voice, s.clip ? s.clip->name() : std::string(), s.volume, s.loop, s.tick});
}

void RecordingAudioBackend::Stop(AudioVoice voice) {
  Push({Event::Kind::Stop, voice, {}, 0.0f, false, 0});
}

void RecordingAudioBackend::SetVolume(AudioVoice voice, float volume) {
  Push({Event::Kind::Volume, voice, {}, volume, false, 0});
}

void RecordingAudioBackend::SetPaused(bool paused) {
  Push({paused ? Event::Kind::Pause : Event::Kind::Resume, 0, {}, 0.0f, false, 0});
}

std::vector<std::string> RecordingAudioBackend::PlayedNames() const {
  std::vector<std::string> names;
  for (const Event& e : m_events)
    if (e.kind == Event::Kind::Play) names.push_back(e.clip);
  return names;
}

int RecordingAudioBackend::PlayCount(const std::string& clip) const {
  int n = 0;
  for (const Event& e : m_events) n += e.kind == Event::Kind::Play && e.clip == clip;
  return n;
}
