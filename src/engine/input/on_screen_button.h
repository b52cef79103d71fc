#pragma once
// An on-screen button of the virtual controls ("Shot", "Deploy", "Jump"): held while a finger
// (or the mouse) that went down on it stays down, wherever that finger moves.
#include <string>
#include <vector>

#include "engine/ui/pointer.h"

namespace gb {

class OnScreenButton : public PointerTarget {
 public:
  /// The virtual button it holds.
  std::string button = "Jump";

  /// Held by some pointer now.
  bool pressed() const { return !m_pointers.empty(); }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnDestroy() override;

 private:
  void Apply();
  std::vector<long long> m_pointers;
};

}  // namespace gb
