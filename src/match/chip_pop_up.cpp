/*
 * Records each text and image under the anchor's object with its starting alpha, then turns
 * elapsed time into one life fraction that drives both the height and the fade. Each frame's alpha
 * is computed from the recorded one, so an element that starts half transparent keeps that
 * proportion.
 */
#include "match/chip_pop_up.h"

#include <algorithm>
#include <string>

#include "engine/world.h"
#include "gadgets/world_anchor.h"

void ChipPopUp::Start() {
  if (!anchor)
    return;
  startOffset = anchor->offset.y;
  Collect(anchor->gameObject());
}

void ChipPopUp::Collect(gb::GameObject& object) {
  for (gb::UiText* text : object.GetComponents<gb::UiText>())
    texts.emplace_back(text, text->color.a);
  for (gb::UiImage* image : object.GetComponents<gb::UiImage>())
    images.emplace_back(image, image->color.a);
  for (gb::Transform* child : object.transform().children())
    Collect(child->gameObject());
}

void ChipPopUp::Show(int amount) {
  if (!anchor)
    return;
  const std::string label = "+" + std::to_string(amount);
  // The labels are the element's children (the number and its shade).
  for (gb::Transform* child : anchor->transform().children())
    for (gb::UiText* text : child->gameObject().GetComponents<gb::UiText>())
      text->text = label;
}

void ChipPopUp::Update() {
  age += time().deltaTime;
  // A duration of 0 or less counts as a finished life, so the first update removes the object.
  const float life = seconds > 0 ? std::min(1.0f, age / seconds) : 1.0f;
  if (anchor) {
    const float eased = 1 - (1 - life) * (1 - life) * (1 - life);  // fast out of the kill, slowing
    // Halfway through, the eased share is 1 - 0.125 = 0.875: a rise of 70 has covered 61.25.
    anchor->offset.y = startOffset + rise * eased;
  }
  // With fadeFrom 0.55, a life of 0.775 gives 1 - 0.225 / 0.45 = 0.5. A fadeFrom of 1 skips the
  // division by zero.
  const float fade =
      life <= fadeFrom || fadeFrom >= 1 ? 1.0f : 1 - (life - fadeFrom) / (1 - fadeFrom);
  for (auto& [text, full] : texts)
    if (text)
      text->color.a = full * fade;
  for (auto& [image, full] : images)
    if (image)
      image->color.a = full * fade;
  if (life >= 1)
    Destroy(&gameObject());
}

GB_REFLECT(ChipPopUp) {
  gb::Reflect<ChipPopUp>("ChipPopUp")
      .Field("anchor", &ChipPopUp::anchor)
      .Field("rise", &ChipPopUp::rise)
      .Field("seconds", &ChipPopUp::seconds)
      .Field("fadeFrom", &ChipPopUp::fadeFrom)
      .Field("age", &ChipPopUp::age)
      .Message("Show", &ChipPopUp::Show);
}
