/*
 * Moves an element through its transform and registers the layout fields for reflection.
 */
#include "engine/ui/rect.h"

namespace gb {

void UiRect::SetAnchoredPosition(Vec2 p) {
  // Keeps z, so moving an element leaves its depth alone.
  const Vec3 old = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, old.z});
}

}  // namespace gb

using gb::UiRect;

GB_REFLECT(UiRect) {
  gb::Reflect<UiRect>("UiRect")
      .Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot)
      .Field("sizeDelta", &UiRect::sizeDelta);
}
