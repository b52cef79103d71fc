#pragma once
// The SDL2 renderer backend: in a window, or offscreen on a surface of its own with the
// software renderer (no display needed, and the same pixels on every run).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"

struct SDL_Surface;
struct SDL_Window;

namespace gb {

class SdlPainter;

class SdlRenderer : public Renderer {
 public:
  /// A resizable window drawn by an accelerated renderer with vsync, or by the software one
  /// where there is none. nullptr with `error` set when no window can open (no display).
  static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, int width, int height,
                                                 std::string& error);
  /// The software renderer drawing into a `width` × `height` surface. nullptr with `error` set
  /// only when memory runs out.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string& error);
  ~SdlRenderer() override;

  /// The window, for events, fullscreen and title; nullptr offscreen.
  SDL_Window* window() const { return m_window; }
  SDL_Renderer* sdl() const { return m_renderer; }
  /// True when a window fell back to the software renderer.
  bool software() const { return m_software; }

  Vec2 targetSize() const override;
  void SetArt(const Art* art) override;
  void BeginFrame(Rect viewport, Color background) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void PrepareSprites(const std::vector<int>& scene, const std::vector<int>& flashes) override;
  size_t textureBytes() const override;
  Painter& painter() override;
  bool ReadPixels(Image& out) override;
  void EndFrame() override;

  // For the painter.
  const Art* art() const { return m_art; }
  /// Where a sprite's texels are, uploaded on first use; nullptr for an unknown index.
  const SpriteAtlas::Place* Texture(int sprite);
  /// The sprite's shape in plain white (its alpha kept), for flashes; made on first use.
  const SpriteAtlas::Place* Silhouette(int sprite);
  /// Draws `src` of a sprite's place into `dst` (viewport pixels), turned `angle` degrees
  /// clockwise about `centre` (from dst's corner; nullptr: its middle), in `tint`. On a GPU,
  /// sprites from one page in a row go to the driver as one batch; anything else drawn
  /// (FillRect, text, a clip) calls Flush first, so the order is kept.
  void Quad(const SpriteAtlas::Place& place, const SDL_Rect& src, const SDL_FRect& dst,
            double angle, const SDL_FPoint* centre, int flip, Color tint);
  /// Hands the batched sprites to SDL.
  void Flush();
  /// Sprite draws handed to SDL last frame: a batch each on a GPU, a copy each in software.
  int spriteCalls() const { return m_spriteCallsShown; }
  FontCache& fonts() { return m_fonts; }
  Rect viewport() const { return m_viewport; }

 private:
  SdlRenderer();
  // Cuts an upright copy to the part inside the viewport: `src` (texels) and `dst` (pixels)
  // shrink together. False when nothing of it shows.
  bool CutToView(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY) const;
  void DropTextures();
  void ClearAtlas();
  const SpriteAtlas::Place* Place(std::vector<SpriteAtlas::Place>& cache, int sprite, bool white);
  void Copy(const SpriteAtlas::Place& t, const SpriteDraw& s, Color tint);
  void MakeAtlas();

  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  bool m_videoStarted = false;
  bool m_software = false;
  const Art* m_art = nullptr;
  std::unique_ptr<SpriteAtlas> m_atlas;
  // By sprite index; a null texture is not resident.
  std::vector<SpriteAtlas::Place> m_textures;
  std::vector<SpriteAtlas::Place> m_silhouettes;
  // The batch of sprites from one page, waiting for Flush.
  SDL_Texture* m_batchTexture = nullptr;
  std::vector<SDL_Vertex> m_batchVertices;
  std::vector<int> m_batchIndices;
  std::array<int, 6> m_quadOrder{0, 1, 2, 0, 2, 3};
  int m_spriteCalls = 0, m_spriteCallsShown = 0;
  // Silhouettes to make ahead, the next at the back; a few are made after each frame shows.
  std::vector<int> m_silhouettesAhead;
  // By sprite index: its silhouette is wanted, so its pixels stay until that is made too.
  std::vector<char> m_flashWanted;
  void MakeSilhouettesAhead();
  FontCache m_fonts;
  std::unique_ptr<SdlPainter> m_painter;
  Rect m_viewport;
};

}  // namespace gb
