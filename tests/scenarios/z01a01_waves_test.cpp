// The first area's waves, headless: the first checkpoint's spawns come at the times of its
// schedule, and defeating every enemy that appears opens the four gates one after the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "app/services.h"
#include "engine/input/script.h"
#include "engine/trace.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"
#include "waves/enemy_spawn_sys.h"
#include "waves/enemy_tag.h"

namespace fs = std::filesystem;

namespace {

// The test after the unnamed namespace uses this too, which works because it is in the same source
// file.
const std::string kShippedContent = std::string(GB_TEST_DATA) + "/../../content";

// Plays the scene with no input through RunGame and reads the schedule back from the trace, one
// JSON object a line. Spawn times are compared with the summon's time, not with the start of the
// run, so a longer or shorter mission start does not upset them.
TEST(Scenario, InZ01A01TheTraceShowsTheFirstCheckpointSpawningAtTheTimesOfItsRow) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folders.
  const fs::path dir =
      fs::temp_directory_path() / ("gb_z01a01_waves_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The length has to fit the exact counts below. With the goal board up the fight starts at about
  // 9.3 s, the summon follows 3 s later and the last spawn 12 s after that, at about 24.3 s. That
  // leaves about 1.2 s for its effect to place the enemy, and a much longer run could let the next
  // checkpoint add to the counts.
  std::vector<std::string> args = {"--headless",
                                   "--content",
                                   kShippedContent,
                                   "--scene",
                                   "Z01A01",
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--seconds",
                                   "25.5",  // the goal board holds the fight 5 s
                                   "--trace",
                                   (dir / "trace.jsonl").string()};
  ASSERT_EQ(RunGame(args), 0);

  std::ifstream in(dir / "trace.jsonl");
  double fightFrom = -1;
  std::vector<nlohmann::json> summons, spawns;
  int enemiesMade = 0;
  for (std::string line; std::getline(in, line);) {
    // A line that is not valid JSON throws here and fails the test. Of the flow entries only the
    // first "end" is kept, as the moment the fight begins.
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] == "flow" && j["sequence"] == "end" && fightFrom < 0)
      fightFrom = j["t"];
    else if (j["kind"] == "summon")
      summons.push_back(j);
    else if (j["kind"] == "spawn")
      spawns.push_back(j);
    else if (j["kind"] == "create" &&
             j["template"].get<std::string>().rfind("enemies/z1_", 0) == 0)  // the area's roster
      ++enemiesMade;
  }
  // All that the checks need is in memory by now. Removing the folder first matters because a
  // failing ASSERT below leaves the test at once.
  fs::remove_all(dir);
  ASSERT_GT(fightFrom, 0) << "the mission start hands over the fight";
  ASSERT_EQ(summons.size(), 1u);
  EXPECT_EQ(summons[0]["name"], "Factor1Gate01Check01");
  const double t0 = summons[0]["t"];
  EXPECT_NEAR(t0, fightFrom + 3, 0.05);
  // The size must be asserted before the loop, which indexes three entries.
  ASSERT_EQ(spawns.size(), 3u);
  const char* names[] = {"Spawn1Gate1", "Spawn1Gate2", "Spawn1Gate3"};
  const double after[] = {0, 4, 12};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(spawns[i]["name"], names[i]);
    EXPECT_NEAR(spawns[i]["t"].get<double>() - t0, after[i], 0.05) << names[i];
    EXPECT_EQ(spawns[i]["point"], "SpawnPlace0" + std::to_string(i + 1)) << names[i];
  }
  EXPECT_EQ(enemiesMade, 3) << "each spawn effect places its enemy";
}

// Drives the world frame by frame in place of a player: each enemy found is removed, and each
// board that asks for a choice is answered by a scripted click. The trace then tells which gates
// opened and which schedules were summoned.
TEST(Scenario, InZ01A01DefeatingEveryEnemyOpensTheFourGatesInTurn) {
  gb::Content content(kShippedContent);
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  gb::GameServices game(content, /*silent=*/true);
  gb::World& world = game.world;
  ASSERT_TRUE(world.LoadSceneNow("Z01A01", errors));
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto* spawner = world.FindObjectOfType<EnemySpawnSys>();
  auto* match = world.FindObjectOfType<MatchInfo>();
  // A short fight: one kill fills the first bar, and decisions come every second.
  spawner->gateMaxValue = 4;
  // Both values are changed after the scene is loaded and before the first frame runs, so the
  // whole fight is played with them.
  spawner->startTimeBtwTheyCome = 1;
  gb::TraceCapture trace;

  // Sends a single click by object path, pumped at once between two frames, with the event's time
  // left at its default.
  auto click = [&](const std::string& path) {
    gb::ScriptSource script;
    gb::ScriptEvent e;
    e.kind = gb::ScriptEvent::Click;
    e.name = path;
    script.SetEvents({e});
    script.Pump(world);
  };
  const std::string card = "Match/Boards/PopUps/Window/PowerUp/Attack";
  // The local advert service is ready by the first gate: its second pick is declined.
  const std::string noAdvert = "Match/Boards/PopUps/Window/OfferAd/NoThanks";
  // Ends at the fourth gate or after 240 s of game time, whichever comes first; the gate count
  // below tells the two apart.
  while (world.time().time < 240 && trace.Of("gate").size() < 4) {
    world.Frame(1.0f / 60);
    for (EnemyTag* enemy : world.FindObjectsOfType<EnemyTag>()) {
      // Destruction is deferred, so an enemy already marked can still be found. Without this check
      // it would be counted as a second kill.
      if (enemy->gameObject().destroyPending())
        continue;
      // The match is told by hand, because the enemy is taken away here without being shot.
      match->ChipGet(0);
      world.Destroy(enemy->gameObject());
    }
    // The board is looked up anew on each frame, and the null test comes first because the path
    // may find nothing.
    if (gb::GameObject* c = world.Find(card); c && c->activeInHierarchy())
      click(card);
    if (gb::GameObject* c = world.Find(noAdvert); c && c->activeInHierarchy())
      click(noAdvert);
  }
  const std::vector<gb::Json> gates = trace.Of("gate");
  ASSERT_EQ(gates.size(), 4u) << "after " << world.time().time << " s";
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(gates[static_cast<size_t>(i)]["gate"], i + 1);
  EXPECT_EQ(match->gatesToOpen, 0);
  EXPECT_EQ(world.FindObjectOfType<InterMatchEvents>()->sequence(),
            InterMatchEvents::Sequence::AreaClear);
  // Each gate was fought with its own group's schedules.
  std::vector<std::string> groups;
  // In "Factor1Gate01Check01" the prefix "Factor1" takes characters 0 to 6, so the group starts at
  // 7 and is 6 long. Only neighbouring repeats are merged: going back to an earlier group would
  // add an entry and fail the comparison.
  for (const gb::Json& s : trace.Of("summon")) {
    const std::string name = s["name"];
    const std::string group = name.substr(7, 6);  // "Gate01"
    if (groups.empty() || groups.back() != group)
      groups.push_back(group);
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"Gate01", "Gate02", "Gate04"}));
}

}  // namespace

// The issue's done condition: a hero that stands at the start and shoots ahead meets the waves'
// enemies, is hit by them, and shoots them down for their chips.
TEST(Scenario, InZ01A01TheWavesEnemiesReachTheStandingHeroHitItAndDieUnderItsFire) {
  const fs::path dir =
      fs::temp_directory_path() / ("gb_z01a01_fight_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    // The inner block closes the stream, so the whole script is on disk before RunGame reads it.
    std::ofstream script(dir / "input.jsonl");
    // 40 / 0.4 gives 100 shots, the first at 0 s and the last at 39.6 s, each released 0.1 s after
    // its press. Those sent before the fight begins are simply part of the replay.
    for (int i = 0; i < 40 / 0.4; ++i)  // a shot every 0.4 s
      script << R"({"t": )" << i * 0.4 << R"(, "press": "Shot"})"
             << "\n"
             << R"({"t": )" << i * 0.4 + 0.1 << R"(, "release": "Shot"})"
             << "\n";
  }
  std::vector<std::string> args = {"--headless",
                                   "--content",
                                   kShippedContent,
                                   "--scene",
                                   "Z01A01",
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--seconds",
                                   "40",
                                   "--replay",
                                   (dir / "input.jsonl").string(),
                                   "--trace",
                                   (dir / "trace.jsonl").string()};
  ASSERT_EQ(RunGame(args), 0);

  std::ifstream in(dir / "trace.jsonl");
  int spawns = 0, heroHits = 0, enemyHits = 0, paid = 0;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    // A hit is sorted by the name it carries: "Hero" counts as damage to the hero, any other name
    // as a hit on an enemy.
    if (j["kind"] == "spawn")
      ++spawns;
    else if (j["kind"] == "hit")
      ++(j["name"] == "Hero" ? heroHits : enemyHits);
    else if (j["kind"] == "chips" && j["amount"].get<int>() > 0)
      ++paid;
  }
  fs::remove_all(dir);
  // The first checkpoint gives three spawns, so at least two have to come from the next. The
  // limits are lower bounds, since the course of the fight is not fixed here.
  EXPECT_GE(spawns, 5) << "the first checkpoint and part of the second";
  EXPECT_GE(heroHits, 1) << "an enemy comes near enough to hurt the hero";
  EXPECT_GE(enemyHits, 10) << "the hero's shots land";
  EXPECT_GE(paid, 5) << "each enemy shot down pays its chips";
}
