/*
 * DecodePng walks the chunks, joins their pixel data, inflates it and undoes the row filters into
 * a gb::Image; ReadBytes supplies the bytes from a file. A failed check ends the decoding at once
 * with a reason in `why`, which tests print.
 */
#pragma once
// Reads back the PNG files the engine writes (8-bit RGBA, any row filter) and checks every
// checksum on the way, so a test sees exactly what a viewer would.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace gbtest {

// The CRC-32 that PNG chunks carry, worked out one bit at a time: the register starts as all ones
// and is inverted at the end.
inline uint32_t PngCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

/// The image, or nullopt with `why` set when the bytes are not a valid 8-bit RGBA PNG.
inline std::optional<gb::Image> DecodePng(const std::vector<uint8_t>& b, std::string& why) {
  // PNG numbers are big-endian. The caller makes sure that four bytes exist at `at`.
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
  // 12 bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
  while (pos + 12 <= b.size() && !ended) {
    const uint32_t len = u32(pos);
    const std::string type(b.begin() + pos + 4, b.begin() + pos + 8);
    if (pos + 12 + len > b.size())
      return why = "chunk " + type + " runs past the end", std::nullopt;
    // The CRC covers the type and the data but not the length, hence the start at pos + 4 and the
    // len + 4 bytes.
    if (PngCrc(&b[pos + 4], len + 4) != u32(pos + 8 + len))
      return why = "bad CRC in " + type, std::nullopt;
    const uint8_t* data = &b[pos + 8];
    if (type == "IHDR") {
      w = int(u32(pos + 8));
      h = int(u32(pos + 12));
      if (data[8] != 8 || data[9] != 6)
        return why = "not 8-bit RGBA", std::nullopt;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!ended || w <= 0 || h <= 0 || z.size() < 6)
    return why = "missing IHDR, IDAT or IEND", std::nullopt;
  // zlib checks the stream's own Adler-32.
  std::vector<uint8_t> raw(size_t(h) * (1 + 4 * size_t(w)));
  // Goes in as the room in `raw` and comes out as the bytes written, so too little data is caught
  // after the call. Each row has a filter byte before its pixels: 9 bytes for a width of 2.
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, z.data(), uLong(z.size())) != Z_OK)
    return why = "the pixel data does not inflate", std::nullopt;
  if (rawSize != raw.size())
    return why = "wrong amount of pixel data", std::nullopt;
  const size_t stride = 4 * size_t(w);
  // The filters take the row above the first one as all zeros.
  std::vector<uint8_t> prev(stride, 0), cur(stride);
  gb::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &raw[size_t(y) * (1 + stride)];
    for (size_t i = 0; i < stride; ++i) {
      // a is the same channel one pixel to the left, b the one above, c the one above left; off
      // the left edge they are 0.
      const int a = i >= 4 ? cur[i - 4] : 0, b = prev[i], c = i >= 4 ? prev[i - 4] : 0;
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      int pred = 0;
      switch (row[0]) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = b;
          break;
        case 3:
          pred = (a + b) / 2;
          break;
        case 4:
          // Paeth: the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b =
          // 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is taken.
          pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        default:
          return why = "an unknown row filter", std::nullopt;
      }
      // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
      cur[i] = uint8_t(row[1 + i] + pred);
    }
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {cur[4 * x], cur[4 * x + 1], cur[4 * x + 2], cur[4 * x + 3]};
    std::swap(prev, cur);
  }
  return img;
}

// A file that cannot be opened gives no bytes, which DecodePng reports as a missing signature.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace gbtest
