/*
 * Draws a sprite reference through DrawSprite, for painters without their own override.
 */
#include "engine/painter.h"

#include "engine/field_codec.h"

namespace gb {

void Painter::DrawSpriteRef(const SpriteRef& sprite, Rect dest, Color tint, bool flipX) {
  DrawSprite(sprite, dest, tint, flipX);
}

}  // namespace gb
