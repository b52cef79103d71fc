/*
 * Resizes, fades and mirrors the on-screen controls to suit the player's settings, and makes them
 * transparent while another input device is in use. Start records each control's original
 * placement and each image's alpha; Apply computes the present look from those records. Update
 * calls Apply again when the settings revision or the device's visibility changes. Since the
 * records are never altered, applying twice gives the same result as once.
 */
#include "options/touch_layout.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/world.h"
#include "platform/settings.h"

namespace {

// Walks the object and its descendants, pairing each image with the alpha it has now. It must run
// before the first Apply, or an already faded alpha would be taken as the original.
void CollectImages(gb::GameObject& object,
                   std::vector<std::pair<gb::Handle<gb::UiImage>, float>>& out) {
  for (gb::UiImage* image : object.GetComponents<gb::UiImage>())
    out.emplace_back(gb::Handle<gb::UiImage>(image), image->color.a);
  for (gb::Transform* child : object.transform().children())
    CollectImages(child->gameObject(), out);
}

float Number(const gb::Settings& settings, std::string_view path, float fallback) {
  const gb::Json& j = settings.At(path);
  return j.is_number() ? j.get<float>() : fallback;
}

}  // namespace

void TouchLayout::Start() {
  // The template's layout is the right-handed one at full size: every change starts from it.
  for (const auto& handle : controls) {
    gb::GameObject* object = handle.get();
    if (!object)
      continue;
    Base base{
        handle, {}, {}, {}, object->transform().localPosition(), object->transform().localScale()};
    // Without a rect the anchors stay at their defaults, which Apply does not use, as it makes the
    // same check.
    if (const gb::UiRect* rect = object->GetComponent<gb::UiRect>()) {
      base.anchorMin = rect->anchorMin;
      base.anchorMax = rect->anchorMax;
      base.pivot = rect->pivot;
    }
    if (const gb::OnScreenJoystick* stick = object->GetComponent<gb::OnScreenJoystick>())
      base.radius = stick->radius;
    m_base.push_back(base);
    CollectImages(*object, m_images);
  }
  Apply();
}

void TouchLayout::Update() {
  const gb::Settings* settings = world().service<gb::Settings>();
  const gb::VirtualInput* input = world().service<gb::VirtualInput>();
  // Without an input service the controls count as shown.
  const bool shown = !input || input->deviceInUse() == gb::InputDevice::Touch;
  if ((settings && settings->revision() != m_revision) || shown != m_shown)
    Apply();
}

void TouchLayout::Apply() {
  const gb::Settings* settings = world().service<gb::Settings>();
  const gb::VirtualInput* input = world().service<gb::VirtualInput>();
  m_shown = !input || input->deviceInUse() == gb::InputDevice::Touch;
  if (!settings) {
    // Without settings just the visibility is applied; placement and size stay as they are.
    for (auto& [image, alpha] : m_images)
      if (gb::UiImage* i = image.get())
        i->color.a = m_shown ? alpha : 0;
    return;
  }
  m_revision = settings->revision();
  // The limits keep a hand-edited size usable: 0 becomes 0.25 and 5 becomes 2.
  const float size = std::clamp(Number(*settings, "touch.controlsSize", 1), 0.25f, 2.0f);
  const float opacity = std::clamp(Number(*settings, "touch.controlsOpacity", 1), 0.0f, 1.0f);
  const bool left = settings->At("touch.leftHanded") == true;
  // Anchors and pivots are fractions of a width, so mirroring is 1 - x: 0.9 becomes 0.1. The
  // position is an offset from the anchor and changes sign instead, so 120 to one side becomes 120
  // to the other.
  auto mirror = [left](gb::Vec2 v) { return left ? gb::Vec2{1 - v.x, v.y} : v; };
  for (const Base& base : m_base) {
    gb::GameObject* object = base.object.get();
    if (!object)
      continue;
    gb::Vec3 position = base.position;
    if (left)
      position.x = -position.x;
    // Computed from the recorded base, not the present transform, or each change of settings would
    // add to the last.
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(base.scale * size);
    if (gb::UiRect* rect = object->GetComponent<gb::UiRect>()) {
      rect->anchorMin = mirror(base.anchorMin);
      rect->anchorMax = mirror(base.anchorMax);
      rect->pivot = mirror(base.pivot);
    }
    // A full push is as far from the centre as the stick is large.
    if (gb::OnScreenJoystick* stick = object->GetComponent<gb::OnScreenJoystick>())
      stick->radius = base.radius * size;
  }
  // The opacity scales the image's own alpha: 0.5 at an opacity of 0.8 gives 0.4. Hiding sets
  // alpha to 0 and leaves the objects active, so they can still take a touch.
  for (auto& [image, alpha] : m_images)
    if (gb::UiImage* i = image.get())
      i->color.a = m_shown ? alpha * opacity : 0;
}

GB_REFLECT(TouchLayout) {
  gb::Reflect<TouchLayout>("TouchLayout").Field("controls", &TouchLayout::controls);
}
