#pragma once
// The painter over SDL2's renderer: the interface and debug overlays, in viewport pixels.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/painter.h"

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
  void DrawSpriteRef(const SpriteRef& sprite, Rect dest, Color tint, bool flipX = false) override;
  void DrawText(std::string_view text, Rect box, float sizePx, Color c, TextAlign align) override;
  Vec2 MeasureText(std::string_view text, float sizePx) override;
  void SetClip(Rect r) override;
  void ClearClip() override;

  /// Frees the text textures (the renderer's textures go with it).
  void DropTextures();
  /// Bytes of the text textures held.
  size_t textureBytes() const { return m_textBytes; }

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  void DrawIndex(int sprite, Rect dest, Color tint, bool flipX);
  /// White text of one line at a pixel size, rendered once; tinted at draw time.
  const TextTexture* Text(std::string_view text, int sizePx);

  // Looked up by size and a view of the text: drawing a cached text makes no string.
  template <class S>
  struct Key {
    int size;
    S text;
  };
  using TextKey = Key<std::string>;
  struct KeyHash {
    using is_transparent = void;
    template <class S>
    size_t operator()(const Key<S>& k) const {
      return std::hash<std::string_view>{}(k.text) * 31 + static_cast<size_t>(k.size);
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const Key<A>& a, const Key<B>& b) const {
      return a.size == b.size && std::string_view(a.text) == std::string_view(b.text);
    }
  };

  SdlRenderer& m_owner;
  std::unordered_map<TextKey, TextTexture, KeyHash, KeyEqual> m_text;
  size_t m_textBytes = 0;
  std::vector<SDL_Vertex> m_vertices;  // scratch of rounded boxes, kept between calls
  std::vector<int> m_indices;
};

}  // namespace gb
