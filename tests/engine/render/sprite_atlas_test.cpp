/*
 * Packs solid-coloured images into a SpriteAtlas with 128 texel pages and checks where they land,
 * first as one batch and then one at a time. The fixture gives each test a software renderer on a
 * small surface, and the atlas lives in the test body, so it is gone before TearDown takes that
 * renderer away. Places from both ways of adding go into one list, which a shared helper compares
 * pair by pair. A second test checks that an image without pixels gets no place.
 */
#include "engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace {

// A software renderer on a surface of its own: textures without a display.
class Atlas : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  static gb::Image Filled(int w, int h) {
    gb::Image img(w, h);
    for (gb::Rgba8& p : img.pixels)
      p = {10, 20, 30, 255};
    return img;
  }
  // Every place inside its texture, and no two cells (a texel of border round each) sharing a
  // texel of one texture.
  static void ExpectApart(const std::vector<gb::SpriteAtlas::Place>& places) {
    for (size_t i = 0; i < places.size(); ++i) {
      const auto& a = places[i];
      ASSERT_NE(a.texture, nullptr) << i;
      EXPECT_GE(a.rect.x, 1) << i;
      EXPECT_GE(a.rect.y, 1) << i;
      EXPECT_LE(a.rect.x + a.rect.w + 1, a.width) << i;
      EXPECT_LE(a.rect.y + a.rect.h + 1, a.height) << i;
      for (size_t j = 0; j < i; ++j) {
        const auto& b = places[j];
        if (a.texture != b.texture)
          continue;
        // Cells reach one texel past the sprite on each side: a 30 wide sprite at x 1 fills 0 to
        // 31, so a neighbour to its right starts at x 33 or later.
        const bool apart =
            a.rect.x + a.rect.w + 1 <= b.rect.x - 1 || b.rect.x + b.rect.w + 1 <= a.rect.x - 1 ||
            a.rect.y + a.rect.h + 1 <= b.rect.y - 1 || b.rect.y + b.rect.h + 1 <= a.rect.y - 1;
        EXPECT_TRUE(apart) << "sprites " << j << " and " << i << " overlap";
      }
    }
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(Atlas, SpritesOneByOneAndManyAtOnceNeverShareATexel) {
  gb::SpriteAtlas atlas(renderer, /*shared=*/true, 128);
  // With a border on both sides 126 is the longest edge a 128 page takes; 127 needs 129 and 200
  // needs 202.
  const int sizes[][2] = {{30, 20}, {126, 10}, {60, 60}, {5, 90},   {200, 40},
                          {64, 64}, {1, 1},    {90, 30}, {40, 126}, {127, 127}};
  std::vector<gb::Image> images;
  for (const auto& s : sizes)
    images.push_back(Filled(s[0], s[1]));
  // Sized once for both rounds, because each request keeps a pointer into this list and growing it
  // would leave those dangling.
  std::vector<gb::SpriteAtlas::Place> places(images.size() * 2);
  std::vector<gb::SpriteAtlas::Request> many;
  for (size_t i = 0; i < images.size(); ++i)
    many.push_back({&images[i], false, &places[i]});
  ASSERT_TRUE(atlas.AddAll(many));
  bool trimmed = false;  // the last page made at once is only as tall as it holds
  for (size_t i = 0; i < images.size(); ++i)
    trimmed = trimmed || (places[i].width == 128 && places[i].height < 128);
  EXPECT_TRUE(trimmed);
  for (size_t i = 0; i < images.size(); ++i)  // then each again, late, as silhouettes
    ASSERT_TRUE(atlas.Add(images[i], true, places[images.size() + i]));
  ExpectApart(places);
  EXPECT_EQ(places[4].width, 202) << "wider than a page: a texture of its own";
  EXPECT_EQ(places[9].width, 129) << "with its border, more than a page";

  atlas.Clear();
  EXPECT_EQ(atlas.bytes(), 0u);
  EXPECT_EQ(atlas.pages(), 0);
}

TEST_F(Atlas, ASpriteWithoutPixelsIsRefused) {
  gb::SpriteAtlas atlas(renderer, /*shared=*/true, 128);
  gb::Image given;  // an image given back
  // A width and height alone must not get an image in.
  given.width = given.height = 8;
  gb::SpriteAtlas::Place place;
  EXPECT_FALSE(atlas.Add(given, false, place));
  EXPECT_EQ(place.texture, nullptr);
  EXPECT_FALSE(atlas.AddAll({{&given, false, &place}}));
  EXPECT_EQ(place.texture, nullptr);
}

}  // namespace
