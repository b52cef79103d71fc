#pragma once
// Pixels on the CPU side: rasterised sprites before they become textures, and screenshots.
#include <cstdint>
#include <vector>

namespace gb {

/// One pixel, 8 bits a channel, straight (not premultiplied) alpha.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

/// An RGBA image, rows from the top, `width * height` pixels.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  bool empty() const { return pixels.empty(); }
  Rgba8& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba8& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace gb
