// The sprites whose flash silhouettes a loaded scene makes ahead: the frames of its animated
// bodies and of those its templates can bring in, not the scenery.
#include "engine/render/flash_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim.h"
#include "engine/render/art.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace {

// Names are all the art needs here: no pixels are drawn.
gb::Art Named(const std::vector<std::string>& names) {
  gb::Art art;
  for (const std::string& n : names) {
    gb::SpriteArt s;
    s.name = n;
    art.Add(std::move(s));
  }
  return art;
}

TEST(FlashSprites, AreTheFramesOfAnimatedBodiesInTheSceneAndItsTemplates) {
  gb::Content content(GB_CONTENT_DIR);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::World world(&content);
  const gb::Art art = Named({"enemies/gunner_idle_0", "enemies/gunner_hurt",
                             "enemies/gunner_walk_2", "hero/idle_0", "background/sky"});
  // A body in the scene, and a wave's enemy known only by its template.
  auto& body = world.CreateObject("Body");
  body.AddComponent<gb::SpriteRenderer>()->sprite = "hero/idle_0";
  body.AddComponent<gb::Animator>();
  world.CreateObject("Sky").AddComponent<gb::SpriteRenderer>()->sprite = "background/sky";
  ASSERT_TRUE(content.FindTemplate("enemies/z1_gunner", errors));

  const std::vector<int> found = FlashSprites(world, art);
  auto has = [&](const char* name) {
    return std::find(found.begin(), found.end(), art.IndexOf(name)) != found.end();
  };
  for (const char* frame :
       {"enemies/gunner_idle_0", "enemies/gunner_hurt", "enemies/gunner_walk_2", "hero/idle_0"})
    EXPECT_TRUE(has(frame)) << frame;
  EXPECT_FALSE(has("background/sky")) << "scenery never flashes";
  EXPECT_EQ(std::count(found.begin(), found.end(), art.IndexOf("enemies/gunner_idle_0")), 1);
}

}  // namespace
