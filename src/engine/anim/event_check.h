#pragma once
// Clip events call messages by name on the object that plays the clip: a name no component of
// that object answers is a content error, found when the object loads (as click bindings are).
#include <string>

#include "engine/anim/controller.h"

namespace gb {

class GameObject;

/// The events of `controller`'s clips that no component of `obj` answers, as one line each
/// ("clip 'hurt' at 0.2 s: 'Flash'"), joined by "; "; empty when every event has a receiver.
std::string UnansweredEvents(const AnimatorController& controller, const GameObject& obj);

}  // namespace gb
