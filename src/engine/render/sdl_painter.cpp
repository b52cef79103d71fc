/*
 * Draws boxes and text straight through SDL, but hands sprites to the owner's Quad, which may
 * batch them. Each direct draw or change of clip therefore calls the owner's Flush first, so that
 * what was asked for earlier lands underneath and under the old clip. Text is rendered white once
 * for each size and string, kept in m_text, and tinted at each draw.
 */
#include "engine/render/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/art.h"
#include "engine/render/sdl_renderer.h"

namespace gb {
namespace {

constexpr size_t kMaxTextTextures = 512;
// Both limits are tested before a texture is added, so the last one may carry the total past 4 MB.
constexpr size_t kMaxTextBytes = size_t{4} << 20;
constexpr float kPi = 3.14159265358979f;

// Out-of-range channels are clamped first, so the cast cannot wrap; 0.5 gives 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void SetColour(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

}  // namespace

SdlPainter::~SdlPainter() {
  DropTextures();
}

// Pointers that Text returned earlier are dead after this.
void SdlPainter::DropTextures() {
  for (auto& [key, t] : m_text)
    SDL_DestroyTexture(t.texture);
  m_text.clear();
  m_textBytes = 0;
}

Vec2 SdlPainter::size() const {
  return {m_owner.viewport().w, m_owner.viewport().h};
}

void SdlPainter::FillRect(Rect r, Color c) {
  m_owner.Flush();
  SetColour(m_owner.sdl(), c);
  const SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(m_owner.sdl(), &f);
}

void SdlPainter::FillRoundedRect(Rect r, float radius, Color c) {
  // At most half the shorter side, so the arcs never overlap: a 100 by 20 box asked for radius 50
  // gets 10.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f)
    return FillRect(r, c);
  m_owner.Flush();
  // A fan from the middle through the four corner arcs.
  const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  // Segments in each corner's arc: radius 10 gives 5, radius 40 would give 20 and is held to 16.
  const int steps = std::clamp(static_cast<int>(radius / 2), 3, 16);
  std::vector<SDL_Vertex>& v = m_vertices;
  v.clear();
  v.push_back({{r.x + r.w / 2, r.y + r.h / 2}, col, {0, 0}});
  // Bottom right, bottom left, top left, top right: the order in which the angle below sweeps its
  // quarter turns.
  const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    // Both ends of the arc are included; the straight sides come from joining one arc's last point
    // to the next one's first.
    for (int i = 0; i <= steps; ++i) {
      const float a = (corner + static_cast<float>(i) / steps) * kPi / 2;  // y down: clockwise
      v.push_back(
          {{centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)},
           col,
           {0, 0}});
    }
  }
  std::vector<int>& indices = m_indices;
  indices.clear();
  const int rim = static_cast<int>(v.size()) - 1;
  // Vertex 0 is the middle and the rim starts at 1. With 5 steps the rim has 24 points, and the
  // last triangle joins point 24 back to 1.
  for (int i = 1; i <= rim; ++i)
    indices.insert(indices.end(), {0, i, i == rim ? 1 : i + 1});
  SDL_SetRenderDrawBlendMode(m_owner.sdl(), SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(m_owner.sdl(), nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlPainter::OutlineRect(Rect r, float t, Color c) {
  // Thicker than half the box, opposite strips would overlap.
  t = std::min({t, r.w / 2, r.h / 2});
  FillRect({r.x, r.y, r.w, t}, c);
  FillRect({r.x, r.y + r.h - t, r.w, t}, c);
  // The side strips fit between the top and bottom ones, so a translucent colour is not blended
  // twice at the corners: a 40 high box with thickness 2 has sides 36 high.
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
  FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlPainter::DrawSprite(std::string_view sprite, Rect dest, Color tint, bool flipX) {
  // With no art set, the index -1 leads to the magenta box in DrawIndex.
  DrawIndex(m_owner.art() ? m_owner.art()->Lookup(sprite) : -1, dest, tint, flipX);
}

void SdlPainter::DrawSpriteRef(const SpriteRef& sprite, Rect dest, Color tint, bool flipX) {
  DrawIndex(m_owner.art() ? m_owner.art()->Resolve(sprite) : -1, dest, tint, flipX);
}

void SdlPainter::DrawIndex(int index, Rect dest, Color tint, bool flipX) {
  const SpriteAtlas::Place* t = m_owner.Texture(index);
  if (!t)
    return FillRect(dest, {1, 0, 1, 1});
  const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
  // The source rectangle is relative to the sprite's own place; Quad adds the offset within the
  // texture.
  m_owner.Quad(*t, {0, 0, t->rect.w, t->rect.h}, dst, 0, nullptr,
               flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, tint);
}

const SdlPainter::TextTexture* SdlPainter::Text(std::string_view text, int sizePx) {
  if (auto it = m_text.find(Key<std::string_view>{sizePx, text}); it != m_text.end())
    return &it->second;
  TTF_Font* font = m_owner.fonts().Get(sizePx);
  if (!font || text.empty())
    return nullptr;
  // Changing texts (counters, timers) would grow the cache without end: start afresh.
  if (m_text.size() >= kMaxTextTextures || m_textBytes >= kMaxTextBytes)
    DropTextures();
  // SDL_ttf needs a terminated string, which a view does not promise.
  const std::string line(text);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s)
    return nullptr;
  TextTexture tt{SDL_CreateTextureFromSurface(m_owner.sdl(), s), s->w, s->h};
  SDL_FreeSurface(s);
  if (!tt.texture)
    return nullptr;
  SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
  m_textBytes += static_cast<size_t>(tt.w) * static_cast<size_t>(tt.h) * 4;
  // The address stays good while other texts are added, as an unordered_map does not move its
  // elements when it rehashes.
  return &m_text.emplace(TextKey{sizePx, std::string(text)}, tt).first->second;
}

void SdlPainter::DrawText(std::string_view text, Rect box, float sizePx, Color c, TextAlign align) {
  // The size is rounded before the lookup, so 13.6 and 14 share one texture.
  const TextTexture* t = Text(text, static_cast<int>(std::lround(sizePx)));
  if (!t)
    return;
  // Text wider than the box is not cut: centred, it sticks out equally on both sides.
  float x = box.x;
  if (align == TextAlign::Center)
    x = box.x + (box.w - t->w) / 2;
  else if (align == TextAlign::Right)
    x = box.x + box.w - t->w;
  // Whole pixels keep glyphs sharp.
  const SDL_FRect dst{std::round(x), std::round(box.y + (box.h - t->h) / 2),
                      static_cast<float>(t->w), static_cast<float>(t->h)};
  m_owner.Flush();
  // Set at every draw, because one cached texture serves all colours of the same text.
  SDL_SetTextureColorMod(t->texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t->texture, Byte(c.a));
  SDL_RenderCopyF(m_owner.sdl(), t->texture, nullptr, &dst);
}

Vec2 SdlPainter::MeasureText(std::string_view text, float sizePx) {
  TTF_Font* font = m_owner.fonts().Get(static_cast<int>(std::lround(sizePx)));
  // Without a font, the requested size still stands in for the line's height.
  if (!font)
    return {0, sizePx};
  int w = 0, h = 0;
  const std::string line(text);
  TTF_SizeUTF8(font, line.c_str(), &w, &h);
  // No lower than the font's height, so an empty text still measures a full line.
  return {static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontHeight(font)))};
}

void SdlPainter::SetClip(Rect r) {
  const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                      static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
  m_owner.Flush();
  SDL_RenderSetClipRect(m_owner.sdl(), &clip);
}

void SdlPainter::ClearClip() {
  m_owner.Flush();
  SDL_RenderSetClipRect(m_owner.sdl(), nullptr);
}

}  // namespace gb
