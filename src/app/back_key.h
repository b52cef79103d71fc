#pragma once
// A phone's back button is the pause button: in a match it brings up the pause board (and a
// second press resumes), in the menu it presses the back button of the open window. It is no
// key binding, so remapping the keys can never lose it.
#include <SDL2/SDL_events.h>

namespace gb {

class VirtualInput;

class BackKey {
 public:
  explicit BackKey(VirtualInput& input) : m_input(input) {}
  ~BackKey();
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  /// True when `event` is the back button's (SDL_SCANCODE_AC_BACK), which nothing else reads.
  bool Handle(const SDL_Event& event);

 private:
  VirtualInput& m_input;
};

}  // namespace gb
