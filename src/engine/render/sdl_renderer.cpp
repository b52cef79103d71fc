#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/log.h"
#include "engine/render/art.h"
#include "engine/render/sdl_painter.h"

namespace gb {
namespace {

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Rect ToSdl(Rect r) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
          static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

}  // namespace

SdlRenderer::SdlRenderer() : m_painter(std::make_unique<SdlPainter>(*this)) {}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int width,
                                                     int height, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video: ") + SDL_GetError();
    return nullptr;
  }
  r->m_videoStarted = true;
  r->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->m_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  r->m_renderer =
      SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->m_renderer) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    r->m_software = true;
    r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->m_renderer) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  // ARGB8888 on both sides: SDL's software blitters have fast paths for it (blend, tint and
  // scale in one pass), while an RGBA32 target takes the slow generic one.
  r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                SDL_PIXELFORMAT_ARGB8888);
  if (r->m_surface)
    r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
  if (!r->m_renderer) {
    error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
    return nullptr;
  }
  r->m_software = true;
  return r;
}

SdlRenderer::~SdlRenderer() {
  DropTextures();
  if (m_renderer)
    SDL_DestroyRenderer(m_renderer);
  if (m_surface)
    SDL_FreeSurface(m_surface);
  if (m_window)
    SDL_DestroyWindow(m_window);
  if (m_videoStarted)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlRenderer::targetSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::SetArt(const Art* art) {
  DropTextures();
  m_art = art;
  // Every texture now, while loading: none is made in the middle of play. Art drawn on demand
  // (a headless run's screenshots) becomes textures as its sprites are first drawn.
  for (int i = 0; art && art->undrawn() == 0 && i < art->count(); ++i)
    Texture(i);
}

void SdlRenderer::PrepareSprites(const std::vector<int>& flashes) {
  for (int i = 0; m_art && m_art->undrawn() == 0 && i < m_art->count(); ++i)
    Texture(i);
  m_silhouettesAhead.assign(flashes.rbegin(), flashes.rend());
}

void SdlRenderer::MakeSilhouettesAhead() {
  // About an eighth of a 60 Hz frame: a frame that has drawn its sprites has that to spare.
  constexpr auto kBudget = std::chrono::microseconds(2000);
  if (m_silhouettesAhead.empty())
    return;
  const auto until = std::chrono::steady_clock::now() + kBudget;
  while (!m_silhouettesAhead.empty() && std::chrono::steady_clock::now() < until) {
    Silhouette(m_silhouettesAhead.back());
    m_silhouettesAhead.pop_back();
  }
}

void SdlRenderer::DropTextures() {
  m_silhouettesAhead.clear();
  for (auto* cache : {&m_textures, &m_silhouettes}) {
    for (SDL_Texture* t : *cache)
      if (t)
        SDL_DestroyTexture(t);
    cache->clear();
  }
  if (m_painter)
    m_painter->DropTextures();
}

SDL_Texture* SdlRenderer::Texture(int sprite) {
  return MakeTexture(m_textures, sprite, false);
}

SDL_Texture* SdlRenderer::Silhouette(int sprite) {
  return MakeTexture(m_silhouettes, sprite, true);
}

SDL_Texture* SdlRenderer::MakeTexture(std::vector<SDL_Texture*>& cache, int sprite, bool white) {
  if (!m_art || sprite < 0 || sprite >= m_art->count())
    return nullptr;
  if (cache.size() < static_cast<size_t>(m_art->count()))
    cache.resize(static_cast<size_t>(m_art->count()), nullptr);
  SDL_Texture*& t = cache[static_cast<size_t>(sprite)];
  if (t)
    return t;
  const Image& img = m_art->at(sprite).image;
  // A GPU takes the image's own byte order, so its pixels go up as they are (a copy and a
  // conversion of every sprite cost more than the upload). The software renderer's blitters
  // are fast from ARGB8888 alone.
  const uint32_t format = m_software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
  t = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    Log::Error("Cannot make the texture of sprite '" + m_art->at(sprite).name +
               "': " + SDL_GetError());
    return nullptr;
  }
  const int pitch = img.width * 4;
  if (!white && format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(t, nullptr, img.pixels.data(), pitch);
  } else {
    std::vector<Rgba8> pixels(img.pixels.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), pitch,
                      format, pixels.data(), pitch);
    if (white)  // the colour bytes to 255; alpha is the fourth byte in both orders
      for (Rgba8& p : pixels)
        p = {255, 255, 255, p.a};
    SDL_UpdateTexture(t, nullptr, pixels.data(), pitch);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Sprites are rasterised finer than most screens show them: filter when scaling down.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void SdlRenderer::BeginFrame(Rect viewport, Color background) {
  m_viewport = viewport;
  SDL_RenderSetViewport(m_renderer, nullptr);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  const SDL_Rect vp = ToSdl(viewport);
  SDL_RenderSetViewport(m_renderer, &vp);
  SDL_SetRenderDrawColor(m_renderer, Byte(background.r), Byte(background.g), Byte(background.b),
                         255);
  SDL_RenderFillRect(m_renderer, nullptr);
}

void SdlRenderer::DrawSprite(const SpriteDraw& s) {
  SDL_Texture* t = Texture(s.sprite);
  if (!t) {
    // The missing-sprite box: magenta, as big as asked, centred on the pivot.
    m_painter->FillRect({s.pivot.x - s.size.x / 2, s.pivot.y - s.size.y / 2, s.size.x, s.size.y},
                        {1, 0, 1, 1});
    return;
  }
  Copy(t, s, s.tint);
  // A flash lays the sprite's white shape over it, tinted by the flash colour, as strong as the
  // flash's alpha: a multiplied tint alone can darken a sprite but never light it up.
  if (s.flash.a > 0)
    if (SDL_Texture* white = Silhouette(s.sprite))
      Copy(white, s, {s.flash.r, s.flash.g, s.flash.b, s.flash.a * s.tint.a});
}

void SdlRenderer::Copy(SDL_Texture* t, const SpriteDraw& s, Color tint) {
  const SpriteArt& art = m_art->at(s.sprite);
  // SDL flips the texture inside the destination rectangle, so the pivot flips with it.
  const float px = s.flipX ? 1 - art.pivot.x : art.pivot.x;
  const float py = s.flipY ? art.pivot.y : 1 - art.pivot.y;  // from the top
  const SDL_FPoint centre{px * s.size.x, py * s.size.y};
  const SDL_FRect dst{s.pivot.x - centre.x, s.pivot.y - centre.y, s.size.x, s.size.y};
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Byte(tint.a));
  const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
  if (s.angle == 0) {
    // Upright: only the texels that reach the screen are copied.
    SDL_Rect src{0, 0, art.image.width, art.image.height};
    SDL_FRect cut = dst;
    if (!CutToView(src, cut, s.flipX, s.flipY))
      return;
    if (flip == 0)
      SDL_RenderCopyF(m_renderer, t, &src, &cut);
    else
      SDL_RenderCopyExF(m_renderer, t, &src, &cut, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else
    SDL_RenderCopyExF(m_renderer, t, nullptr, &dst, s.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::CutToView(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY) const {
  const float vw = m_viewport.w, vh = m_viewport.h;
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= vw && dst.y + dst.h <= vh)
    return true;
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0)
    return false;
  // One axis: the screen span [lo, lo + len) shows texels [0, texels); keep the visible ones,
  // one texel more each side so filtering at the cut sees the same neighbours.
  auto axis = [](float lo, float len, float view, int texels, bool flip, int& t0, int& t1,
                 float& outLo, float& outLen) {
    const float a = std::max(lo, 0.0f), b = std::min(lo + len, view);
    if (b <= a)
      return false;
    const float k = texels / len;  // texels per screen pixel
    float u0 = (a - lo) * k, u1 = (b - lo) * k;
    if (flip)
      std::tie(u0, u1) = std::pair(texels - u1, texels - u0);
    t0 = std::max(0, static_cast<int>(std::floor(u0)) - 1);
    t1 = std::min(texels, static_cast<int>(std::ceil(u1)) + 1);
    const float s0 = flip ? texels - t1 : t0;
    outLo = lo + s0 / k;
    outLen = (t1 - t0) / k;
    return true;
  };
  int x0, x1, y0, y1;
  float dx, dw, dy, dh;
  if (!axis(dst.x, dst.w, vw, src.w, flipX, x0, x1, dx, dw) ||
      !axis(dst.y, dst.h, vh, src.h, flipY, y0, y1, dy, dh))
    return false;
  src = {x0, y0, x1 - x0, y1 - y0};
  dst = {dx, dy, dw, dh};
  return true;
}

Painter& SdlRenderer::painter() {
  return *m_painter;
}

bool SdlRenderer::ReadPixels(Image& out) {
  const Vec2 size = targetSize();
  out = Image(static_cast<int>(size.x), static_cast<int>(size.y));
  // With a viewport set, SDL reads only the viewport: read the whole target, then put it back.
  SDL_Rect vp;
  SDL_RenderGetViewport(m_renderer, &vp);
  SDL_RenderSetViewport(m_renderer, nullptr);
  const int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                      out.pixels.data(), out.width * 4);
  SDL_RenderSetViewport(m_renderer, &vp);
  if (rc != 0) {
    Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderer::EndFrame() {
  if (m_window)
    SDL_RenderPresent(m_renderer);
  MakeSilhouettesAhead();
}

}  // namespace gb
