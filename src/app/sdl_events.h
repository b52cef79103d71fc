#pragma once
// The window's SDL events turned into the engine's calls: keys to the keyboard source,
// controllers to the gamepad source, the mouse and fingers to the interface's pointers.
#include <SDL2/SDL_events.h>

namespace gb {

class InputDevices;

/// Hands one event to the device or pointer it concerns; other events are ignored. Key repeats
/// press nothing; a lost focus lets go of every key; touches on a mouse-emulating device come
/// once, as touches. While a control is being remapped, the next key or pad button goes to the
/// remapping alone.
void HandleEvent(const SDL_Event& event, InputDevices& devices);

}  // namespace gb
