#pragma once
// The chips a kill paid, shown where it happened: a "+N" beside a chip rises from the fallen
// enemy, holds, then fades and goes. The labels and the chip are interface elements under a
// WorldAnchor, so the number stays the same size on every screen.
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

class WorldAnchor;

class ChipPopUp : public gb::Component {
 public:
  /// The element that carries the labels and the chip; it follows the place of the kill.
  gb::Handle<WorldAnchor> anchor;
  /// Reference pixels the element rises over its life.
  float rise = 70;
  /// Seconds of game time from the kill until it is gone.
  float seconds = 1.1f;
  /// Share of the life after which it fades out (0 to 1).
  float fadeFrom = 0.55f;

  void Start() override;
  void Update() override;

  /// Writes "+amount" into every label of the element.
  void Show(int amount);

 private:
  GB_REFLECT_FRIEND(ChipPopUp);
  float age = 0;
  float startOffset = 0;
  /// The labels and images that fade, with their alpha at full strength.
  std::vector<std::pair<gb::Handle<gb::UiText>, float>> texts;
  std::vector<std::pair<gb::Handle<gb::UiImage>, float>> images;

  void Collect(gb::GameObject& object);
};
