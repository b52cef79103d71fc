// Particles: thrown from one pool that never grows, moved with game time, gone at the end of
// their life; their effects read from content with each wrong field named.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/art.h"
#include "engine/render/particles.h"
#include "platform/temp_folder.h"

namespace {

// Each range set here has equal ends and the cone is 0, so the numbers can be worked out: ten
// particles fly straight up at 2 m/s and live 0.5 s.
gb::ParticleEffects OneEffect() {
  gb::ParticleEffect e;
  e.sprite = "fx/spark";
  e.count = {10, 10};
  e.life = {0.5f, 0.5f};
  e.speed = {2, 2};
  e.angle = 90;
  e.cone = 0;
  return {{"sparks", e}};
}

TEST(Particles, AnEffectThrowsItsCountFromAPoolThatNeverGrowsAndTheyDieWithTheirLife) {
  gb::Art art;
  gb::Particles particles;
  particles.SetEffects(OneEffect());
  // An unknown effect is refused and throws nothing, as the count of exactly 10 after the next
  // call shows.
  EXPECT_FALSE(particles.Emit("nothing", {}, false, art));
  ASSERT_TRUE(particles.Emit("sparks", {1, 2}, false, art));
  EXPECT_EQ(particles.count(), 10u);

  particles.Step(0);  // a paused game holds them where they are
  particles.Step(0.25f);
  particles.ForEach([](const gb::Particles::Drawn& p) {
    EXPECT_NEAR(p.position.x, 1, 1e-4f);
    EXPECT_NEAR(p.position.y, 2.5f, 1e-4f) << "straight up at 2 m/s for a quarter second";
    EXPECT_NEAR(p.tint.a, 0.5f, 1e-4f) << "halfway from opaque to clear";
  });
  // Brings the age to 0.55 s, past the 0.5 s life, so the pool is empty again before it is
  // overfilled.
  particles.Step(0.3f);
  EXPECT_EQ(particles.count(), 0u);

  // Asks for 200 × 10 = 2000 particles, which fills the pool only while its capacity is 2000 or
  // less.
  for (int i = 0; i < 200; ++i)
    particles.Emit("sparks", {}, true, art);
  EXPECT_EQ(particles.count(), gb::Particles::kCapacity) << "a full pool throws fewer";
}

TEST(Particles, EffectsAreReadAndEachWrongFieldIsNamed) {
  gb::testing::TempFolder dir;
  std::ofstream(dir / "project.json") << R"({"version": 1, "buildList": []})";
  std::ofstream(dir / "particles.json") << R"({"version": 1, "effects": {
    "good": {"sprite": "fx/spark", "count": [2, 4], "from": "energy", "to": "#ffffff00"},
    "noSprite": {"count": 3},
    "badCount": {"sprite": "fx/spark", "count": [5, 2]},
    "badColour": {"sprite": "fx/spark", "from": "teal"},
    "badKey": {"sprite": "fx/spark", "speeed": 3},
    "badLayer": {"sprite": "fx/spark", "sortingLayer": 1.5}
  }})";
  const gb::Content content(dir.string());
  std::vector<gb::LoadError> errors;
  // The map holds the colour names an effect may use. A colour written with # needs no entry, as
  // 'to' in the good effect shows.
  const gb::ParticleEffects effects =
      gb::ReadParticleEffects(content, {{"energy", gb::Color{0, 1, 1, 1}}}, errors);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects.at("good").count.high, 4);
  EXPECT_EQ(effects.at("good").from, (gb::Color{0, 1, 1, 1}));
  // Keyed by path, so two errors for one effect would overwrite each other; the check for five in
  // all, one for each bad effect, guards against that.
  std::map<std::string, std::string> why;
  for (const gb::LoadError& e : errors)
    why[e.path] = e.message;
  EXPECT_EQ(errors.size(), 5u);
  EXPECT_NE(why["effects.noSprite"].find("'sprite'"), std::string::npos);
  EXPECT_NE(why["effects.badCount"].find("'count'"), std::string::npos);
  EXPECT_NE(why["effects.badColour"].find("no colour 'teal'"), std::string::npos);
  EXPECT_NE(why["effects.badKey"].find("unknown field 'speeed'"), std::string::npos);
  EXPECT_NE(why["effects.badLayer"].find("'sortingLayer'"), std::string::npos);
}

}  // namespace
