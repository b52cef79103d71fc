#include "engine/render/sprite_atlas.h"

#include <SDL.h>

#include <algorithm>

namespace gb {
namespace {

// Texels of edge copied round each sprite on a page: a filtered sample at the sprite's edge
// then reads its own edge, as from a texture of its own, never a neighbour.
constexpr int kBorder = 1;

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, bool shared, int pageSide)
    : m_renderer(renderer),
      m_shared(shared),
      m_pageSide(pageSide),
      // A GPU takes the image's own byte order as it is; the software renderer's blitters are
      // fast from ARGB8888 alone.
      m_format(shared ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888) {}

SpriteAtlas::~SpriteAtlas() {
  Clear();
}

void SpriteAtlas::Clear() {
  for (Page& p : m_pages)
    SDL_DestroyTexture(p.texture);
  m_pages.clear();
  m_bytes = 0;
}

SDL_Texture* SpriteAtlas::MakeTexture(int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t)
    return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Sprites are rasterised finer than most screens show them: filter when scaling down.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  m_pages.push_back({t, w, h});
  m_bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  return t;
}

bool SpriteAtlas::Fit(Page& page, int w, int h, int& x, int& y) {
  if (page.x + w > page.width || page.shelfY + std::max(page.shelfH, h) > page.height) {
    // A new shelf under the open one.
    if (page.shelfY + page.shelfH + h > page.height || w > page.width)
      return false;
    page.shelfY += page.shelfH;
    page.x = page.shelfH = 0;
  }
  x = page.x;
  y = page.shelfY;
  page.x += w;
  page.shelfH = std::max(page.shelfH, h);
  return true;
}

bool SpriteAtlas::Add(const Image& image, bool white, Place& place) {
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || image.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
    return SDL_SetError("the sprite has no pixels"), false;
  const int border = m_shared ? kBorder : 0;
  const int cw = w + 2 * border, ch = h + 2 * border;
  int x = 0, y = 0;
  Page* page = nullptr;
  const bool ownPage = !m_shared || cw > m_pageSide || ch > m_pageSide;
  for (size_t i = m_pages.size(); !ownPage && i-- > 0 && !page;)
    if (m_pages[i].shared && Fit(m_pages[i], cw, ch, x, y))
      page = &m_pages[i];
  if (!page) {
    // A sprite come late starts a low page: few follow it before the next scene.
    int height = m_pageSide / 4;
    while (height < ch)
      height *= 2;
    if (!MakeTexture(ownPage ? cw : m_pageSide, ownPage ? ch : std::min(height, m_pageSide)))
      return false;
    page = &m_pages.back();
    page->shared = !ownPage;
    Fit(*page, cw, ch, x, y);
  }
  Upload(*page, x, y, image, white, place);
  return true;
}

namespace {

// Writes the cell of `image` at (x, y) of `out` (`stride` texels a row): the sprite with its
// edge copied `border` texels outward, in white where `white` (alpha kept).
void WriteCell(const Image& image, bool white, int border, Rgba8* out, int stride, int x, int y) {
  const int w = image.width, h = image.height;
  for (int cy = -border; cy < h + border; ++cy) {
    const Rgba8* row = &image.at(0, std::clamp(cy, 0, h - 1));
    Rgba8* dst = out + static_cast<ptrdiff_t>(y + border + cy) * stride + x + border;
    if (white) {
      for (int cx = 0; cx < w; ++cx)
        dst[cx] = {255, 255, 255, row[cx].a};
    } else {
      std::copy(row, row + w, dst);
    }
    for (int b = 1; b <= border; ++b) {
      dst[-b] = dst[0];
      dst[w - 1 + b] = dst[w - 1];
    }
  }
}

}  // namespace

void SpriteAtlas::Upload(Page& page, int x, int y, const Image& image, bool white, Place& place) {
  const int border = m_shared ? kBorder : 0;
  const int cw = image.width + 2 * border, ch = image.height + 2 * border;
  m_scratch.resize(static_cast<size_t>(cw) * ch);
  WriteCell(image, white, border, m_scratch.data(), cw, 0, 0);
  SendTexels(page.texture, {x, y, cw, ch}, m_scratch.data());
  place = {
      page.texture, {x + border, y + border, image.width, image.height}, page.width, page.height};
}

void SpriteAtlas::SendTexels(SDL_Texture* texture, const SDL_Rect& rect, const Rgba8* texels) {
  // The texture's byte order: a GPU's is the image's own; the software renderer's converted.
  if (m_format != SDL_PIXELFORMAT_RGBA32) {
    m_converted.resize(static_cast<size_t>(rect.w) * rect.h);
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, texels, rect.w * 4, m_format,
                      m_converted.data(), rect.w * 4);
    texels = m_converted.data();
  }
  SDL_UpdateTexture(texture, &rect, texels, rect.w * 4);
}

bool SpriteAtlas::AddAll(const std::vector<Request>& requests) {
  if (!m_shared) {
    for (const Request& r : requests)
      if (!Add(*r.image, r.white, *r.place))
        return false;
    return true;
  }
  // Laid out on pages to be made, shelf by shelf; what does not fit one goes on its own.
  struct Spot {
    int page, x, y;
  };
  std::vector<Page> layout;
  std::vector<Spot> spots;
  std::vector<const Request*> own;
  for (const Request& r : requests) {
    const int w = r.image->width, h = r.image->height;
    const int cw = w + 2 * kBorder, ch = h + 2 * kBorder;
    const bool valid =
        w > 0 && h > 0 && r.image->pixels.size() >= static_cast<size_t>(w) * static_cast<size_t>(h);
    if (!valid || cw > m_pageSide || ch > m_pageSide) {
      own.push_back(&r);
      spots.push_back({-1, 0, 0});
      continue;
    }
    int x = 0, y = 0;
    if (layout.empty() || !Fit(layout.back(), cw, ch, x, y)) {
      layout.push_back({nullptr, m_pageSide, m_pageSide});
      Fit(layout.back(), cw, ch, x, y);
    }
    spots.push_back({static_cast<int>(layout.size()) - 1, x, y});
  }
  const size_t first = m_pages.size();
  for (const Page& p : layout) {
    if (!MakeTexture(p.width, p.shelfY + p.shelfH))
      return false;
    Page& made = m_pages.back();
    made.shared = true;
    made.x = made.width;  // full: a later sprite starts a page of its own kind
    made.shelfY = made.height;
  }
  for (size_t i = 0; i < requests.size(); ++i)
    if (spots[i].page >= 0)
      Upload(m_pages[first + static_cast<size_t>(spots[i].page)], spots[i].x, spots[i].y,
             *requests[i].image, requests[i].white, *requests[i].place);
  bool ok = true;
  for (const Request* r : own)
    ok = Add(*r->image, r->white, *r->place) && ok;
  return ok;
}

}  // namespace gb
