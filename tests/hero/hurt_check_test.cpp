// The hero's hurt check: a loss plays the hurt animation and sound, a heal is silent, death
// plays "die" once, and the hurt animation blocks running, jumping and firing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/anim_fixture.h"
#include "engine/audio.h"
#include "hero/cant_touch_this.h"
#include "hero/hero_fixture.h"
#include "match/match_fixture.h"

namespace {

using gbtest::HeroWorld;

struct HurtWorld : HeroWorld {
  // Silent output still counts its voices, which is how the tests notice a sound. As a member of
  // the derived struct it is destroyed before the world it was installed in.
  std::unique_ptr<gb::AudioSystem> audio = gb::InstallAudio(world, /*silent=*/true);
  gb::Animator* animator = nullptr;

  HurtWorld() {
    Build();
    animator = hero->AddComponent<gb::Animator>();
    // The only state has no transitions, so nothing uses up a trigger and a test can read it after
    // the frames that raised it.
    animator->SetController(gbtest::Controller(R"({"parameters": {"damage": "trigger",
        "die": "trigger", "Attack": "trigger", "GoBackToIdle": "trigger", "victory": "trigger",
        "isRunning": "bool", "isGrounded": "bool"}, "states": {"S": {}}})"));
    movement->animator = animator;
    movement->damageSound = gbtest::TestClip("gate");
    world.CreateObject("Match").AddComponent<MatchInfo>();
    // The match object needs this frame to start. Clearing the flag any earlier would be undone by
    // that start.
    Frames(1);
    MatchInfo::eventIsOn = false;  // the match object's start sets it
    Frames(1);
  }
  size_t voices() { return audio->mixer().voiceCount(); }
};

TEST(HeroHurtCheck, LossesHurtWithSoundHealsAreSilentAndDeathPlaysOnce) {
  struct Step {
    const char* what;
    int hp;
    bool damage, die;
    int sounds;
  };
  // The steps share one hero, and each is compared with the step before, not with the maximum: 95
  // to 90 is a hit even though the hero had been down to 80. The last hit raises only "die",
  // without the hurt sound.
  const Step steps[] = {
      {"a hit", 80, true, false, 1},       {"a heal", 95, false, false, 0},
      {"no change", 95, false, false, 0},  {"a hit after the heal", 90, true, false, 1},
      {"the last hit", 0, false, true, 0}, {"after death", -5, false, false, 0}};
  HurtWorld w;
  EXPECT_FALSE(w.animator->GetTrigger("damage")) << "the starting hit points are no hit";
  for (const Step& s : steps) {
    // Triggers stay raised until they are reset, so without this a later step would see those of
    // an earlier one.
    w.animator->ResetTrigger("damage");
    w.animator->ResetTrigger("die");
    // A sound from an earlier step may still be playing, so only the increase is compared.
    const size_t before = w.voices();
    w.life->hP = s.hp;
    w.Frames(2);
    EXPECT_EQ(w.animator->GetTrigger("damage"), s.damage) << s.what;
    EXPECT_EQ(w.animator->GetTrigger("die"), s.die) << s.what;
    EXPECT_EQ(w.voices() - before, static_cast<size_t>(s.sounds)) << s.what;
  }
}

TEST(HeroHurtCheck, WhileHurtTheHeroNeitherRunsNorJumpsNorFires) {
  HurtWorld w;
  // Called directly, since the test's animator has no hurt animation that could do it.
  w.movement->StartDamageEvent();
  const gb::Vec3 at = w.HeroAt();
  w.Stick({1, 0});
  w.Press("Jump");
  w.Press("Shot");
  w.Frames(5);
  EXPECT_NEAR(w.HeroAt().x, at.x, 1e-4f);
  // Leaves room for small settling on the floor; a jump would start at a speed near 15.
  EXPECT_NEAR(w.VelocityY(), 0, 0.2f);
  const std::vector<std::string> fired = w.Fired();
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "bullet01"), 0);
  w.movement->EndDamageEvent();
  // The buttons are let go, but the stick stays pushed, so the hero runs again during the
  // following frames.
  w.Release("Jump");
  w.Release("Shot");
  w.Frames(2);
  w.Press("Shot");
  w.Frames(2);
  EXPECT_GT(w.HeroAt().x, at.x + 0.1f) << "runs again";
}

TEST(HeroKnockBack, AContactShovesTheHeroAboutAMetreAndEndsWithinAThirdOfASecond) {
  HeroWorld w;
  w.Build();
  gb::GameObject& enemy = w.world.CreateObject("Enemy");
  enemy.SetLayer(9);
  // The enemy's right side is at -0.2 and the hero's sensor reaches to -0.4, so they overlap from
  // the start.
  enemy.transform().SetPosition({-0.5f, 0.8f});
  enemy.AddComponent<gb::BoxCollider2D>()->size = {0.6f, 1.6f};
  gb::GameObject& touch = w.world.CreateObject("Touch", w.hero);
  // Kept inactive until its fields are set, so that it does not wake without a player or layers.
  touch.SetActive(false);
  auto* sensor = touch.AddComponent<gb::BoxCollider2D>();
  sensor->isTrigger = true;
  sensor->size = {0.8f, 1.6f};
  sensor->offset = {0, 0.8f};
  auto* ctt = touch.AddComponent<CantTouchThis>();
  ctt->player = w.hero;
  ctt->force = 7;
  ctt->enemyLayerId01 = 9;
  ctt->enemyLayerId02 = 9;
  touch.SetActive(true);
  const float x0 = w.HeroAt().x;
  auto* body = w.hero->GetComponent<gb::Rigidbody2D>();
  w.Frames(2);
  EXPECT_FLOAT_EQ(body->velocity().x, 7) << "pushed away from the enemy on its left";
  // With the enemy gone there is no second contact, and what follows is the course of a single
  // shove.
  w.world.Destroy(enemy);
  w.Seconds(0.34f);
  EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
  const float shove = w.HeroAt().x - x0;
  EXPECT_GT(shove, 0.8f);
  // A steady 7 m/s would cover about 2.4 m in the 0.34 s, so this limit also shows that the shove
  // slows down on the way.
  EXPECT_LT(shove, 1.8f);
  w.Seconds(1);
  EXPECT_NEAR(w.HeroAt().x - x0, shove, 1e-3f) << "no slide after the shove";
}

}  // namespace
