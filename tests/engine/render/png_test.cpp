/*
 * Encodes pictures made in code with the engine's PNG writer and decodes them with the tests' own
 * reader, so the two check each other. Also bounds the size of flat art and checks saving to disk,
 * both working and failing.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/png.h"
#include "engine/render/png_reader.h"

namespace {

// Each channel follows its own formula, alpha included, so swapped channels or mixed-up rows and
// columns show as wrong pixels.
gb::Image Pattern(int w, int h) {
  gb::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(255 - x)};
  return img;
}

// Flat bands with soft edges, as the night-city art draws: what screenshots look like.
gb::Image Bands(int w, int h) {
  gb::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {uint8_t(20 + y / 40 * 30), uint8_t(x < w / 2 ? 30 : 200), 90, 255};
  return img;
}

// Noise, where no row filter helps: every filter type gets picked somewhere.
gb::Image Noise(int w, int h) {
  gb::Image img(w, h);
  // A fixed seed makes the same noise in every run.
  uint32_t s = 12345;
  for (auto& p : img.pixels) {
    s = s * 1664525u + 1013904223u;
    p = {uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), uint8_t(s)};
  }
  return img;
}

TEST(Png, ReadsBackTheSamePixels) {
  // The sizes include a single pixel and an odd width and height.
  const gb::Image images[] = {Pattern(1, 1), Pattern(200, 120), Bands(64, 300), Noise(33, 17)};
  for (const gb::Image& img : images) {
    const int w = img.width, h = img.height;
    std::string why;
    const auto back = gbtest::DecodePng(gb::EncodePng(img), why);
    ASSERT_TRUE(back) << w << "x" << h << ": " << why;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->pixels, img.pixels);
  }
}

TEST(Png, CompressesFlatArtToAFractionOfItsRawSize) {
  const gb::Image img = Bands(1280, 720);
  // `pixels` counts whole pixels of 4 bytes: 1280 × 720 × 4 is 3686400 raw bytes, so the file must
  // stay under 73728.
  EXPECT_LT(gb::EncodePng(img).size(), img.pixels.size() * 4 / 50);
}

TEST(Png, SavesAFileAndReportsOneThatCannotBeWritten) {
  const std::string path = ::testing::TempDir() + "/png_test.png";
  ASSERT_TRUE(gb::SavePng(path, Pattern(3, 2)));
  std::string why;
  EXPECT_TRUE(gbtest::DecodePng(gbtest::ReadBytes(path), why)) << why;

  gb::LogCapture log;
  EXPECT_FALSE(gb::SavePng("/nonexistent-dir/shot.png", Pattern(3, 2)));
  EXPECT_TRUE(log.Contains("/nonexistent-dir/shot.png"));
}

}  // namespace
