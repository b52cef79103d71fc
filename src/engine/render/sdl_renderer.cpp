#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>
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
  m_atlas.reset();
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

namespace {

// Texture a scene may hold: its sprites, their flash silhouettes and what it draws later. A
// scene that needs more than is left starts the pages afresh.
constexpr size_t kSceneTextureBudget = size_t{48} << 20;
// A page's side on a GPU: 16 MB a page, within what every phone's GPU takes.
constexpr int kPageSide = 2048;
// As SDL's M_PI, which not every C library declares.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

void SdlRenderer::MakeAtlas() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_renderer, &info);
  int side = kPageSide;
  if (info.max_texture_width > 0)
    side = std::min(side, info.max_texture_width);
  if (info.max_texture_height > 0)
    side = std::min(side, info.max_texture_height);
  m_atlas = std::make_unique<SpriteAtlas>(m_renderer, !m_software, side);
  // The two triangles of a quad as SDL's own copies split it on this backend.
  if (info.name && std::string_view(info.name) == "opengl")
    m_quadOrder = {0, 1, 3, 1, 3, 2};
}

void SdlRenderer::SetArt(const Art* art) {
  DropTextures();
  m_art = art;
}

size_t SdlRenderer::textureBytes() const {
  return (m_atlas ? m_atlas->bytes() : 0) + (m_painter ? m_painter->textureBytes() : 0);
}

void SdlRenderer::PrepareSprites(const std::vector<int>& scene, const std::vector<int>& flashes) {
  m_silhouettesAhead.clear();
  if (!m_art)
    return;
  const int count = m_art->count();
  auto valid = [count](int i) { return i >= 0 && i < count; };
  m_flashWanted.assign(static_cast<size_t>(count), 0);
  for (int i : flashes)
    if (valid(i))
      m_flashWanted[static_cast<size_t>(i)] = 1;
  m_textures.resize(static_cast<size_t>(count));
  m_silhouettes.resize(static_cast<size_t>(count));
  // What the scene adds: its sprites' textures. Their silhouettes, for flashes, are made in the
  // time frames leave over (MakeSilhouettesAhead), so a load uploads half as much.
  struct Want {
    int sprite;
    Vec2 px;
  };
  std::vector<Want> wants;
  size_t missing = 0;
  auto want = [&](bool all) {
    wants.clear();
    missing = 0;
    for (int i : scene)
      if (valid(i) && (all || !m_textures[static_cast<size_t>(i)].texture)) {
        const Vec2 px = m_art->pixelSize(i);
        wants.push_back({i, px});
        missing += static_cast<size_t>((px.x + 2) * (px.y + 2) * 4);
      }
  };
  want(false);
  // Pages of earlier scenes stay while they fit beside it.
  if (m_atlas && m_atlas->bytes() + missing > kSceneTextureBudget) {
    ClearAtlas();
    m_textures.resize(static_cast<size_t>(count));
    m_silhouettes.resize(static_cast<size_t>(count));
    want(true);
  }
  for (int i : flashes)
    if (valid(i) && !m_silhouettes[static_cast<size_t>(i)].texture)
      m_silhouettesAhead.push_back(i);
  // The tallest made first (the next is at the back): the rows of their pages waste least.
  std::stable_sort(m_silhouettesAhead.begin(), m_silhouettesAhead.end(),
                   [&](int a, int b) { return m_art->pixelSize(a).y < m_art->pixelSize(b).y; });
  if (wants.empty())
    return;
  if (!m_atlas)
    MakeAtlas();
  Flush();
  // Tall ones first: the rows of a page waste least.
  std::stable_sort(wants.begin(), wants.end(),
                   [](const Want& a, const Want& b) { return a.px.y > b.px.y; });
  std::vector<SpriteAtlas::Request> requests;
  for (const Want& w : wants)
    requests.push_back(
        {&m_art->at(w.sprite).image, false, &m_textures[static_cast<size_t>(w.sprite)]});
  m_atlas->AddAll(requests);  // one that failed is made again on first use, which says why
  for (const Want& w : wants) {
    const size_t i = static_cast<size_t>(w.sprite);
    if (m_textures[i].texture && (!m_flashWanted[i] || m_silhouettes[i].texture))
      m_art->Uploaded(w.sprite);
  }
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

void SdlRenderer::ClearAtlas() {
  m_batchVertices.clear();
  m_batchIndices.clear();
  m_batchTexture = nullptr;
  m_textures.clear();
  m_silhouettes.clear();
  if (m_atlas)
    m_atlas->Clear();
}

void SdlRenderer::DropTextures() {
  m_silhouettesAhead.clear();
  ClearAtlas();
  if (m_painter)
    m_painter->DropTextures();
}

const SpriteAtlas::Place* SdlRenderer::Texture(int sprite) {
  return Place(m_textures, sprite, false);
}

const SpriteAtlas::Place* SdlRenderer::Silhouette(int sprite) {
  return Place(m_silhouettes, sprite, true);
}

const SpriteAtlas::Place* SdlRenderer::Place(std::vector<SpriteAtlas::Place>& cache, int sprite,
                                             bool white) {
  if (!m_art || sprite < 0 || sprite >= m_art->count())
    return nullptr;
  if (cache.size() < static_cast<size_t>(m_art->count()))
    cache.resize(static_cast<size_t>(m_art->count()));
  SpriteAtlas::Place& p = cache[static_cast<size_t>(sprite)];
  if (p.texture)
    return &p;
  if (!m_atlas)
    MakeAtlas();
  // A new page may start a batch's texture anew: what is batched goes first.
  Flush();
  if (!m_atlas->Add(m_art->at(sprite).image, white, p)) {
    Log::Error("Cannot make the texture of sprite '" + m_art->at(sprite).name +
               "': " + SDL_GetError());
    p = {};
    return nullptr;
  }
  // The CPU copy goes once both textures a sprite wants hold it.
  auto made = [&](const std::vector<SpriteAtlas::Place>& c) {
    return static_cast<size_t>(sprite) < c.size() && c[static_cast<size_t>(sprite)].texture;
  };
  const bool flashes = static_cast<size_t>(sprite) < m_flashWanted.size() &&
                       m_flashWanted[static_cast<size_t>(sprite)];
  if (white ? made(m_textures) : !flashes || made(m_silhouettes))
    m_art->Uploaded(sprite);
  else if (std::find(m_silhouettesAhead.begin(), m_silhouettesAhead.end(), sprite) ==
           m_silhouettesAhead.end())
    m_silhouettesAhead.push_back(sprite);  // its silhouette in the time a frame leaves over
  return &p;
}

void SdlRenderer::BeginFrame(Rect viewport, Color background) {
  Flush();
  m_spriteCalls = 0;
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
  const SpriteAtlas::Place* t = Texture(s.sprite);
  if (!t) {
    // The missing-sprite box: magenta, as big as asked, centred on the pivot.
    m_painter->FillRect({s.pivot.x - s.size.x / 2, s.pivot.y - s.size.y / 2, s.size.x, s.size.y},
                        {1, 0, 1, 1});
    return;
  }
  // Copied: making the silhouette may move the places of its cache.
  const SpriteAtlas::Place sprite = *t;
  // A flash lays the sprite's white shape over it, tinted by the flash colour, as strong as the
  // flash's alpha: a multiplied tint alone can darken a sprite but never light it up.
  const SpriteAtlas::Place* white = s.flash.a > 0 ? Silhouette(s.sprite) : nullptr;
  Copy(sprite, s, s.tint);
  if (white)
    Copy(*white, s, {s.flash.r, s.flash.g, s.flash.b, s.flash.a * s.tint.a});
}

void SdlRenderer::Copy(const SpriteAtlas::Place& t, const SpriteDraw& s, Color tint) {
  const Vec2 pivot = m_art->pivotOf(s.sprite);
  // SDL flips the texture inside the destination rectangle, so the pivot flips with it.
  const float px = s.flipX ? 1 - pivot.x : pivot.x;
  const float py = s.flipY ? pivot.y : 1 - pivot.y;  // from the top
  const SDL_FPoint centre{px * s.size.x, py * s.size.y};
  const SDL_FRect dst{s.pivot.x - centre.x, s.pivot.y - centre.y, s.size.x, s.size.y};
  const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
  if (s.angle == 0) {
    // Upright: only the texels that reach the screen are copied.
    SDL_Rect src{0, 0, t.rect.w, t.rect.h};
    SDL_FRect cut = dst;
    if (!CutToView(src, cut, s.flipX, s.flipY))
      return;
    Quad(t, src, cut, 0, nullptr, flip, tint);
  } else {
    Quad(t, {0, 0, t.rect.w, t.rect.h}, dst, s.angle, &centre, flip, tint);
  }
}

void SdlRenderer::Quad(const SpriteAtlas::Place& t, const SDL_Rect& src, const SDL_FRect& dst,
                       double angle, const SDL_FPoint* centre, int flip, Color tint) {
  const SDL_Rect from{t.rect.x + src.x, t.rect.y + src.y, src.w, src.h};
  if (m_software) {
    // Its own texture a sprite: SDL's blitters copy the rectangle.
    SDL_SetTextureColorMod(t.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(tint.a));
    ++m_spriteCalls;
    if (angle == 0 && flip == 0)
      SDL_RenderCopyF(m_renderer, t.texture, &from, &dst);
    else
      SDL_RenderCopyExF(m_renderer, t.texture, &from, &dst, angle, centre,
                        static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (t.texture != m_batchTexture) {
    Flush();
    m_batchTexture = t.texture;
  }
  // The corners SDL's own copy makes, to the bit, so a batch draws what copies drew.
  const float minu = static_cast<float>(from.x) / static_cast<float>(t.width);
  const float minv = static_cast<float>(from.y) / static_cast<float>(t.height);
  const float maxu = static_cast<float>(from.x + from.w) / static_cast<float>(t.width);
  const float maxv = static_cast<float>(from.y + from.h) / static_cast<float>(t.height);
  float xy[8];
  if (flip == 0 && angle == 0) {
    const float minx = dst.x, miny = dst.y, maxx = dst.x + dst.w, maxy = dst.y + dst.h;
    const float corners[8] = {minx, miny, maxx, miny, maxx, maxy, minx, maxy};
    std::copy(std::begin(corners), std::end(corners), xy);
  } else {
    const float radians = static_cast<float>((kPi * angle) / 180.0);
    const float sn = SDL_sinf(radians), cs = SDL_cosf(radians);
    const float cx = (centre ? centre->x : dst.w / 2.0f) + dst.x;
    const float cy = (centre ? centre->y : dst.h / 2.0f) + dst.y;
    const bool fx = flip & SDL_FLIP_HORIZONTAL, fy = flip & SDL_FLIP_VERTICAL;
    const float minx = fx ? dst.x + dst.w : dst.x, maxx = fx ? dst.x : dst.x + dst.w;
    const float miny = fy ? dst.y + dst.h : dst.y, maxy = fy ? dst.y : dst.y + dst.h;
    const float sMinX = sn * (minx - cx), sMinY = sn * (miny - cy);
    const float sMaxX = sn * (maxx - cx), sMaxY = sn * (maxy - cy);
    const float cMinX = cs * (minx - cx), cMinY = cs * (miny - cy);
    const float cMaxX = cs * (maxx - cx), cMaxY = cs * (maxy - cy);
    const float corners[8] = {(cMinX - sMinY) + cx, (sMinX + cMinY) + cy, (cMaxX - sMinY) + cx,
                              (sMaxX + cMinY) + cy, (cMaxX - sMaxY) + cx, (sMaxX + cMaxY) + cy,
                              (cMinX - sMaxY) + cx, (sMinX + cMaxY) + cy};
    std::copy(std::begin(corners), std::end(corners), xy);
  }
  const float uv[8] = {minu, minv, maxu, minv, maxu, maxv, minu, maxv};
  const SDL_Color colour{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  const int first = static_cast<int>(m_batchVertices.size());
  for (int i = 0; i < 4; ++i)
    m_batchVertices.push_back({{xy[2 * i], xy[2 * i + 1]}, colour, {uv[2 * i], uv[2 * i + 1]}});
  for (int i : m_quadOrder)
    m_batchIndices.push_back(first + i);
}

void SdlRenderer::Flush() {
  if (!m_batchIndices.empty()) {
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_batchVertices.data(),
                       static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                       static_cast<int>(m_batchIndices.size()));
    ++m_spriteCalls;
  }
  m_batchVertices.clear();
  m_batchIndices.clear();
  m_batchTexture = nullptr;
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
  Flush();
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
  Flush();
  m_spriteCallsShown = m_spriteCalls;
  if (m_window)
    SDL_RenderPresent(m_renderer);
  MakeSilhouettesAhead();
}

}  // namespace gb
