#pragma once
// The painter over SDL2's renderer: the interface and debug overlays, in viewport pixels.
#include <string>
#include <unordered_map>

#include "engine/painter.h"

struct SDL_Texture;

namespace gb {

class SdlRenderer;

class SdlPainter : public Painter {
 public:
  explicit SdlPainter(SdlRenderer& owner) : m_owner(owner) {}
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  Vec2 size() const override;
  void FillRect(Rect r, Color c) override;
  void FillRoundedRect(Rect r, float radius, Color c) override;
  void OutlineRect(Rect r, float thickness, Color c) override;
  void DrawSprite(std::string_view sprite, Rect dest, Color tint, bool flipX = false) override;
  void DrawText(std::string_view text, Rect box, float sizePx, Color c, TextAlign align) override;
  Vec2 MeasureText(std::string_view text, float sizePx) override;
  void SetClip(Rect r) override;
  void ClearClip() override;

  /// Frees the text textures (the renderer's textures go with it).
  void DropTextures();

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  /// White text of one line at a pixel size, rendered once; tinted at draw time.
  const TextTexture* Text(std::string_view text, int sizePx);

  SdlRenderer& m_owner;
  std::unordered_map<std::string, TextTexture> m_text;  // by size and text
};

}  // namespace gb
