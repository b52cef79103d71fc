#pragma once
// The textures sprites are drawn from: on a GPU, pages shared by many sprites, so a run of
// sprites from one page is one draw call; for the software renderer, one texture a sprite (its
// blitters copy a rectangle fastest from a texture of its own). Bounded by what a scene shows:
// the owner clears it when a new scene needs more than the budget.
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace gb {

class SpriteAtlas {
 public:
  /// Where a sprite's texels are: `rect` on `texture`, a `width` × `height` texture.
  struct Place {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
    int width = 0, height = 0;
  };

  /// `shared`: pack sprites on pages of `pageSide` texels; else a texture each.
  SpriteAtlas(SDL_Renderer* renderer, bool shared, int pageSide);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Uploads `image` (`white`: its shape in white, alpha kept); `place` says where. False when
  /// no texture could be made (the reason is in SDL_GetError).
  bool Add(const Image& image, bool white, Place& place);
  struct Request {
    const Image* image;
    bool white;
    Place* place;
  };
  /// Adds many at once, laid out first so that each new page is made only as tall as what it
  /// holds. False when a texture could not be made; the places of those not added are left.
  bool AddAll(const std::vector<Request>& requests);
  /// Frees every texture; the places handed out are stale.
  void Clear();
  /// Texels resident, 4 bytes each.
  size_t bytes() const { return m_bytes; }
  int pages() const { return static_cast<int>(m_pages.size()); }

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // Shelves from the top: the open one starts at `shelfY`, `shelfH` tall, filled to `x`.
    int x = 0, shelfY = 0, shelfH = 0;
    // False for a texture of one sprite's own.
    bool shared = false;
  };
  SDL_Texture* MakeTexture(int w, int h);
  bool Fit(Page& page, int w, int h, int& x, int& y);
  void Upload(Page& page, int x, int y, const Image& image, bool white, Place& place);
  void SendTexels(SDL_Texture* texture, const SDL_Rect& rect, const Rgba8* texels);

  SDL_Renderer* m_renderer;
  bool m_shared;
  int m_pageSide;
  uint32_t m_format;
  std::vector<Page> m_pages;
  std::vector<Rgba8> m_scratch, m_converted;
  size_t m_bytes = 0;
};

}  // namespace gb
