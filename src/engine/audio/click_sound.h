#pragma once
// Every button of an interface answers a tap with a click: at start, each UiButton on this
// object and below it (hidden ones too) plays `clip` when it is clicked, except a button that
// has a sound of its own (UiButton::ownSound).
#include "engine/audio/clip.h"
#include "engine/object.h"

namespace gb {

class ClickSound : public Component {
 public:
  const AudioClip* clip = nullptr;

  void Start() override;

 private:
  void Hook(GameObject& object);
};

}  // namespace gb
