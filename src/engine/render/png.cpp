/*
 * Turns an RGBA image into PNG bytes in memory, and can write them to a file. EncodePng emits the
 * signature and header, sends each row through FilterRow into one raw buffer, then deflates that
 * buffer whole into a single IDAT chunk. Rows are predicted from the original pixels of the row
 * above, not from its filtered bytes.
 */
#include "engine/render/png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/log.h"

namespace gb {
namespace {

// EncodePng reads the pixels as one run of bytes, so padding in the struct would shift every row.
static_assert(sizeof(Rgba8) == 4, "an image's pixels are its RGBA bytes");

// Most significant byte first, as PNG stores its numbers.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written: the checksum covers the type and the data, but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uInt n = static_cast<uInt>(out.size() - start);
  PutU32(out, static_cast<uint32_t>(crc32(0L, out.data() + start, n)));
}

// Picks the neighbour (left, above, above-left) nearest to a + b - c. For 10, 20 and 15 the
// estimate is 15, so c wins. Ties go to a, then b; decoders rely on that same order.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row in all four predictive filters (None is the row itself); the one whose bytes,
// read as signed, sum smallest usually deflates best.
using FilteredRows = std::array<std::vector<uint8_t>, 4>;
void FilterRow(const uint8_t* row, const uint8_t* above, size_t n, FilteredRows& rows,
               std::vector<uint8_t>& out) {
  static constexpr size_t kBpp = 4;
  std::array<uint64_t, 4> cost{};
  for (size_t i = 0; i < n; ++i) {
    // Neighbours are a whole pixel back, so red is predicted from red; beyond the image's edge
    // they count as 0.
    const int a = i >= kBpp ? row[i - kBpp] : 0;
    const int b = above ? above[i] : 0;
    const int c = above && i >= kBpp ? above[i - kBpp] : 0;
    const uint8_t v[4] = {row[i], static_cast<uint8_t>(row[i] - a),
                          static_cast<uint8_t>(row[i] - b),
                          static_cast<uint8_t>(row[i] - Paeth(a, b, c))};
    for (int f = 0; f < 4; ++f) {
      rows[f][i] = v[f];
      // A byte of 255 stands for -1 and costs 1, not 255.
      cost[f] += v[f] < 128 ? v[f] : 256 - v[f];
    }
  }
  int best = 0;
  for (int f = 1; f < 4; ++f)
    if (cost[f] < cost[best])
      best = f;
  // PNG's type 3 (average) is not tried, so the last slot maps to 4.
  static constexpr uint8_t kType[4] = {0, 1, 2, 4};  // none, sub, up, paeth
  out.push_back(kType[best]);
  out.insert(out.end(), rows[best].begin(), rows[best].end());
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  // An empty result means zlib failed; on success size has become the compressed length.
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return {};
  z.resize(size);
  return z;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(image.width));
  PutU32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
  PutChunk(out, "IHDR", header);

  const size_t stride = 4 * static_cast<size_t>(image.width);
  std::vector<uint8_t> raw;
  // Each row takes one byte more than its pixels, for its filter type.
  raw.reserve(static_cast<size_t>(image.height) * (1 + stride));
  const auto* bytes = reinterpret_cast<const uint8_t*>(image.pixels.data());
  FilteredRows rows;
  for (auto& r : rows)
    r.resize(stride);
  for (int y = 0; y < image.height; ++y)
    FilterRow(bytes + y * stride, y > 0 ? bytes + (y - 1) * stride : nullptr, stride, rows, raw);
  PutChunk(out, "IDAT", Deflate(raw));
  PutChunk(out, "IEND", {});
  return out;
}

bool SavePng(const std::string& path, const Image& image) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  std::ofstream file(path, std::ios::binary);
  if (file)
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    Log::Error("Cannot write the image file " + path);
    return false;
  }
  return true;
}

}  // namespace gb
