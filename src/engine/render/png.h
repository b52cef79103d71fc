#pragma once
// PNG files of images (screenshots): each row filtered the way that suits it, then deflated
// by zlib, so a flat night-city frame takes a small fraction of its raw size.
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
