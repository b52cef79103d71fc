#pragma once
// The on-screen controls as the player set them up: their size, their opacity, and the
// left-handed layout that swaps the joystick and the buttons to the other sides of the screen.
// While a keyboard or a pad is what the player uses they are not drawn (they still take a
// touch, which shows them again), so the fight is not covered by controls nobody presses.
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

class TouchLayout : public gb::Component {
 public:
  /// The controls laid out: the joystick and the buttons.
  std::vector<gb::Handle<gb::GameObject>> controls;

  void Start() override;
  void Update() override;

 private:
  struct Base {
    gb::Handle<gb::GameObject> object;
    gb::Vec2 anchorMin, anchorMax, pivot;
    gb::Vec3 position, scale;
    float radius = 0;  // a joystick's
  };
  void Apply();
  std::vector<Base> m_base;
  std::vector<std::pair<gb::Handle<gb::UiImage>, float>> m_images;  // with their own alpha
  int m_revision = -1;
  bool m_shown = true;
};
