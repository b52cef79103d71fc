// The first area with two enemies placed near the hero: the sword fighter walks up and hits
// it, the gunner's shot hurts it, and the hero's shots kill both, which pay their chips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/run_game.h"
#include "engine/content.h"

namespace fs = std::filesystem;

namespace {

int Count(const std::string& log, const std::string& line) {
  int n = 0;
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
    ++n;
  return n;
}

TEST(Scenario, InZ01A01ASwordFighterAndAGunnerHurtTheHeroAndDieUnderItsFire) {
  const fs::path dir = fs::temp_directory_path() / ("gb_enemies_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(gb::Content::DefaultDir(), dir / "content", fs::copy_options::recursive);
  nlohmann::json scene;
  std::ifstream(dir / "content" / "scenes" / "Z01A01.json") >> scene;
  // The hero stands at x = 2 facing right; both enemies stand to its right, facing away.
  scene["objects"].push_back(
      {{"template", "enemies/z1_slasher"}, {"name", "TestSlasher"}, {"position", {5.5, 0.05}}});
  scene["objects"].push_back(
      {{"template", "enemies/z1_gunner"}, {"name", "TestGunner"}, {"position", {10.5, 0.05}}});
  std::ofstream(dir / "content" / "scenes" / "Z01A01.json") << scene.dump(1);
  // The fight starts after the mission start (about 4.3 s); the hero holds fire until both
  // enemies have had their turn, then shoots to the right.
  {
    std::ofstream input(dir / "input.jsonl");
    for (double t = 7.5; t < 13; t += 0.4)
      input << R"({"t": )" << t << R"(, "press": "Shot"})"
            << "\n"
            << R"({"t": )" << t + 0.05 << R"(, "release": "Shot"})"
            << "\n";
  }
  std::vector<std::string> args = {"--headless",
                                   "--content",
                                   (dir / "content").string(),
                                   "--scene",
                                   "Z01A01",
                                   "--seed",
                                   "3",
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--seconds",
                                   "15",
                                   "--replay",
                                   (dir / "input.jsonl").string(),
                                   "--dump",
                                   (dir / "state.json").string(),
                                   "--log",
                                   (dir / "run.log").string()};
  ASSERT_EQ(RunGame(args), 0);

  const std::string log = ReadText(dir / "run.log");
  EXPECT_GE(Count(log, "TestSlasher has attacked Hero with an attack power of 11"), 1) << log;
  EXPECT_GE(Count(log, "Bullet attacked Hero with 10 of attackPower"), 1) << log;
  EXPECT_GE(Count(log, "Bullet attacked TestSlasher with "), 3);
  EXPECT_GE(Count(log, "Bullet attacked TestGunner with "), 2);
  EXPECT_GE(Count(log, "chips, but now you have"), 2) << "each pays 8 chips";

  nlohmann::json objects;
  std::ifstream(dir / "state.json") >> objects;
  int chips = -1, heroHP = -1;
  for (const auto& o : objects) {
    EXPECT_NE(o["path"], "TestSlasher") << "removed by its death animation";
    EXPECT_NE(o["path"], "TestGunner") << "removed by its death animation";
    for (const auto& c : o["components"]) {
      if (c["type"] == "MatchInfo")
        chips = c["fields"]["chips"];
      if (o["path"] == "Hero" && c["type"] == "Life_Attributes")
        heroHP = c["fields"]["hP"];
    }
  }
  EXPECT_GE(chips, 56);
  EXPECT_GT(heroHP, 0);
  EXPECT_LT(heroHP, 120) << "hurt by both";
  fs::remove_all(dir);
}

}  // namespace
