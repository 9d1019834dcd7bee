#include "engine/render/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace {
constexpr int kChannels = 32;

/// ALSA writes its own lines to stderr while it looks for a card; a machine without one should
/// get our single log line, not a screenful.
class QuietStderr {
 public:
  QuietStderr() : m_saved(dup(2)) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved;
};
}  // namespace

struct MixerAudio::Impl {
  bool open = false;
  bool sdlAudio = false;
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
  std::vector<AudioVoice> channelVoice = std::vector<AudioVoice>(kChannels, 0);

  int ChannelOf(AudioVoice v) const {
    for (int c = 0; c < kChannels; ++c)
      if (channelVoice[static_cast<size_t>(c)] == v && Mix_Playing(c)) return c;
    return -1;
  }
};

MixerAudio::MixerAudio() : m(std::make_unique<Impl>()) {}

MixerAudio::~MixerAudio() {
  if (m->open) {
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : m->chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (m->sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
  std::string error;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
    } else {
      m->sdlAudio = true;
      // Mono 16-bit at the clips' own rate; SDL converts to whatever the device wants.
      if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0)
        error = Mix_GetError();
    }
  }
  if (!error.empty()) {
    Log::Info("sound: no audio device (", error, "); playing silent");
    return false;
  }
  Mix_AllocateChannels(kChannels);
  m->open = true;
  return true;
}

bool MixerAudio::isOpen() const {
  return m->open;
}

void MixerAudio::Play(const VoiceStart& start) {
  if (!m->open || !start.clip || start.clip->empty()) return;
  Mix_Chunk*& chunk = m->chunks[start.clip];
  if (!chunk) {
    const auto& pcm = start.clip->pcm16();
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data())),
                              static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
    if (!chunk) {
      Log::Warning("sound: cannot load ", start.clip->name(), ": ", Mix_GetError());
      return;
    }
  }
  int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: a short sound is dropped rather than cut another
  m->channelVoice[static_cast<size_t>(channel)] = start.voice;
  Mix_Volume(channel, static_cast<int>(std::clamp(start.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::Stop(AudioVoice voice) {
  if (!m->open) return;
  if (int c = m->ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

void MixerAudio::SetVolume(AudioVoice voice, float volume) {
  if (!m->open) return;
  if (int c = m->ChannelOf(voice); c >= 0)
    Mix_Volume(c, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::SetPaused(bool paused) {
  if (!m->open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}
