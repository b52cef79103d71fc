// Every area of the build list, headless: it loads with no error, the mission start hands the
// fight over with the hero standing on ground, its zone's pieces are drawn, and its match and
// spawner settings are its row of the difficulty curve in docs/difficulty.md.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/services.h"
#include "combat/platform_jump.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "hero/player_movement.h"
#include "match/match_info.h"
#include "scenarios/goal_board.h"
#include "waves/enemy_spawn_sys.h"
#include "waves/spawn_position.h"

namespace {

const std::string kCurveFile = std::string(GB_TEST_DATA) + "/../../docs/difficulty.md";

std::vector<std::string> Areas() {
  gb::Content content(gb::Content::DefaultDir());
  std::vector<gb::LoadError> errors;
  if (!content.LoadProject(errors))
    return {};
  std::vector<std::string> areas;
  for (const std::string& scene : content.project().buildList)
    if (scene.starts_with("Z0"))
      areas.push_back(scene);
  return areas;
}

/// One row of the curve table, its cells trimmed.
struct CurveRow {
  std::vector<std::string> cells;
  const std::string& operator[](size_t i) const { return cells.at(i); }
  int Int(size_t i) const { return std::stoi(cells.at(i)); }
  /// "20 / 30 / 25" as numbers.
  std::vector<int> Ints(size_t i) const {
    std::vector<int> out;
    std::istringstream in(cells.at(i));
    for (std::string word; in >> word;)
      if (word != "/")
        out.push_back(std::stoi(word));
    return out;
  }
};

// Columns of the curve table.
enum Col {
  kArea,
  kName,
  kFactor,
  kDifficulty,
  kGates,
  kPeriod,
  kEnemy1,
  kEnemy2,
  kEnemy3,
  kBig,
  kMedallions,
  kGold,
  kChips,
  kPrices,
  kColumns
};

std::vector<CurveRow> CurveTable() {
  std::vector<CurveRow> rows;
  std::ifstream in(kCurveFile);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("| Z0"))
      continue;
    CurveRow row;
    std::istringstream cells(line.substr(1));
    for (std::string cell; std::getline(cells, cell, '|');) {
      const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      row.cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (row.cells.size() >= kColumns)
      rows.push_back(row);
  }
  return rows;
}

// The areas share one content and one set of services: the art is drawn once, not per area.
// "`z1_slasher`" or "none (`z1_brute` set)": the roster template "enemies/z1_slasher".
std::string RosterTemplate(const std::string& cell) {
  const size_t a = cell.find('`'), b = cell.find('`', a + 1);
  return a == std::string::npos || b == std::string::npos
             ? cell
             : "enemies/" + cell.substr(a + 1, b - a - 1);
}
std::string NameOf(gb::TemplateRef t) {
  return t ? t->name : "(none)";
}

// The gadget scenarios on Z01A01 still count on its stand-in enemies; its row is the roster it
// is to spawn once they are switched.
const std::string kStandInArea = "Z01A01";

class Area : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    content = std::make_unique<gb::Content>(gb::Content::DefaultDir());
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content->LoadProject(errors));
    game = std::make_unique<gb::GameServices>(*content, /*silent=*/true);
  }
  static void TearDownTestSuite() {
    game.reset();
    content.reset();
  }
  void SetUp() override { MatchInfo::ResetMatchFlags(); }
  void TearDown() override { MatchInfo::ResetMatchFlags(); }

  static inline std::unique_ptr<gb::Content> content;
  static inline std::unique_ptr<gb::GameServices> game;
};

TEST_P(Area, LoadsWithNoErrorAndTheHeroStandsOnGroundWhenTheFightBegins) {
  ASSERT_NE(game, nullptr);
  gb::World& world = game->world;
  std::vector<gb::LoadError> errors;
  gb::LogCapture log;
  ASSERT_TRUE(world.LoadSceneNow(GetParam(), errors));
  for (const auto& e : errors)
    ADD_FAILURE() << e.ToString();
  gbtest::SkipTheGoalBoard(world);

  gb::GameObject* hero = world.Find("Hero");
  ASSERT_NE(hero, nullptr);
  const float startY = hero->transform().position().y;
  // The mission start (curtain, board, "Start" banner) hands the fight over after about 4.3 s.
  for (int frame = 0; frame < 5 * 60; ++frame)
    world.Frame(1.0f / 60);
  EXPECT_TRUE(hero->GetComponent<PlayerMovement>()->isGrounded);
  EXPECT_NEAR(hero->transform().position().y, startY, 0.1) << "fell or was pushed off its start";
  EXPECT_FALSE(MatchInfo::eventIsOn) << "the fight has begun";
  for (const auto& line : log.lines())
    EXPECT_NE(line.level, gb::LogLevel::Error) << line.text;

  // Each zone is drawn with its own pieces: the night city, then the foundry.
  const bool zone2 = GetParam().starts_with("Z02");
  const std::string ground =
      world.Find("Level/Ground01")->GetComponent<gb::SpriteRenderer>()->sprite;
  EXPECT_EQ(ground.starts_with("foundry/"), zone2) << ground;
  const std::string sky = world.Find("Background/Sky")->GetComponent<gb::SpriteRenderer>()->sprite;
  EXPECT_EQ(sky, zone2 ? "foundry/sky" : "background/sky");
}

INSTANTIATE_TEST_SUITE_P(BuildList, Area, ::testing::ValuesIn(Areas()),
                         [](const auto& info) { return info.param; });

TEST(DifficultyCurve, HasOneRowForEveryAreaInBuildOrder) {
  std::vector<std::string> inTable;
  for (const CurveRow& row : CurveTable())
    inTable.push_back(row[kArea]);
  EXPECT_EQ(inTable, Areas());
}

TEST(DifficultyCurve, GateValuesGrowByAQuarterAfterEachGate) {
  for (const CurveRow& row : CurveTable()) {
    const std::vector<int> gates = row.Ints(kGates);
    ASSERT_EQ(gates.size(), 4u) << row[kArea];
    for (size_t g = 1; g < gates.size(); ++g)
      EXPECT_EQ(gates[g], gates[g - 1] + gates[g - 1] / 4) << row[kArea] << " gate " << g + 1;
  }
}

TEST(DifficultyCurve, EveryAreaHoldsItsRow) {
  gb::Content content(gb::Content::DefaultDir());
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  for (const CurveRow& row : CurveTable()) {
    SCOPED_TRACE(row[kArea]);
    ASSERT_TRUE(game.world.LoadSceneNow(row[kArea], errors));
    const MatchInfo* match = game.world.FindObjectOfType<MatchInfo>();
    const EnemySpawnSys* spawner = game.world.FindObjectOfType<EnemySpawnSys>();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(match->zone, std::stoi(row[kArea].substr(1, 2)));
    EXPECT_EQ(match->area, std::stoi(row[kArea].substr(4, 2)));
    EXPECT_EQ(match->difficultyLvl, row.Int(kDifficulty));
    EXPECT_EQ(match->medallionsPerGate, row.Int(kMedallions));
    EXPECT_EQ(match->goldPerGate, row.Int(kGold));
    EXPECT_EQ(match->chips, row.Int(kChips));
    EXPECT_EQ(match->gold, 0);
    EXPECT_EQ(match->gadgetIdMaxValue, 2);
    const std::vector<int> prices = row.Ints(kPrices);
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(match->keyCrackerPrice, prices[0]);
    EXPECT_EQ(match->turretPrice, prices[1]);
    EXPECT_EQ(match->shieldPrice, prices[2]);
    EXPECT_EQ(spawner->gateMaxValue, row.Ints(kGates).at(0));
    EXPECT_EQ(spawner->factor, row.Int(kFactor));
    EXPECT_FLOAT_EQ(spawner->startTimeBtwTheyCome, std::stof(row[kPeriod]));
    EXPECT_EQ(spawner->isThereBigGuy, !row[kBig].starts_with("none"));
    EXPECT_TRUE(spawner->SettingsProblems().empty());
    if (row[kArea] != kStandInArea) {
      EXPECT_EQ(NameOf(spawner->enemy1), RosterTemplate(row[kEnemy1]));
      EXPECT_EQ(NameOf(spawner->enemy2), RosterTemplate(row[kEnemy2]));
      EXPECT_EQ(NameOf(spawner->enemy3), RosterTemplate(row[kEnemy3]));
      EXPECT_EQ(NameOf(spawner->bigGuy), RosterTemplate(row[kBig]));
    }
    // Three spawn places, each its own.
    const SpawnPosition* places[] = {spawner->spawnPosition1.get(), spawner->spawnPosition2.get(),
                                     spawner->spawnPosition3.get()};
    for (const SpawnPosition* place : places)
      ASSERT_NE(place, nullptr);
    EXPECT_NE(places[0], places[1]);
    EXPECT_NE(places[1], places[2]);
    EXPECT_NE(places[0], places[2]);
  }
  for (const auto& e : errors)
    ADD_FAILURE() << e.ToString();
}

TEST(AreaGround, EveryPitHasJumpPadsOutOfItBothWays) {
  gb::Content content(gb::Content::DefaultDir());
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  for (const std::string& area : Areas()) {
    SCOPED_TRACE(area);
    ASSERT_TRUE(game.world.LoadSceneNow(area, errors));
    std::vector<std::pair<float, bool>> pads;  // x, facing right
    for (const platformJump* pad : game.world.FindObjectsOfType<platformJump>())
      pads.emplace_back(pad->transform().position().x, pad->Right);
    int pits = 0;
    for (const gb::Transform* piece : game.world.Find("Level")->transform().children()) {
      const gb::GameObject& pit = piece->gameObject();
      if (!pit.name().starts_with("PitFloor"))
        continue;
      ++pits;
      const float x = piece->position().x;
      const float half = pit.GetComponent<gb::BoxCollider2D>()->size.x / 2;
      bool right = false, left = false;
      for (auto [padX, facingRight] : pads)
        if (padX > x - half && padX < x + half)
          (facingRight ? right : left) = true;
      EXPECT_TRUE(right) << pit.name() << ": no way out to the right";
      EXPECT_TRUE(left) << pit.name() << ": no way out to the left";
    }
    EXPECT_GE(pits, 1);
  }
}

TEST(DifficultyCurve, RisesFromAGentleFirstAreaToAHardLastOne) {
  const std::vector<CurveRow> rows = CurveTable();
  ASSERT_FALSE(rows.empty());
  const CurveRow& first = rows.front();
  const CurveRow& last = rows.back();
  EXPECT_EQ(first.Int(kFactor), 1);
  EXPECT_EQ(first.Int(kDifficulty), 1);
  EXPECT_TRUE(first[kBig].starts_with("none"));
  EXPECT_EQ(last.Int(kFactor), 3);
  EXPECT_GE(last.Int(kDifficulty), 3);
  EXPECT_FALSE(last[kBig].starts_with("none"));
  // Within a zone nothing gets easier from one area to the next, and the rewards never shrink.
  for (size_t i = 1; i < rows.size(); ++i) {
    const CurveRow &a = rows[i - 1], &b = rows[i];
    SCOPED_TRACE(b[kArea]);
    EXPECT_GE(b.Int(kGold), a.Int(kGold));
    EXPECT_GE(b.Int(kMedallions), a.Int(kMedallions));
    if (a[kArea].substr(0, 3) != b[kArea].substr(0, 3))
      continue;
    EXPECT_GE(b.Int(kFactor), a.Int(kFactor));
    EXPECT_GE(b.Int(kDifficulty), a.Int(kDifficulty));
    EXPECT_GE(b.Ints(kGates).at(0), a.Ints(kGates).at(0));
  }
}

// A level piece's solid box in metres, from its collider.
struct Box {
  float left, right, bottom, top;
};
Box BoxOf(const gb::GameObject& piece) {
  const auto* box = piece.GetComponent<gb::BoxCollider2D>();
  const gb::Vec3 p = piece.transform().position();
  const float x = p.x + box->offset.x, y = p.y + box->offset.y;
  return {x - box->size.x / 2, x + box->size.x / 2, y - box->size.y / 2, y + box->size.y / 2};
}
bool Overlap(const Box& a, const Box& b, float margin) {
  return a.left < b.right + margin && a.right > b.left - margin;
}

// The foundry's ground, held to what its walkers can do: a walker jumping from a pit floor
// reaches 5.8 m above it, head and all, so a lower platform over the pit knocks it back in; a pit's
// jump pads stand 1.25 m from the wall they lead over, where a walker takes them before the wall
// turns it; and a block or crate under a low platform leaves neither the hero nor a walker
// room to get over it.
TEST(AreaGround, TheFoundrysPitsLetWalkersOutAndNoBlockStandsUnderALowPlatform) {
  gb::Content content(gb::Content::DefaultDir());
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  for (const std::string& area : Areas()) {
    if (!area.starts_with("Z02"))
      continue;
    SCOPED_TRACE(area);
    ASSERT_TRUE(game.world.LoadSceneNow(area, errors));
    std::vector<Box> pits, platforms, blocks;
    for (const gb::Transform* piece : game.world.Find("Level")->transform().children()) {
      const gb::GameObject& o = piece->gameObject();
      const std::string& name = o.name();
      if (name.starts_with("PitFloor"))
        pits.push_back(BoxOf(o));
      else if (name.starts_with("Platform"))
        platforms.push_back(BoxOf(o));
      else if (name.starts_with("Block") || name.starts_with("Crate"))
        blocks.push_back(BoxOf(o));
    }
    for (const Box& pit : pits) {
      for (const Box& p : platforms)
        if (Overlap(p, pit, 0)) {
          EXPECT_GE(p.bottom - pit.top, 5.9f) << "platform at x " << p.left << " over the pit";
        }
      for (const platformJump* pad : game.world.FindObjectsOfType<platformJump>()) {
        const float x = pad->transform().position().x;
        if (x > pit.left && x < pit.right) {
          EXPECT_NEAR(pad->Right ? pit.right - x : x - pit.left, 1.25f, 0.01f) << "pad at x " << x;
        }
      }
    }
    for (const Box& b : blocks)
      for (const Box& p : platforms)
        if (Overlap(p, b, 0.5f) && p.bottom > b.top) {
          EXPECT_GE(p.bottom - b.top, 2.5f)
              << "block at x " << b.left << ", platform at " << p.left;
        }
  }
}

}  // namespace
