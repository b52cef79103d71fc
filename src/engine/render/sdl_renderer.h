#pragma once
// The SDL2 renderer backend: in a window, or offscreen on a surface of its own with the
// software renderer (no display needed, and the same pixels on every run).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/render/renderer.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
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
  void PrepareSprites(const std::vector<int>& flashes) override;
  Painter& painter() override;
  bool ReadPixels(Image& out) override;
  void EndFrame() override;

  // For the painter.
  const Art* art() const { return m_art; }
  /// The texture of a sprite, made on first use; nullptr for an unknown index.
  SDL_Texture* Texture(int sprite);
  /// The sprite's shape in plain white (its alpha kept), for flashes; made on first use.
  SDL_Texture* Silhouette(int sprite);
  FontCache& fonts() { return m_fonts; }
  Rect viewport() const { return m_viewport; }

 private:
  SdlRenderer();
  // Cuts an upright copy to the part inside the viewport: `src` (texels) and `dst` (pixels)
  // shrink together. False when nothing of it shows.
  bool CutToView(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY) const;
  void DropTextures();
  SDL_Texture* MakeTexture(std::vector<SDL_Texture*>& cache, int sprite, bool white);
  void Copy(SDL_Texture* t, const SpriteDraw& s, Color tint);

  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  bool m_videoStarted = false;
  bool m_software = false;
  const Art* m_art = nullptr;
  std::vector<SDL_Texture*> m_textures;
  std::vector<SDL_Texture*> m_silhouettes;
  // Silhouettes to make ahead, the next at the back; a few are made after each frame shows.
  std::vector<int> m_silhouettesAhead;
  void MakeSilhouettesAhead();
  FontCache m_fonts;
  std::unique_ptr<SdlPainter> m_painter;
  Rect m_viewport;
};

}  // namespace gb
