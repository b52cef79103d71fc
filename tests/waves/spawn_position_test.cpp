// Spawn places pick the first free point of three, and a kill floor below the area.
#include "waves/spawn_position.h"

#include <gtest/gtest.h>

#include "engine/content/content_check.h"
#include "engine/physics.h"
#include "platform/temp_folder.h"
#include "waves/kill_floor.h"
#include "waves/waves_fixture.h"

namespace {

struct Occupied {
  const char* name;
  std::vector<float> blocked;  // offsets from the place: 0 own, 5 second, 10 third
  const char* picked;          // "" for none
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Occupied& o, std::ostream* os) {
  *os << o.name;
}

class Picking : public gbtest::WavesTest, public ::testing::WithParamInterface<Occupied> {};

TEST_P(Picking, TakesTheFirstFreePointInOrder) {
  const Occupied& o = GetParam();
  // Build leaves the match object hidden, so no wave starts and the blocks below are the only
  // enemies near the points.
  Build();
  for (float dx : o.blocked) {
    gb::GameObject& block = world().CreateObject("Block");
    block.SetLayer(content.project().LayerByName("Enemy"));
    // The first place stands at x 20 and its points at 25 and 30. A block 1 m wide reaches 0.5 m
    // to each side, so with the check radius of 0.6 m it takes its own point and leaves the
    // neighbours 5 m away free.
    block.transform().SetPosition({20 + dx, 0, 0});
    block.AddComponent<gb::BoxCollider2D>()->size = {1, 1};
  }
  SpawnPosition& place = *places[0];
  place.assignedPosition = place.position3;  // an earlier pick
  place.PositionPicker();
  // With all three points taken the flag is false, yet the earlier pick set above stays assigned.
  // Callers must therefore read weGotPosition and not test the pointer.
  EXPECT_EQ(place.weGotPosition, *o.picked != 0);
  const std::string picked = place.assignedPosition ? place.assignedPosition->path() : "";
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
  MatchInfo::eventIsOn = true;  // no checkpoint spawns meanwhile
  world().CreateObject("KillFloor").AddComponent<KillFloor>()->transform().SetPosition({0, -8, 0});
  // The ground spans x -40 to 100, so at -60 the enemy has nothing under it and falls 10 m, from y
  // 2 to the floor at -8.
  gb::GameObject* enemy = world().Instantiate(Template("waves/stand_in_enemy"), {-60, 2, 0});
  Life_Attributes* life = enemy->GetComponent<Life_Attributes>();
  Frame();
  // An ordinary hit first shows that the enemy takes damage normally and has 30 hP left, so the
  // later death comes from the fall.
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
  // The dead enemy may stay for a while, but must be gone about four seconds later, or it would go
  // on counting as an enemy on the field.
  Run(4.1f);
  EXPECT_EQ(Enemies(), 0) << "removed when its death clip did not do it";
}

}  // namespace

namespace {

struct Placement {
  const char* name;
  const char* second;  // the first place's second candidate, "x, y"
  const char* fault;   // part of the one error expected; "" for none
};
void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class Placing : public ::testing::TestWithParam<Placement> {};

// A floor with its top at 0 and a block on it from x 4 to 6 and up to 2; two places on the
// floor, the second 10 m on. Only the first place's second candidate moves.
TEST_P(Placing, TheContentCheckFindsCandidatesInsideHangingOrCrowded) {
  const Placement& c = GetParam();
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"],
      "layers": {"Default": 0, "Enemy": 9, "Ground": 10}})");
  // A place as JSON with three marks to fill in: its name, its x and its second candidate. The
  // candidates are children, so their positions are relative to the place.
  const std::string place = R"({"name": "%N", "position": [%X, 0], "components": [{"type":
      "SpawnPosition", "fields": {"position2": "/%N/P2", "position3": "/%N/P3", "whatIsGround": ["Ground"],
      "intruders": ["Enemy"]}}], "children": [{"name": "P2", "position": [%S]},
      {"name": "P3", "position": [-2, 0.1]}]})";
  auto make = [&](const std::string& name, const std::string& x, const std::string& second) {
    std::string s = place;
    // Both the search and the replacement rely on marks of exactly two characters. A value must
    // not contain its own mark, or the loop would never end.
    for (auto [key, value] : {std::pair{"%N", name}, {"%X", x}, {"%S", second}})
      for (size_t at = s.find(key); at != std::string::npos; at = s.find(key))
        s.replace(at, 2, value);
    return s;
  };
  dir.Write("scenes/A.json", R"({"version": 1, "objects": [
      {"name": "Floor", "layer": "Ground", "position": [10, -1],
       "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 2]}}]},
      {"name": "Block", "layer": "Ground", "position": [5, 1],
       "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}}]},
      )" + make("One", "0", c.second) +
                                 ", " + make("Two", "10", "2, 0") + "]}");
  const std::vector<gb::LoadError> errors = gb::CheckContent(dir.string());
  if (!*c.fault) {
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    return;
  }
  // Exactly one error, so a crowded pair is reported from one side and not again for 'Two'. The
  // path names the place, not the candidate at fault.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "none" : errors.front().ToString());
  EXPECT_EQ(errors[0].path, "One");
  EXPECT_NE(errors[0].message.find(c.fault), std::string::npos) << errors[0].message;
}

// Heights are measured to the surface directly below: at x 6.5 the point is past the block's edge
// at 6, so y 2 hangs 2.00 m over the floor. Small gaps pass, as 0.2 m over the block does, while
// 0.5 m fails. In the last case the third point of 'Two' lies at (8, 0.1), and from (7.5, 0) that
// is the root of 0.25 + 0.01, or 0.51 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placing,
    ::testing::Values(Placement{"OnTheFloor", "2, 0.1", ""}, Placement{"OnTheBlock", "5, 2.2", ""},
                      Placement{"InsideTheBlock", "5, 1", "is inside the level's solid"},
                      Placement{"HangingOverTheFloor", "2, 0.5", "hangs 0.50 m over the surface"},
                      Placement{"HangingOffTheBlock", "6.5, 2", "hangs 2.00 m over the surface"},
                      Placement{"BesideTheOthersPoint", "7.5, 0", "is 0.51 m from 'Two'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
