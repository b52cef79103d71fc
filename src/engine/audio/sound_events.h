#pragma once
// Sounds for animation events: an animation calls PlaySound("jump") and the clip of that name
// among `clips` plays once, centred (the hero's own moves are heard wherever it stands). The
// clips are named fields, so the content check finds a missing one.
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/object.h"

namespace gb {

class SoundEvents : public Component {
 public:
  /// The clips the events may name.
  std::vector<const AudioClip*> clips;

  /// Plays the clip whose name is `name` (its path in content/sound, or the last part of it);
  /// an unknown name is logged and ignored.
  void PlaySound(const std::string& name);
};

}  // namespace gb
