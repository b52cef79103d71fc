#pragma once
// PNG files of images (screenshots). The deflate stream uses stored blocks only: bigger files,
// but no compression library and byte-for-byte the same output for the same pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace gb {

/// The bytes of a PNG file (8-bit RGBA, no interlace) of `image`.
std::vector<uint8_t> EncodePng(const Image& image);
/// Writes `image` as a PNG file; false (with an error logged) when the file cannot be written.
bool SavePng(const std::string& path, const Image& image);

}  // namespace gb
