#pragma once
// Reads back the PNG files the engine writes (stored deflate blocks only) and checks every
// checksum on the way, so a test sees exactly what a viewer would.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace gbtest {

inline uint32_t PngCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

/// The image, or nullopt with `why` set when the bytes are not a valid stored-block RGBA PNG.
inline std::optional<gb::Image> DecodePng(const std::vector<uint8_t>& b, std::string& why) {
  auto u32 = [&](size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
  };
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8 || !std::equal(sig, sig + 8, b.begin()))
    return why = "no PNG signature", std::nullopt;
  size_t pos = 8;
  int w = 0, h = 0;
  std::vector<uint8_t> z;
  bool ended = false;
  while (pos + 12 <= b.size() && !ended) {
    const uint32_t len = u32(pos);
    const std::string type(b.begin() + pos + 4, b.begin() + pos + 8);
    if (pos + 12 + len > b.size())
      return why = "chunk " + type + " runs past the end", std::nullopt;
    if (PngCrc(&b[pos + 4], len + 4) != u32(pos + 8 + len))
      return why = "bad CRC in " + type, std::nullopt;
    const uint8_t* data = &b[pos + 8];
    if (type == "IHDR") {
      w = int(u32(pos + 8));
      h = int(u32(pos + 12));
      if (data[8] != 8 || data[9] != 6)
        return why = "not 8-bit RGBA", std::nullopt;
    } else if (type == "IDAT") {
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!ended || w <= 0 || h <= 0 || z.size() < 6)
    return why = "missing IHDR, IDAT or IEND", std::nullopt;
  std::vector<uint8_t> raw;
  size_t zp = 2;
  for (bool last = false; !last;) {
    if (zp + 5 > z.size() || (z[zp] & 6) != 0)
      return why = "not a stored deflate block", std::nullopt;
    last = z[zp] & 1;
    const unsigned n = z[zp + 1] | z[zp + 2] << 8, nn = z[zp + 3] | z[zp + 4] << 8;
    if ((n ^ 0xffff) != nn || zp + 5 + n > z.size())
      return why = "bad stored block length", std::nullopt;
    raw.insert(raw.end(), z.begin() + zp + 5, z.begin() + zp + 5 + n);
    zp += 5 + n;
  }
  uint32_t a = 1, s = 0;
  for (uint8_t v : raw)
    a = (a + v) % 65521, s = (s + a) % 65521;
  if (zp + 4 > z.size() || (uint32_t(z[zp]) << 24 | uint32_t(z[zp + 1]) << 16 |
                            uint32_t(z[zp + 2]) << 8 | z[zp + 3]) != (s << 16 | a))
    return why = "bad Adler-32", std::nullopt;
  if (raw.size() != size_t(h) * (1 + 4 * size_t(w)))
    return why = "wrong amount of pixel data", std::nullopt;
  gb::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &raw[size_t(y) * (1 + 4 * size_t(w))];
    if (row[0] != 0)
      return why = "a row filter other than none", std::nullopt;
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {row[1 + 4 * x], row[2 + 4 * x], row[3 + 4 * x], row[4 + 4 * x]};
  }
  return img;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace gbtest
