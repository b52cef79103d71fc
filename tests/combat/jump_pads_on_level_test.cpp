// The first area's jump pads: a walker crossing the pad before the first platform, when the pad's
// die says jump, lands on the platform.
#include <gtest/gtest.h>

#include "combat/attack_sword.h"
#include "combat/enemy_fixture.h"
#include "combat/movement.h"
#include "combat/shipped_fixture.h"
#include "engine/random.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "match/match_info.h"

namespace {

// Runs a sword fighter that wanders right from x = 0 past the pad; true when it stood on
// Platform01 (top at 2.6 m, from 4.5 to 8.5 m). `jumped` tells whether the pad's die said jump.
bool ReachesThePlatform(std::uint64_t seed, bool& jumped) {
  gbtest::Shipped s;
  // The level's colliders take their size from their sprites.
  gb::RenderSystem render(*s.world, std::make_unique<gb::NullRenderer>());
  std::vector<gb::LoadError> errors;
  render.art().LoadPalette(gbtest::kShipped + "/art/palette.json", errors);
  render.art().LoadFile(gbtest::kShipped + "/art/level.json", "level", errors);
  render.ArtChanged();
  EXPECT_TRUE(s.world->LoadSceneNow("Z01A01", errors));
  s.world->Find("Hero")->transform().SetPosition({60, 0.1f});  // out of every ray's reach
  s.world->Destroy(*s.world->Find("Match"));                   // no mission start holding the fight
  gb::GameObject* enemy = s.world->Instantiate(s.Find("enemies/z1_slasher"), {0, 0.05f});
  s.world->Frame(0.02f);
  MatchInfo::eventIsOn = false;
  auto* brain = enemy->GetComponent<AttackSword>();
  gbtest::Poke(*brain, "wanderDice", 1.0);  // walk on
  gbtest::Poke(*brain, "timeBtwDice", 100);
  gb::Random::Seed(seed);
  jumped = false;
  bool stood = false;
  const Movement* move = enemy->GetComponent<Movement>();
  for (int i = 0; i < 300 && enemy->transform().position().x < 8; ++i) {
    s.world->Frame(0.02f);
    const gb::Vec3 p = enemy->transform().position();
    jumped = jumped || p.y > 1;
    stood = stood || (move->isGrounded && p.y > 2.5f && p.x > 4.5f);
  }
  return stood;
}

TEST(JumpPadsOnTheLevel, AWalkerThatTakesThePadBeforeTheFirstPlatformLandsOnIt) {
  int jumps = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    bool jumped = false;
    const bool stood = ReachesThePlatform(seed, jumped);
    jumps += jumped;
    EXPECT_EQ(stood, jumped) << "seed " << seed;
  }
  EXPECT_GT(jumps, 0);
  EXPECT_LT(jumps, 6) << "half the crossings jump";
}

}  // namespace
