/*
 * Registers SpriteRenderer's six data fields with the reflection system, each under the name that
 * the string beside it gives.
 */
#include "engine/sprite.h"

using gb::SpriteRenderer;

GB_REFLECT(SpriteRenderer) {
  gb::Reflect<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flash", &SpriteRenderer::flash)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("order", &SpriteRenderer::order)
      .Field("flipX", &SpriteRenderer::flipX);
}
