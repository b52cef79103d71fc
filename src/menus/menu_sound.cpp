/*
 * Plays one clip at the object's position on the interface bus, either when "PlaySound" is sent or
 * from a click handler added in Awake.
 */
#include "menus/menu_sound.h"

#include "engine/ui.h"
#include "engine/world.h"

void MenuSound::Awake() {
  // onClick is read only here, so changing it after Awake neither adds nor removes the handler.
  if (!onClick)
    return;
  if (auto* button = GetComponent<gb::UiButton>()) {
    button->ownSound = true;
    // The handler holds a handle, not a raw this: a click that comes when the component is gone
    // finds null and plays nothing.
    gb::Handle<MenuSound> self = this;
    button->AddClickHandler([self] {
      if (MenuSound* s = self.get())
        s->PlaySound();
    });
  }
}

void MenuSound::PlaySound() {
  gb::AudioSource::PlayClipAtPoint(world(), clip, transform().position(), volume,
                                   gb::Bus::Interface);
}

GB_REFLECT(MenuSound) {
  gb::Reflect<MenuSound>("MenuSound")
      .Field("clip", &MenuSound::clip)
      .Field("volume", &MenuSound::volume)
      .Field("onClick", &MenuSound::onClick)
      .Message("PlaySound", &MenuSound::PlaySound);
}
