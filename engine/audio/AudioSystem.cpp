/*
 * Keeps the list of live voices and passes their changes on once per tick. Start and Stop edit
 * m_voices at once but only queue commands; Tick drops finished voices, replays the queue in
 * order, then sends volume changes. Commands carry ids, not pointers, because m_voices moves its
 * elements as it grows and shrinks.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace {
AudioBackend*& DefaultOutput() {
  static AudioBackend* output = nullptr;
  return output;
}
}  // namespace

// The default output is read once here, so a later SetDefaultOutput does not affect this system.
AudioSystem::AudioSystem(Scene& scene) : m_scene(&scene), m_output(DefaultOutput()) {}

AudioSystem::~AudioSystem() {
  // Sources may already be gone when the scene is torn down: touch only the output.
  if (m_output)
    for (const Voice& v : m_voices)
      if (v.sent) m_output->Stop(v.id);
}

void AudioSystem::SetDefaultOutput(AudioBackend* output) {
  DefaultOutput() = output;
}
void AudioSystem::SetOutput(AudioBackend* output) {
  m_output = output;
}

AudioVoice AudioSystem::Start(const AudioSource& source, const AudioClip& clip, float volumeScale,
                              bool loop) {
  // Whole ticks, rounded up, in integers: a clip of exactly n ticks must last n ticks.
  const auto samples = static_cast<std::int64_t>(clip.samples().size());
  // Adding the rate minus one before dividing rounds up: 44100 samples give exactly
  // kTicksPerSecond ticks. An empty clip still gets one tick through the max below.
  const std::int64_t ticks =
      (samples * kTicksPerSecond + AudioClip::kSampleRate - 1) / AudioClip::kSampleRate;
  m_voices.push_back({m_nextVoice++, &source, &clip, volumeScale, loop, std::max<std::int64_t>(ticks, 1)});
  m_commands.push_back({true, m_voices.back().id});
  return m_voices.back().id;
}

AudioSystem::Voice* AudioSystem::FindVoice(AudioVoice id) {
  for (Voice& v : m_voices)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioSystem::IsPlaying(AudioVoice id) const {
  const std::int64_t now = m_scene->tick();
  // An unsent voice counts as playing. The endTick test is needed because a finished voice stays
  // listed until the next Tick: sent in tick 5 with 3 ticks, its endTick is 8, so it plays in 5, 6
  // and 7.
  for (const Voice& v : m_voices)
    if (v.id == id) return !v.sent || v.loop || now < v.endTick;
  return false;
}

void AudioSystem::Stop(AudioVoice id) {
  auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
  if (it == m_voices.end()) return;
  // A voice the backend never heard of simply vanishes: its queued start finds nothing.
  if (it->sent) m_commands.push_back({false, id});
  m_voices.erase(it);
}

void AudioSystem::StopAll(const AudioSource& source) {
  // Ids are collected first because Stop erases from m_voices, which would break a loop over it.
  std::vector<AudioVoice> ids;
  for (const Voice& v : m_voices)
    if (v.source == &source) ids.push_back(v.id);
  for (AudioVoice id : ids) Stop(id);
}

float AudioSystem::EffectiveVolume(const Voice& v) const {
  // Reads through the source pointer, so a source's voices must be stopped before it is destroyed.
  if (v.source->mute) return 0.0f;
  return std::clamp(v.source->volume * v.volumeScale, 0.0f, 1.0f);
}

void AudioSystem::SendPlay(Voice& v) {
  v.sent = true;
  v.endTick = m_scene->tick() + v.lengthTicks;
  v.sentVolume = EffectiveVolume(v);
  const VoiceStart start{v.id, v.clip, v.sentVolume, v.loop, m_scene->tick()};
  m_recorder.Play(start);
  if (m_output) m_output->Play(start);
}

void AudioSystem::SendStop(AudioVoice id) {
  m_recorder.Stop(id);
  if (m_output) m_output->Stop(id);
}

void AudioSystem::Tick() {
  const std::int64_t now = m_scene->tick();
  // Voices that ran their length are over; the backend lets them end on its own.
  std::erase_if(m_voices, [now](const Voice& v) { return v.sent && !v.loop && v.endTick <= now; });
  for (const Command& c : m_commands) {
    if (!c.start) {
      SendStop(c.voice);
    } else if (Voice* v = FindVoice(c.voice)) {
      SendPlay(*v);
    }
  }
  m_commands.clear();
  // Voices started just above already hold their current volume in sentVolume, so they get no
  // extra SetVolume.
  for (Voice& v : m_voices) {
    const float volume = EffectiveVolume(v);
    if (v.sent && volume != v.sentVolume) {
      v.sentVolume = volume;
      m_recorder.SetVolume(v.id, volume);
      if (m_output) m_output->SetVolume(v.id, volume);
    }
  }
}

void AudioSystem::OnPause(bool paused) {
  m_recorder.SetPaused(paused);
  if (m_output) m_output->SetPaused(paused);
}

void AudioSystem::OnQuit() {
  // Stops go out directly because the queue is discarded; emptying m_voices then keeps the
  // destructor from stopping them again.
  for (const Voice& v : m_voices)
    if (v.sent) SendStop(v.id);
  m_voices.clear();
  m_commands.clear();
}
