#include "engine/render/MixerAudio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"

namespace {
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

void Fill(void* user, Uint8* stream, int bytes) {
  static_cast<VoiceMixer*>(user)->Render(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<size_t>(bytes) / sizeof(std::int16_t));
}
}  // namespace

struct MixerAudio::Impl {
  VoiceMixer mix;
  SDL_AudioDeviceID device = 0;
  bool sdlAudio = false;
};

MixerAudio::MixerAudio() : m(std::make_unique<Impl>()) {}

MixerAudio::~MixerAudio() {
  if (m->device) SDL_CloseAudioDevice(m->device);  // waits for the callback to return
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
      SDL_AudioSpec want{};
      want.freq = AudioClip::kSampleRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 1024;
      want.callback = Fill;
      want.userdata = &m->mix;
      m->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (m->device == 0) error = SDL_GetError();
    }
  }
  if (!error.empty()) {
    Log::Info("sound: no audio device (", error, "); playing silent");
    return false;
  }
  SDL_PauseAudioDevice(m->device, 0);
  return true;
}

bool MixerAudio::isOpen() const {
  return m->device != 0;
}

void MixerAudio::Play(const VoiceStart& start) {
  if (m->device) m->mix.Play(start);
}

void MixerAudio::Stop(AudioVoice voice) {
  if (m->device) m->mix.Stop(voice);
}

void MixerAudio::SetVolume(AudioVoice voice, float volume) {
  if (m->device) m->mix.SetVolume(voice, volume);
}

void MixerAudio::SetPaused(bool paused) {
  if (m->device) m->mix.SetPaused(paused);
}
