/*
 * Looks a requested name up in the component's own list and hands the first match to AudioSource
 * to play.
 */
#include "engine/audio/sound_events.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/log.h"

namespace gb {

namespace {

// A clip "hero/jump" answers to "hero/jump" and "jump" but not to "ump", as the comparison starts
// right after the last slash.
bool Names(const AudioClip& clip, const std::string& name) {
  if (clip.name == name)
    return true;
  const size_t slash = clip.name.rfind('/');
  return slash != std::string::npos && clip.name.compare(slash + 1, std::string::npos, name) == 0;
}

}  // namespace

void SoundEvents::PlaySound(const std::string& name) {
  // Empty slots are skipped; when two clips share a last part, the earlier one wins.
  for (const AudioClip* clip : clips)
    if (clip && Names(*clip, name)) {
      AudioSource::PlayClipUnpanned(world(), clip);
      return;
    }
  Log::Warning("No sound '" + name + "' on " + gameObject().path());
}

}  // namespace gb

using gb::SoundEvents;

GB_REFLECT(SoundEvents) {
  gb::Reflect<SoundEvents>("SoundEvents")
      .Field("clips", &SoundEvents::clips)
      .Message("PlaySound", &SoundEvents::PlaySound);
}
