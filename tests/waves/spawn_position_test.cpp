// Spawn places pick the first free point of three, and a kill floor below the area.
#include "waves/spawn_position.h"

#include <gtest/gtest.h>

#include "engine/physics.h"
#include "waves/kill_floor.h"
#include "waves/waves_fixture.h"

namespace {

struct Occupied {
  const char* name;
  std::vector<float> blocked;  // offsets from the place: 0 own, 5 second, 10 third
  const char* picked;          // "" for none
};
// GoogleTest finds this function through the type's namespace and prints a failing case by its
// name instead of dumping its bytes.
void PrintTo(const Occupied& o, std::ostream* os) {
  *os << o.name;
}

class Picking : public gbtest::WavesTest, public ::testing::WithParamInterface<Occupied> {};

TEST_P(Picking, TakesTheFirstFreePointInOrder) {
  const Occupied& o = GetParam();
  Build();
  // Place 1 stands at x = 20 with its other points at 25 and 30, so each offset puts a block on
  // exactly one point. A block has to be on the Enemy layer, the only one in the place's mask, and
  // at 1 m wide it stays clear of the 0.6 m check radius around the next point.
  for (float dx : o.blocked) {
    gb::GameObject& block = world().CreateObject("Block");
    block.SetLayer(content.project().LayerByName("Enemy"));
    block.transform().SetPosition({20 + dx, 0, 0});
    block.AddComponent<gb::BoxCollider2D>()->size = {1, 1};
  }
  SpawnPosition& place = *places[0];
  place.assignedPosition = place.position3;  // an earlier pick
  place.PositionPicker();
  EXPECT_EQ(place.weGotPosition, *o.picked != 0);
  const std::string picked = place.assignedPosition ? place.assignedPosition->path() : "";
  // When all three points are taken, the flag is false but the earlier pick must survive, so the
  // expected path is then the third point assigned above.
  EXPECT_EQ(picked, *o.picked ? o.picked : "SpawnPlace01/Point03");
}

INSTANTIATE_TEST_SUITE_P(Cases, Picking,
                         ::testing::Values(Occupied{"AllFree", {}, "SpawnPlace01"},
                                           Occupied{"OwnTaken", {0}, "SpawnPlace01/Point02"},
                                           Occupied{
                                               "OwnAndSecondTaken", {0, 5}, "SpawnPlace01/Point03"},
                                           Occupied{"AllTakenKeepsTheLastPick", {0, 5, 10}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

using KillFloorTest = gbtest::WavesTest;

TEST_F(KillFloorTest, AFighterBelowTheKillFloorDiesOnceAndAnEnemyLeavesTheField) {
  Fighting();
  // Fighting() ends by clearing this flag, so it has to be set afterwards.
  MatchInfo::eventIsOn = true;  // no checkpoint spawns meanwhile
  world().CreateObject("KillFloor").AddComponent<KillFloor>()->transform().SetPosition({0, -8, 0});
  // The ground spans x from -40 to 100, so at -60 nothing holds the enemy and it falls from y = 2
  // towards the floor at -8.
  gb::GameObject* enemy = world().Instantiate(Template("waves/stand_in_enemy"), {-60, 2, 0});
  Life_Attributes* life = enemy->GetComponent<Life_Attributes>();
  Frame();
  life->NormalDamage(10, nullptr);
  ASSERT_EQ(trace.Of("hit").size(), 1u);
  EXPECT_EQ(trace.Of("hit")[0]["name"], "StandInEnemy");
  EXPECT_EQ(trace.Of("hit")[0]["amount"], 10);
  EXPECT_EQ(trace.Of("hit")[0]["hP"], 30);
  Run(0.5f);
  EXPECT_TRUE(life->isAlive) << "no ground out there, but not yet below the floor";
  Run(1.5f);
  EXPECT_FALSE(life->isAlive);
  EXPECT_EQ(life->hP, 0);
  Run(4.1f);
  EXPECT_EQ(Enemies(), 0) << "removed when its death clip did not do it";
}

}  // namespace
