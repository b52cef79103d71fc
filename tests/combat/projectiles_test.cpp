/*
 * Flies shots, blades and grenades through small worlds built from blocks, and checks what stops
 * them, what they hurt and when they end. Each test makes an Arena, adds blocks on chosen layers,
 * turns a JSON object into a template and instantiates it, then runs frames of 0.02 s. Fields such
 * as moveRight, thrownSpeed and attackPower are set between Instantiate and the first frame.
 * Outcomes are read from hit points, positions and captured log messages. Arena has no animation
 * system, so the tests call Explosion by hand where an animation would.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/granade.h"
#include "combat/granade_enemy_touch.h"
#include "combat/life_attributes.h"
#include "combat/plasma_b01.h"
#include "combat/razor_blade.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace {

// Blocks take these numbers while the JSON objects name their layers, so each number must agree
// with the project's layer table, or the shots would look for other layers than the blocks are on.
constexpr int kHero = 8, kEnemy = 9, kGround = 10, kWall = 13;

// The game's project: shots name their layers as content does.
gb::Content& GameProject() {
  // Loaded on first use and shared by all arenas. Being static, it outlives every World that is
  // given its address.
  static gb::Content content = [] {
    gb::Content c(gb::Content::DefaultDir());
    std::vector<gb::LoadError> errors;
    c.LoadProject(errors);
    return c;
  }();
  return content;
}

// Members are built from top to bottom: physics needs world. Templates are kept here because Make
// hands out plain pointers to them.
struct Arena {
  gb::World world{&GameProject()};
  gb::PhysicsSystem physics{world};
  std::vector<std::unique_ptr<gb::Template>> templates;

  gb::GameObject& Block(const std::string& name, gb::Vec2 centre, gb::Vec2 size, int layer) {
    gb::GameObject& o = world.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(centre);
    o.AddComponent<gb::BoxCollider2D>()->size = size;
    return o;
  }
  // Sets maxHP only. hP follows when the component starts in the first frame, so run a frame
  // before dealing damage or reading hP.
  Life_Attributes& Fighter(const std::string& name, gb::Vec2 centre, int layer = kEnemy) {
    auto* life = Block(name, centre, {0.6f, 2}, layer).AddComponent<Life_Attributes>();
    life->maxHP = 100;
    return *life;
  }
  const gb::Template* Make(nlohmann::json object) {
    // Each template has its own allocation, so pointers returned earlier stay valid when the
    // vector grows and moves its elements.
    templates.push_back(std::make_unique<gb::Template>(gb::Template{"t", "", std::move(object)}));
    return templates.back().get();
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame. The cast alone would lose a frame whenever the
    // float quotient fell just short, say 29.999 in place of 30 for 0.6 s.
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i)
      world.Frame(0.02f);
  }
};

nlohmann::json ShotObject(float speed, float vanishDelay) {
  return {{"name", "Shot"},
          {"layer", "Shot"},
          {"components",
           {{{"type", "SpriteRenderer"}},
            {{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0.0}}}},
            {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {0.4, 0.2}}}}},
            {{"type", "PlasmaB01"},
             {"fields",
              {{"moveSpeed", speed},
               {"vanishDelay", vanishDelay},
               {"enemyLayerId01", "Enemy"},
               {"enemyLayerId02", "Enemy"},
               {"wallLayerId", "Wall"},
               {"floorLayerId", "Ground"}}}}}}};
}

TEST(PlasmaB01, ShotsDrawNewestOnTopAndTheOrderCycles) {
  Arena a;
  // The counter is static and keeps its value between tests, so it is reset to make the first
  // order 1.
  PlasmaB01::sortCounter = 0;
  const gb::Template* t = a.Make(ShotObject(0, 0));
  std::vector<int> orders;
  // 61 shots go one past the cycle: the first sixty get 1 to 60, and the next starts again at 2,
  // not 1.
  for (int i = 0; i < 61; ++i)
    orders.push_back(a.world.Instantiate(t, {0, 50})->GetComponent<gb::SpriteRenderer>()->order);
  EXPECT_EQ(orders[0], 1);
  EXPECT_EQ(orders[1], 2);
  EXPECT_EQ(orders[59], 60);
  EXPECT_EQ(orders[60], 2);
}

TEST(PlasmaB01, AShotHurtsOnlyTheFirstVictimThoughItFliesOnForTheVanishDelay) {
  gb::LogCapture log;
  Arena a;
  Life_Attributes& first = a.Fighter("First", {1.5f, 0});
  Life_Attributes& second = a.Fighter("Second", {3, 0});
  gb::GameObject* shot = a.world.Instantiate(a.Make(ShotObject(10, 0.4f)), {0, 0});
  shot->GetComponent<PlasmaB01>()->attackPower = 30;
  // The shot's front is 0.2 ahead of its centre and the first victim's near face is at 1.2, so
  // they meet after about 0.1 s at speed 10. It flies on for 0.4 s to about x = 5, through the
  // second victim at 3, and has stopped by 0.6 s.
  a.Seconds(0.6f);
  EXPECT_EQ(first.hP, 70);
  EXPECT_EQ(second.hP, 100) << "passed after the hit, within the vanish delay";
  EXPECT_EQ(log.Count("Bullet attacked First with 30 of attackPower"), 1);
  EXPECT_GT(shot->transform().position().x, 3.0f);
  const float stopped = shot->transform().position().x;
  a.Seconds(0.2f);
  EXPECT_FLOAT_EQ(shot->transform().position().x, stopped) << "stopped for its crash";
}

TEST(PlasmaB01, AShotFlyingLeftCrashesOnAWall) {
  gb::LogCapture log;
  Arena a;
  a.Block("Wall", {-2, 0}, {1, 4}, kWall);
  gb::GameObject* shot = a.world.Instantiate(a.Make(ShotObject(10, 0)), {0, 0});
  shot->GetComponent<PlasmaB01>()->moveRight = false;
  // The wall's near face is at -1.5 and the shot's front 0.2 ahead of it, so they meet at about x
  // = -1.3 after 0.13 s. With a vanish delay of 0 the shot must not get as far as the wall's
  // centre at -2.
  a.Seconds(0.3f);
  EXPECT_EQ(log.Count("Bullet crashed against a wall"), 1);
  EXPECT_TRUE(shot->GetComponent<PlasmaB01>()->crashed);
  EXPECT_GT(shot->transform().position().x, -2.0f);
}

TEST(PlasmaB01, AShotThatMeetsNothingStopsAfterThreeSecondsAndTheVanishDelay) {
  gb::LogCapture log;
  Arena a;
  a.Block("Lamp", {2, 0}, {0.5f, 2}, 0);  // another layer: flown through
  gb::GameObject* shot = a.world.Instantiate(a.Make(ShotObject(5, 0.5f)), {0, 0});
  // The checks close in on the 3 s life from both sides: no message at 2.96 s, one at 3.06 s. The
  // vanish delay then runs to 3.5 s, so the shot still flies at 3.46 s and has stopped by 3.56 s,
  // near 5 * 3.5 = 17.5.
  a.Seconds(2.96f);
  EXPECT_EQ(log.Count("Life For Bullet Ended"), 0);
  a.Seconds(0.1f);
  EXPECT_EQ(log.Count("Life For Bullet Ended"), 1);
  a.Seconds(0.4f);
  const float x = shot->transform().position().x;
  EXPECT_NEAR(x, 5 * 3.46f, 0.15f) << "still flying in the vanish delay";
  a.Seconds(0.1f);
  const float stopped = shot->transform().position().x;
  a.Seconds(0.2f);
  EXPECT_FLOAT_EQ(shot->transform().position().x, stopped);
  EXPECT_NEAR(stopped, 5 * 3.5f, 0.15f);
}

// A blade running on a floor between a wall and a left-hand block of some layer.
nlohmann::json BladeObject(int bounces) {
  // GroundCheck sits 0.2 below the centre, at the bottom of the solid circle. The Edge trigger has
  // radius 0.3, so it reaches a wall 0.1 before the body does. wallLayerId and floorLayerId both
  // name Wall, so neither matches the floor the blade runs on.
  return {
      {"name", "Blade"},
      {"layer", "Shot"},
      {"components",
       {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 2.0}}}},
        {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.2}, {"friction", 0.0}}}},
        {{"type", "RazorBlade"},
         {"fields",
          {{"thrownSpeed", 5.0},
           {"groundSpeed", 5.0},
           {"whatIsGround", {"Ground"}},
           {"groundCheck", "GroundCheck"},
           {"wallBounce", bounces},
           {"enemyLayerId01", "Hero"},
           {"enemyLayerId02", "Gadget"},
           {"enemyMask", {"Hero", "Gadget"}},
           {"attackRange", 1.0},
           {"wallLayerId", "Wall"},
           {"floorLayerId", "Wall"},
           {"enemyLayerID", "Enemy"}}}}}},
      {"children",
       {{{"name", "GroundCheck"}, {"position", {0, -0.2}}},
        {{"name", "Edge"},
         {"components",
          {{{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 0.3}}}}}}}}}};
}

TEST(RazorBlade, BladesTurnAtWallsWhileBouncesLastAndEnemyBlocksCostNone) {
  struct Case {
    const char* left;
    int leftLayer, turns;
    bool slashesOnTheRight;
  };
  // Two bounces: walls use one each; an enemy block turns the blade for free while any is left.
  const Case cases[] = {{"walls both sides", kWall, 2, true},
                        {"an enemy block on the left", kEnemy, 3, false}};
  // Between two walls the blade turns right, then left, which spends both bounces, and crashes on
  // the right. With the enemy block it turns on the right (one bounce left), on the left for free,
  // and on the right again (none left), so it makes three turns and crashes on the left.
  for (const Case& c : cases) {
    gb::LogCapture log;
    Arena a;
    a.Block("Floor", {0, -0.5f}, {20, 1}, kGround);
    a.Block("Right", {2.5f, 2}, {1, 6}, kWall);
    a.Block("Left", {-2.5f, 2}, {1, 6}, c.leftLayer);
    gb::GameObject* blade = a.world.Instantiate(a.Make(BladeObject(2)), {0, 0.25f});
    auto* razor = blade->GetComponent<RazorBlade>();
    int turns = 0;
    bool facing = razor->moveRight;
    // Ends at the crash message; the limit of 300 frames only stops a blade that never crashes.
    for (int i = 0; i < 300 && !log.Count("Bullet crashed against a wall"); ++i) {
      a.world.Frame(0.02f);
      turns += razor->moveRight != facing;
      facing = razor->moveRight;
    }
    EXPECT_EQ(turns, c.turns) << c.left;
    EXPECT_EQ(log.Count("Bullet crashed against a wall"), 1) << c.left;
    // crashed is read through the type's reflected fields: write gives its value as JSON, which is
    // compared with true.
    EXPECT_EQ(razor->type().FindField("crashed")->write(*razor), true) << c.left;
    EXPECT_EQ(blade->transform().position().x > 0, c.slashesOnTheRight) << c.left;
    EXPECT_EQ(razor->wallBounce, 0) << c.left;
  }
}

TEST(RazorBlade, ABladeLandingOnATargetSlashesAtOnceAndItsSlashHurtsEveryColliderInRange) {
  gb::LogCapture log;
  Arena a;
  a.Block("Floor", {0, -0.5f}, {20, 1}, kGround);
  Life_Attributes& hero = a.Fighter("Hero", {0, 1}, kHero);
  // The hero's box reaches up to y = 2, so a blade let go at 3 with thrownSpeed 0 comes down on
  // top of it.
  gb::GameObject* blade = a.world.Instantiate(a.Make(BladeObject(2)), {0, 3});
  auto* razor = blade->GetComponent<RazorBlade>();
  razor->attackPower = 20;
  razor->thrownSpeed = 0;
  for (int i = 0; i < 100 && !log.Count("Razor hit the player"); ++i)
    a.world.Frame(0.02f);
  // At least one, because the test does not depend on how often the contact is reported.
  EXPECT_GE(log.Count("Razor hit the player"), 1);
  razor->Explosion();  // the slash animation's event
  // 100 - 20: the one call to Explosion took attackPower once, and the landing itself took
  // nothing.
  EXPECT_EQ(hero.hP, 80);
}

nlohmann::json GranadeObject() {
  return {{"name", "Granade"},
          {"layer", "Shot"},
          {"components",
           {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 1.0}}}},
            {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.2}}}},
            {{"type", "Granade"},
             {"fields",
              {{"thrownSpeed", 6.0},
               {"whatIsGround", {"Ground"}},
               {"groundCheck", "GroundCheck"},
               {"attackRange", 1.5},
               {"enemyMask", {"Hero"}}}}}}},
          {"children",
           {{{"name", "GroundCheck"}, {"position", {0, -0.2}}},
            {{"name", "Touch"},
             {"components",
              {{{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 0.5}}}},
               {{"type", "GranadeEnemyTouch"}, {"fields", {{"granade", "."}}}}}}}}}};
}

TEST(Granade, FightersAndGadgetsStopAGrenadeInTheAirOtherLayersDoNot) {
  struct Case {
    int layer;
    bool stops;
  };
  const Case cases[] = {{8, true},   {9, true},   {11, true},  {12, true},
                        {10, false}, {13, false}, {14, false}, {0, false}};
  for (const Case& c : cases) {
    gb::LogCapture log;
    // The floor's top is at -10, too far down for the grenade to reach in half a second, so only
    // the column can affect the flight.
    Arena a;
    a.Block("Floor", {0, -10.5f}, {40, 1}, kGround);
    a.Block("Thing", {1.5f, 3}, {0.6f, 8}, c.layer);  // a column the tossed grenade meets
    gb::GameObject* g = a.world.Instantiate(a.Make(GranadeObject()), {0, 1.5f});
    a.Seconds(0.5f);
    EXPECT_EQ(g->GetComponent<Granade>()->enemyAirTouch, c.stops) << "layer " << c.layer;
    EXPECT_EQ(log.Count("Eureka, you stopped the granade"), c.stops ? 1 : 0) << c.layer;
    if (c.stops) {
      // The Touch trigger reaches 0.5 out from the grenade's centre, so a stopped one stays short
      // of the column's centre at 1.5.
      EXPECT_LT(g->transform().position().x, 1.5f) << "layer " << c.layer;
    }
  }
}

TEST(Granade, AStoppedGrenadeDropsStraightDownAndItsBlastHurtsTheMaskWithTheOwnerAsAttacker) {
  Arena a;
  a.Block("Floor", {0, -0.5f}, {40, 1}, kGround);
  // A tall hero the grenade meets on its way down, and an enemy beside the blast.
  Life_Attributes& hero =
      *a.Block("Hero", {4.5f, 4}, {0.6f, 8}, kHero).AddComponent<Life_Attributes>();
  hero.maxHP = 100;
  // The hero's near face is at 4.2 and the Touch trigger reaches 0.5 ahead, so the grenade stops
  // near x = 3.7. The ally's side at 2.8 is then about 0.9 away, inside attackRange 1.5, so it is
  // the mask and not the distance that spares it.
  Life_Attributes& ally = a.Fighter("Ally", {2.5f, 1}, kEnemy);
  gb::GameObject& thrower = a.world.CreateObject("Thrower");
  gb::GameObject* g = a.world.Instantiate(a.Make(GranadeObject()), {0, 3});
  auto* granade = g->GetComponent<Granade>();
  granade->owner = &thrower;
  granade->attackPower = 25;
  granade->thrownSpeed = 2;
  for (int i = 0; i < 200 && !granade->enemyAirTouch; ++i)
    a.world.Frame(0.02f);
  // Must hold before going on: x below is the place of the stop, and the drop is measured from it.
  ASSERT_TRUE(granade->enemyAirTouch);
  const float x = g->transform().position().x;
  a.Seconds(1.5f);
  EXPECT_NEAR(g->transform().position().x, x, 0.05f) << "drops vertically";
  // The floor's top is at 0 and the grenade's radius is 0.2, so its centre rests at 0.2.
  EXPECT_NEAR(g->transform().position().y, 0.2f, 0.1f) << "lands on the floor";
  granade->Explosion();
  EXPECT_EQ(hero.hP, 75);
  EXPECT_EQ(ally.hP, 100) << "not in the mask";
}

}  // namespace
