// The floating bars: hidden until a change, shown for 3 s after the last one, carried along,
// gone with the fighter.
#include <gtest/gtest.h>

#include <memory>

#include "combat/display_bar.h"
#include "combat/enemy_fixture.h"
#include "combat/life_bar.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/sprite.h"

namespace {

using gbtest::EnemyField;

// Checks the bar that DisplayBar creates from a template and LifeBar draws. The JSON here names
// three sprite children, which LifeBar refers to as its board, hit point fill and shield fill.
// BarField attaches a life, a point 2 units up and a DisplayBar to a fighter while it is inactive,
// then runs the first frame. The tests change the life, step the world and read the result from
// the bar: a fill is the x scale of its piece, and visibility is the bar's shown state or a
// piece's enabled renderer.
nlohmann::json BarObject() {
  auto piece = [](const char* name) {
    return nlohmann::json{{"name", name}, {"components", {{{"type", "SpriteRenderer"}}}}};
  };
  return {{"name", "Bar"},
          {"components",
           {{{"type", "LifeBar"},
             {"fields", {{"hpBar", "Hp"}, {"shieldBar", "Shield"}, {"barBoard", "Board"}}}}}},
          {"children", {piece("Board"), piece("Hp"), piece("Shield")}}};
}

struct BarField {
  EnemyField f{2};  // a difficulty bonus at the start must not count as a hit
  gb::Template bar{"bar", "", BarObject()};
  gb::GameObject* fighter = nullptr;
  Life_Attributes* life = nullptr;
  DisplayBar* display = nullptr;

  // With `enemy` the fighter is a full sword attacker; otherwise it is a bare object with only a
  // life and a bar, which stays where a test puts it.
  explicit BarField(int shieldMax = 0, bool enemy = true) {
    if (enemy) {
      f.Enemy<AttackSword>({0, 0},
                           [&](AttackSword& a, Movement&) { Attach(a.gameObject(), shieldMax); });
    } else {
      gb::GameObject& o = f.world.CreateObject("Gadget");
      // Kept inactive until the fields are set, as the fixture does for its enemies, so the
      // components wake with their final values.
      o.SetActive(false);
      Attach(o, shieldMax);
      o.SetActive(true);
    }
    f.Begin();
  }
  void Attach(gb::GameObject& o, int shieldMax) {
    fighter = &o;
    life = o.GetComponent<Life_Attributes>();
    // An enemy brings its life from the fixture, while the bare gadget gets one here.
    if (!life) {
      life = o.AddComponent<Life_Attributes>();
      life->maxHP = 100;
    }
    life->hasShield = shieldMax > 0;
    life->shieldMaxValue = shieldMax;
    life->shieldValue = shieldMax;
    // A child of the fighter, so the place of the bar moves along with it.
    gb::GameObject& point = f.world.CreateObject("BarPoint", &o);
    point.transform().SetLocalPosition({0, 2, 0});
    display = o.AddComponent<DisplayBar>();
    display->barPrefab = &bar;
    display->barPosition = &point;
  }
  // Null once the bar is gone. Fill and Drawn do not check for that, so they need a living bar.
  LifeBar* Bar() const {
    gb::GameObject* b = display->bar();
    return b ? b->GetComponent<LifeBar>() : nullptr;
  }
  float Fill(const char* piece) const {
    return display->bar()->Find(piece)->transform().localScale().x;
  }
  bool Drawn(const char* piece) const {
    return display->bar()->Find(piece)->GetComponent<gb::SpriteRenderer>()->enabled();
  }
};

TEST(HealthBars, ABarStaysHiddenWhileNothingChangesNotEvenForTheStartingBonus) {
  BarField b;
  // 100 and the bonus of 80 for difficulty 2; the fills below are shares of this 180.
  EXPECT_EQ(b.life->hP, 180);
  b.f.Seconds(1);
  ASSERT_NE(b.Bar(), nullptr);
  EXPECT_FALSE(b.Bar()->shown());
  EXPECT_FLOAT_EQ(b.Bar()->hp, 180);
  EXPECT_FLOAT_EQ(b.Bar()->maxHp, 180);
}

TEST(HealthBars, AHitShowsTheBarUntilThreeSecondsAfterTheLastChange) {
  BarField b;
  // 180 - 45 = 135, which is 0.75 of the maximum.
  b.life->NormalDamage(45, nullptr);
  b.f.Frames(1);
  EXPECT_TRUE(b.Bar()->shown());
  EXPECT_FLOAT_EQ(b.Fill("Hp"), 0.75f);
  b.f.Seconds(2);
  b.life->NormalDamage(45, nullptr);
  // This is 4.5 s after the first hit, so a timer that the second hit did not restart would have
  // run out. The next 0.6 s end 3.1 s after the second hit.
  b.f.Seconds(2.5f);
  EXPECT_TRUE(b.Bar()->shown()) << "2.5 s after the second hit";
  b.f.Seconds(0.6f);
  EXPECT_FALSE(b.Bar()->shown());
}

TEST(HealthBars, AFighterWithoutAShieldShowsNoShieldFillAndFillsStayBetweenZeroAndOne) {
  BarField plain;
  plain.life->NormalDamage(20, nullptr);
  plain.f.Frames(1);
  EXPECT_TRUE(plain.Drawn("Hp"));
  EXPECT_FALSE(plain.Drawn("Shield"));
  EXPECT_FLOAT_EQ(plain.Fill("Shield"), 0) << "a share of no maximum is 0, not NaN";

  BarField shielded(30);
  shielded.life->NormalDamage(50, nullptr);  // the shield takes the whole hit: -20
  shielded.f.Frames(1);
  EXPECT_TRUE(shielded.Bar()->shown()) << "a change of the shield alone shows the bar";
  EXPECT_TRUE(shielded.Drawn("Shield"));
  EXPECT_FLOAT_EQ(shielded.Fill("Shield"), 0) << "a shield below 0 is an empty fill";
  EXPECT_FLOAT_EQ(shielded.Fill("Hp"), 1);
  // 500 of 180 would stretch the fill to almost 2.8 times its width without the limit.
  shielded.life->hP = 500;  // over the maximum
  shielded.f.Frames(1);
  EXPECT_FLOAT_EQ(shielded.Fill("Hp"), 1);
}

TEST(HealthBars, TheBarFollowsItsFighterAndIsRemovedOnceAtItsDeath) {
  BarField b(0, /*enemy=*/false);
  b.fighter->transform().SetPosition({4, 1});
  b.f.Frames(2);
  // A handle turns empty when its object is removed, so it can be tested after the death, when a
  // plain pointer could not.
  gb::Handle<gb::GameObject> bar = b.display->bar();
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->transform().position().x, 4);
  EXPECT_FLOAT_EQ(bar->transform().position().y, 3);
  b.life->hP = 0;
  b.f.Frames(1);
  EXPECT_FALSE(bar) << "removed at the end of the frame that saw the death";
  EXPECT_EQ(b.display->bar(), nullptr);
  // More frames with the dead fighter still in the world, to show that no new bar is made for it.
  b.f.Frames(3);
  EXPECT_EQ(b.f.world.Find("Bar"), nullptr);
}

// Frames come at 60 Hz and physics ticks at 50 Hz: a bar set only at the ticks would stand
// still on one frame in six while the fighter's picture glides on.
TEST(HealthBars, TheBarMovesWithTheFightersPictureOnEveryFrame) {
  gb::World world;
  gb::PhysicsSystem physics{world};
  // The render system supplies the drawn position between physics ticks, which EnemyField has no
  // part for, so this test builds its own world.
  gb::RenderSystem render{world, std::make_unique<gb::NullRenderer>()};
  gb::Template bar{"bar", "", BarObject()};
  gb::GameObject& fighter = world.CreateObject("Fighter");
  fighter.SetActive(false);
  auto* body = fighter.AddComponent<gb::Rigidbody2D>();
  body->isKinematic = true;
  body->SetVelocity({3, 0});
  fighter.AddComponent<Life_Attributes>()->maxHP = 100;
  gb::GameObject& point = world.CreateObject("BarPoint", &fighter);
  point.transform().SetLocalPosition({0, 2, 0});
  auto* display = fighter.AddComponent<DisplayBar>();
  display->barPrefab = &bar;
  display->barPosition = &point;
  fighter.SetActive(true);
  float last = -1;
  for (int frame = 0; frame < 30; ++frame) {
    world.Frame(1.0f / 60);
    const gb::Vec3 at = display->bar()->transform().position();
    EXPECT_NEAR(at.x, render.DrawnPosition(point).x, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(at.y, 2, 1e-5f);
    // The first three frames are left out of the movement check. After them a frame should move
    // the bar 3 / 60 = 0.05 units, and one that stood still would fail the 0.02 margin.
    if (frame > 2) {
      EXPECT_GT(at.x, last + 0.02f) << "frame " << frame << " stood still";
    }
    last = at.x;
  }
}

TEST(HealthBars, ADeadFightersChangesDoNotShowItsBar) {
  BarField b;
  b.Bar()->hp = 0;  // as copied at the fighter's last frame tick
  // Called directly, as no hit is dealt here; with hp at 0 it must leave the bar hidden.
  b.Bar()->WiggleAnimation();
  EXPECT_FALSE(b.Bar()->shown());
}

TEST(HealthBars, AFighterRemovedAliveTakesItsBarAlong) {
  BarField b(0, /*enemy=*/false);
  // No death comes first, so the bar has to go by the removal of its fighter alone.
  b.f.world.Destroy(*b.fighter);
  b.f.Frames(2);
  EXPECT_EQ(b.f.world.Find("Bar"), nullptr);
}

}  // namespace
