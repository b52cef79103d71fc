/*
 * Looks sprites up in the art without drawing them, and sizes text by counting its characters.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/art.h"

namespace gb {

void NullPainter::DrawSprite(std::string_view sprite, Rect, Color, bool) {
  if (m_art)
    m_art->Lookup(sprite);
}

void NullPainter::DrawSpriteRef(const SpriteRef& sprite, Rect, Color, bool) {
  if (m_art)
    m_art->Resolve(sprite);
}

Vec2 NullPainter::MeasureText(std::string_view text, float sizePx) {
  int chars = 0;
  for (unsigned char ch : text)
    chars += (ch & 0xc0) != 0x80;  // continuation bytes are not characters
  // Two characters at 20 px measure 0.6 * 20 * 2 = 24 wide, however many bytes they take.
  return {kAdvance * sizePx * static_cast<float>(chars), sizePx};
}

void NullRenderer::SetArt(const Art* art) {
  m_painter.SetArt(art);
}

}  // namespace gb
