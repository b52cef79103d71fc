#include "engine/audio/sdl_backend.h"

#include <SDL.h>

namespace gb {

SdlAudioBackend::~SdlAudioBackend() {
  // Closing waits for a running callback, so the mixer is not touched after this.
  if (m_device)
    SDL_CloseAudioDevice(m_device);
  if (m_subsystem)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  m_subsystem = true;
  m_mixer = &mixer;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // About 12 ms a block: short enough for shots to feel instant, long enough not to stutter.
  want.samples = 512;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
    return false;
  }
  m_channels = have.channels;
  mixer.SetHeard(true);
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * backend->m_channels);
  backend->m_mixer->Mix(reinterpret_cast<float*>(stream), frames, backend->m_channels);
}

void SdlAudioBackend::SetPaused(bool /*paused*/) {
  // The device keeps pulling: the mixer fades to silence itself, where stopping the device
  // would cut the wave mid-swing.
}

std::string SdlAudioBackend::name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("SDL (") + (driver ? driver : "no driver") + ")";
}

}  // namespace gb
