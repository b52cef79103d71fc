/*
 * Ties the mixer, its backend and the playing sources to a world. The constructor opens the
 * backend and registers the service through which sources reach the mixer. From then on EndFrame
 * syncs each listed source and moves the backend on, and the destructor closes the backend before
 * it unregisters.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/mix_settings.h"
#include "engine/audio/sdl_backend.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : m_world(world), m_backend(std::move(backend)) {
  std::string error;
  // A null backend takes the same way out as one that fails to open; `error` is then still empty,
  // hence "none given".
  if (!m_backend || !m_backend->Open(m_mixer, error)) {
    Log::Warning("No sound device (" + (error.empty() ? std::string("none given") : error) +
                 "): the game runs without sound");
    m_backend = std::make_unique<NullAudioBackend>();
    m_backend->Open(m_mixer, error);
  }
  if (const Content* content = world.content()) {
    std::vector<LoadError> errors;
    ApplyMixSettings(
        ReadMixSettings(content->project().raw, content->dir() + "/project.json", errors), m_mixer);
    for (const LoadError& e : errors)
      Log::Error(e.ToString());
  }
  world.AddSystem(this);
  world.SetService<AudioSystem>(this);
}

AudioSystem::~AudioSystem() {
  // The device goes first, so its thread no longer mixes; sources that outlive us find no
  // service and do nothing.
  m_backend.reset();
  // A voice id belongs to this mixer alone; if kept, it could be handed to the mixer of a system
  // installed later.
  for (AudioSource* s : m_sources)
    s->m_voice = 0;
  m_world.RemoveSystem(this);
  // Another system may have taken over the service since; that one stays.
  if (m_world.service<AudioSystem>() == this)
    m_world.SetService<AudioSystem>(nullptr);
}

void AudioSystem::SetPaused(bool paused) {
  m_mixer.SetPaused(paused);
  m_backend->SetPaused(paused);
}

void AudioSystem::Track(AudioSource& source) {
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
    m_sources.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
  std::erase(m_sources, &source);
}

void AudioSystem::EndFrame(World& world) {
  // Volumes go in before the backend advances, so a voice that ends in the null backend's Advance
  // is noticed at the next frame's Sync.
  std::erase_if(m_sources, [this](AudioSource* s) { return !s->Sync(m_mixer); });
  m_backend->Advance(world.time().unscaledDeltaTime);
}

namespace {
std::function<std::unique_ptr<AudioBackend>()>& BackendOverride() {
  static std::function<std::unique_ptr<AudioBackend>()> make;
  return make;
}
}  // namespace

void OverrideAudioBackend(std::function<std::unique_ptr<AudioBackend>()> make) {
  BackendOverride() = std::move(make);
}

std::unique_ptr<AudioSystem> InstallAudio(World& world, bool silent) {
  std::unique_ptr<AudioBackend> backend;
  // The override wins over `silent`; if it returns null, the constructor falls back to the null
  // backend.
  if (BackendOverride())
    backend = BackendOverride()();
  else if (silent)
    backend = std::make_unique<NullAudioBackend>();
  else
    backend = std::make_unique<SdlAudioBackend>();
  auto audio = std::make_unique<AudioSystem>(world, std::move(backend));
  Log::Info("Sound: " + audio->backend().name());
  return audio;
}

}  // namespace gb
