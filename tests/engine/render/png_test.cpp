#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/png.h"
#include "engine/render/png_reader.h"

namespace {

gb::Image Pattern(int w, int h) {
  gb::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.at(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(255 - x)};
  return img;
}

TEST(Png, ReadsBackTheSamePixels) {
  // 1×1, and an image whose pixel data spans several 64 KiB stored blocks.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{200, 120}}) {
    const gb::Image img = Pattern(w, h);
    std::string why;
    const auto back = gbtest::DecodePng(gb::EncodePng(img), why);
    ASSERT_TRUE(back) << w << "x" << h << ": " << why;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->pixels, img.pixels);
  }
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
