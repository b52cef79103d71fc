/*
 * Hooks a click sound onto the buttons of an object and its children once, at Start; buttons added
 * later get none.
 */
#include "engine/audio/click_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace gb {

void ClickSound::Start() {
  if (clip)
    Hook(gameObject());
}

void ClickSound::Hook(GameObject& object) {
  for (UiButton* button : object.GetComponents<UiButton>()) {
    if (button->ownSound)
      continue;
    World* w = &world();
    const AudioClip* played = clip;
    // Captures the world and the clip, not this component, so the handler does not need the
    // component to stay alive.
    button->AddClickHandler(
        [w, played]() { AudioSource::PlayClipUnpanned(*w, played, 1, Bus::Interface); });
  }
  for (Transform* child : object.transform().children())
    Hook(child->gameObject());
}

}  // namespace gb

using gb::ClickSound;

GB_REFLECT(ClickSound) {
  gb::Reflect<ClickSound>("ClickSound").Field("clip", &ClickSound::clip);
}
