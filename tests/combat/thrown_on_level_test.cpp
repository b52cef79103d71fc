// Thrown blades and grenades against the pieces of the first area: every solid piece turns or
// stops a blade and is ground for both, so nothing thrown lies about for good.
#include <gtest/gtest.h>

#include <string>

#include "combat/granade.h"
#include "combat/razor_blade.h"
#include "combat/shipped_fixture.h"
#include "engine/anim.h"
#include "engine/content.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

using gbtest::Shipped;

TEST(ThrownOnTheLevel, EverySolidPieceOfTheFirstAreaTurnsBladesAndIsGroundForThrownThings) {
  Shipped s;
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(s.world->LoadSceneNow("Z01A01", errors));
  auto* blade = s.world->Instantiate(s.Find("razor_blade"), {0, 50});
  auto* grenade = s.world->Instantiate(s.Find("granade"), {0, 60});
  ASSERT_TRUE(blade && grenade);
  const RazorBlade& razor = *blade->GetComponent<RazorBlade>();
  const Granade& granade = *grenade->GetComponent<Granade>();
  int pieces = 0;
  for (gb::Collider2D* c : s.world->FindObjectsOfType<gb::Collider2D>()) {
    if (c->isTrigger || c->attachedRigidbody())
      continue;
    const int layer = c->gameObject().layer();
    const std::string name = c->gameObject().path();
    ++pieces;
    EXPECT_TRUE(layer == razor.wallLayerId || layer == razor.floorLayerId) << name;
    EXPECT_NE(razor.whatIsGround & (1 << layer), 0) << name;
    EXPECT_NE(granade.whatIsGround & (1 << layer), 0) << name;
  }
  EXPECT_GT(pieces, 10);
}

TEST(ThrownOnTheLevel, ABladeRunningIntoACrateTurnsAndSlashesAfterItsBounces) {
  Shipped s;
  // Tossed up, it lands about 5 m on, short of the crate, and runs into it.
  s.Block("Floor", {0, -0.5f}, {30, 1}, 10);
  s.Block("Crate", {7.5f, 0.6f}, {1.2f, 1.2f}, 10);
  s.Block("Wall", {-2, 2}, {1, 6}, 13);
  gb::Handle<gb::GameObject> blade = s.world->Instantiate(s.Find("razor_blade"), {0, 0.3f});
  blade->GetComponent<RazorBlade>()->thrownSpeed = 5;
  int turns = 0;
  bool right = true;
  for (int i = 0; i < 600 && blade; ++i) {
    s.world->Frame(0.02f);
    if (blade && blade->GetComponent<RazorBlade>()->moveRight != right) {
      right = !right;
      ++turns;
    }
  }
  EXPECT_FALSE(blade) << "removed by its slash";
  EXPECT_EQ(turns, 2);
}

TEST(ThrownOnTheLevel, AGrenadeOnACrateExplodesThere) {
  Shipped s;
  s.Block("Floor", {0, -0.5f}, {20, 1}, 10);
  s.Block("Crate", {0, 0.6f}, {1.2f, 1.2f}, 10);
  gb::Handle<gb::GameObject> grenade = s.world->Instantiate(s.Find("granade"), {0, 1.6f});
  for (int i = 0; i < 300 && grenade; ++i)
    s.world->Frame(0.02f);
  EXPECT_FALSE(grenade);
}

}  // namespace
