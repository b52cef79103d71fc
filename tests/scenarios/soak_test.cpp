// The whole game headless under the sanitizers, played match after match for a long stretch of
// game time: an easy area cleared gate by gate, the same area lost by running off its edge,
// a match left through the pause board, and a stretch of the first shipped area, each time back
// to the main menu and in again. Nothing may crash or report, and neither the number of objects
// nor the heap may grow. `make test` runs a short stretch; `make soak` sets GB_SOAK_SECONDS to
// half an hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/services.h"
#include "combat/plasma_b01.h"
#include "engine/input/script.h"
#include "engine/log.h"
#include "hero/player_movement.h"
#include "match/inter_match_events.h"
#include "match/match_info.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "progress/game_values_guard.h"
#include "progress/player.h"
#include "waves/enemy_tag.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GB_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GB_SOAK_ASAN 1
#endif
#ifdef GB_SOAK_ASAN
// The sanitizer runtime's count of the bytes its allocator holds for the program.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;
const std::string kWindow = "Match/Boards/PopUps/Window/";

double SoakSeconds() {
  const char* text = std::getenv("GB_SOAK_SECONDS");
  const double seconds = text ? std::atof(text) : 0;
  return std::isfinite(seconds) && seconds > 0 ? seconds : 150;
}

/// Bytes the program holds on its heap now (the sanitizer's allocator counts them under ASan).
size_t HeapInUse() {
#ifdef GB_SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

std::string Megabytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

/// The shipped content with one more scene, the easy area, beside the shipped scenes: links, so
/// that it loads through the normal content path.
class SoakContent {
 public:
  SoakContent() {
    const fs::path shipped = fs::path(GB_TEST_DATA) / "../../content";
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "scenes")
        fs::create_symlink(fs::absolute(entry.path()), m_dir / entry.path().filename());
    fs::create_directory(m_dir / "scenes");
    for (const fs::directory_entry& scene : fs::directory_iterator(shipped / "scenes"))
      fs::create_symlink(fs::absolute(scene.path()), m_dir / "scenes" / scene.path().filename());
    fs::create_symlink(fs::absolute(fs::path(GB_TEST_DATA) / "soak/SoakArea.json"),
                       m_dir / "scenes/SoakArea.json");
  }
  std::string path() const { return m_dir.path().string(); }

 private:
  gb::testing::TempFolder m_dir;
};

/// What a match of the cycle does.
enum class Plan { Clear, Fall, Quit, Shipped };
constexpr Plan kCycle[] = {Plan::Quit, Plan::Fall, Plan::Clear, Plan::Shipped, Plan::Clear};

struct Tally {
  int matches = 0, clears = 0, gameOvers = 0, gates = 0, left = 0, menus = 0;
};

/// Plays the game through the virtual input and button clicks only, as a player would.
class SoakPlayer {
 public:
  explicit SoakPlayer(gb::GameServices& game) : m_game(game) {}

  /// Feeds this frame's input: the fighter in an area, the board buttons when a board asks.
  void Pump(Plan plan, double inArea) {
    gb::World& world = m_game.world;
    const double t = world.time().unscaledTime;
    if (t >= m_nextClick) {
      m_nextClick = t + 0.25;
      AnswerBoards();
    }
    const PlayerMovement* hero = world.FindObjectOfType<PlayerMovement>();
    if (!hero) {
      m_game.input.Forget(this);
      return;
    }
    const float x = hero->transform().position().x;
    if (plan == Plan::Fall) {
      m_game.input.SetStick(this, {1.0f, 0});  // off the right end of the ground
      return;
    }
    // Left through the pause board: its button, then the board's way to the main menu.
    const double stay = plan == Plan::Quit ? 25 : plan == Plan::Shipped ? 90 : 1e9;
    const MatchInfo* match = world.FindObjectOfType<MatchInfo>();
    if (inArea > stay && match && t >= m_nextLeave) {
      m_nextLeave = t + 0.5;
      Click(match->gameIsPaused ? kWindow + "Pause/MainMenu" : "MatchCanvas/Pause");
    }
    Fight(x, t, plan == Plan::Shipped ? 1e9f : 17.0f);
  }

  /// In the menu: round the tabs (the menu saves 3 s after it opens), then, for the first
  /// shipped area, the missions carousel and its first area's button.
  void Arrived() { m_step = 0; }
  void Browse(double inMenu, bool toFirstArea) {
    struct Step {
      double at;
      const char* button;
    };
    static constexpr Step kTabs[] = {{1.0, "Menu/Tabs/UpgradeTab"},
                                     {2.0, "Menu/Tabs/StoreTab"},
                                     {3.0, "Menu/Tabs/HeroTab"},
                                     {4.0, "Menu/Tabs/MissionTab"},
                                     {5.5, "Menu/Windows/Missions/Carousel/Go"},
                                     {6.0, "Menu/Windows/Missions/Zone1Panel/Area01"}};
    const size_t steps = toFirstArea ? std::size(kTabs) : 4;
    if (m_step < steps && inMenu >= kTabs[m_step].at)
      Click(kTabs[m_step++].button);
  }

 private:
  // Towards the nearest enemy, standing to shoot once close; never past the easy area's edge.
  void Fight(float x, double t, float rightmost) {
    float nearest = 1e9f;
    for (const EnemyTag* enemy : m_game.world.FindObjectsOfType<EnemyTag>()) {
      const float dx = enemy->transform().position().x - x;
      if (std::abs(dx) < std::abs(nearest))
        nearest = dx;
    }
    float stick = 0;
    if (std::abs(nearest) > 3.5f && nearest < 1e8f)
      stick = nearest > 0 ? 1.0f : -1.0f;
    else if (nearest >= 1e8f)
      stick = std::fmod(t, 6.0) < 3.0 ? 1.0f : -1.0f;  // no enemy: patrol
    if (x > rightmost && stick > 0)
      stick = -1.0f;
    // A short step towards an enemy close by turns the hero to it.
    if (stick == 0 && std::fmod(t, 1.0) < 0.1)
      stick = nearest > 0 ? 1.0f : -1.0f;
    m_game.input.SetStick(this, {stick, 0});
    m_game.input.SetButton(this, gb::buttons::Shot, std::fmod(t, 0.2) < 0.1);
    m_game.input.SetButton(this, gb::buttons::Jump, std::fmod(t, 2.5) < 0.3);
    m_game.input.SetButton(this, gb::buttons::Deploy, std::fmod(t, 7.0) < 0.1);
  }

  // Whatever board is up: a power-up card in turn, no to offers, OK to the results.
  void AnswerBoards() {
    static const char* const kCards[] = {"Attack", "Defence", "Health", "Gadgets"};
    const std::string buttons[] = {
        kWindow + "PowerUp/" + kCards[m_card % 4],
        kWindow + "OfferAd/NoThanks",
        kWindow + "OfferMoonstones/NoThanks",
        kWindow + "GameOverGold/OK",
        kWindow + "Reward/OK",
        kWindow + "DoubleGold/NoThanks",
    };
    for (const std::string& path : buttons) {
      const gb::GameObject* button = m_game.world.Find(path);
      if (button && button->activeInHierarchy()) {
        Click(path);
        m_card += path.find("PowerUp/") != std::string::npos;
      }
    }
  }

  void Click(const std::string& path) {
    gb::ScriptEvent click;
    click.kind = gb::ScriptEvent::Click;
    click.name = path;
    gb::ScriptSource script;
    script.SetEvents({click});
    script.Pump(m_game.world);
  }

  gb::GameServices& m_game;
  double m_nextClick = 0;
  double m_nextLeave = 0;
  size_t m_step = 0;
  int m_card = 0;
};

TEST(Soak, MatchAfterMatchOfGatesClearsGameOversAndMenuTripsKeepObjectsAndHeapFlat) {
  gbtest::GameValuesGuard values;
  gb::testing::TempFolder data;
  gb::SetDataDirectory(data.path());
  gb::LogCapture log;  // the game's lines stay out of the test output
  const SoakContent soakContent;
  {
    gb::Content content(soakContent.path());
    std::vector<gb::LoadError> errors;
    ASSERT_TRUE(content.LoadProject(errors));
    gb::GameServices game(content, /*silent=*/true);
    gb::World& world = game.world;
    ASSERT_TRUE(game.LoadFirstScene("MainMenu", errors)) << errors.front().ToString();
    SoakPlayer player(game);

    const double total = SoakSeconds();
    // Once round the cycle: every kind of scene has been seen, its art and sounds made.
    const double warmUp = std::min(300.0, total / 5);
    Tally tally;
    Plan plan = Plan::Clear;
    InterMatchEvents::Sequence last = InterMatchEvents::Sequence::None;
    double inScene = 0;
    std::string scene;
    bool ended = false;    // the match in play has reached its game over or its clear
    bool sampled = false;  // this menu visit has been measured
    int errorCount = 0;
    std::vector<std::string> errorLines;  // the first few, to tell what went wrong
    size_t objectsBase = 0, objectsMost = 0, shots = 0;
    size_t heapBase = 0, heapMost = 0, residentBase = 0;
    std::string heapSeries;  // MB at each menu visit after the warm-up
    for (double t = 0; t < total; t += kFrame) {
      const bool inMenu = world.sceneName() == "MainMenu";
      if (world.sceneName() != scene) {
        // An area left with neither a game over nor a clear was left through the pause board.
        tally.left += inMenu && !scene.empty() && !ended;
        scene = world.sceneName();
        inScene = 0;
        sampled = false;
        player.Arrived();
        if (inMenu)
          plan = kCycle[tally.matches % std::size(kCycle)];
        last = InterMatchEvents::Sequence::None;
        ended = false;
        tally.menus += inMenu;
      }
      inScene += kFrame;
      if (inMenu) {
        game.input.Forget(&player);
        player.Browse(inScene, plan == Plan::Shipped);
        // The heap is sampled once the menu has saved, in like scenes every time.
        if (inScene >= 5.0 && !sampled) {
          sampled = true;
          ++tally.matches;
          // The captured lines are the test's, not the game's: let go of them every round.
          for (const gb::LogLine& line : log.lines())
            if (line.level == gb::LogLevel::Error && errorLines.size() < 5)
              errorLines.push_back(line.text);
          errorCount += log.Count(gb::LogLevel::Error);
          log.Clear();
          if (t >= warmUp) {
            const size_t heap = HeapInUse();
            heapBase = heapBase ? heapBase : heap;
            residentBase = residentBase ? residentBase : ResidentBytes();
            heapMost = std::max(heapMost, heap);
            heapSeries += " " + std::to_string(heap >> 20);
          }
          if (plan != Plan::Shipped)
            world.LoadScene("SoakArea");  // a test area has no button
        }
        if (inScene > 10) {
          ADD_FAILURE() << "the menu's buttons did not start Z01A01";
          world.LoadScene("Z01A01");
        }
      } else {
        player.Pump(plan, inScene);
        if (const InterMatchEvents* events = world.FindObjectOfType<InterMatchEvents>()) {
          const InterMatchEvents::Sequence now = events->sequence();
          if (now != last) {
            tally.gates += now == InterMatchEvents::Sequence::Gate;
            tally.gameOvers += now == InterMatchEvents::Sequence::GameOver;
            tally.clears += now == InterMatchEvents::Sequence::AreaClear;
            ended = ended || now == InterMatchEvents::Sequence::GameOver ||
                    now == InterMatchEvents::Sequence::AreaClear;
            last = now;
          }
        }
        if (t >= warmUp) {
          objectsBase = objectsBase ? objectsBase : world.objectCount();
          objectsMost = std::max(objectsMost, world.objectCount());
        }
        shots = std::max(shots, world.FindObjectsOfType<PlasmaB01>().size());
      }
      world.Frame(kFrame);
      // A match stuck on a board or a fight that never ends would stop the cycle.
      if (!inMenu && inScene > 240) {
        ADD_FAILURE() << "match " << tally.matches << " did not end in 240 s";
        world.LoadScene(0);
      }
    }
    const std::string summary =
        std::to_string(std::lround(total)) + " s: " + std::to_string(tally.matches) + " matches, " +
        std::to_string(tally.clears) + " clears, " + std::to_string(tally.gameOvers) +
        " game overs, " + std::to_string(tally.left) + " left by the pause board, " +
        std::to_string(tally.gates) + " gate sequences, " + std::to_string(tally.menus) +
        " menus; " + std::to_string(errorCount) + " error lines; objects " +
        std::to_string(objectsBase) + " to " + std::to_string(objectsMost) + "; heap " +
        Megabytes(heapBase) + " to " + Megabytes(heapMost) + "; resident " +
        Megabytes(residentBase) + " to " + Megabytes(ResidentBytes());
    std::printf("[ soak     ] %s\n[ soak     ] heap MB at each menu:%s\n", summary.c_str(),
                heapSeries.c_str());
    RecordProperty("summary", summary);

    EXPECT_GT(shots, 0u) << "the fighter fought";
    std::string errorText;
    for (const std::string& line : errorLines)
      errorText += "\n  " + line;
    EXPECT_EQ(errorCount, 0) << "the game logged errors:" << errorText;
    EXPECT_GE(tally.clears, 1) << summary;
    EXPECT_GE(tally.gameOvers, 1) << summary;
    EXPECT_GE(tally.gates, 3 * tally.clears) << "the last gate of a clear is the clear";
    EXPECT_GE(tally.left, 1) << summary;
    EXPECT_GE(tally.menus, 4) << summary;
    EXPECT_TRUE(Player::zone1Cleared[0]) << "a clear unlocks the next area";
    // Shots, capsules and effects come and go; what stays must not pile up.
    ASSERT_GT(objectsBase, 0u);
    EXPECT_LE(objectsMost, objectsBase * 3 + 100) << summary;
    // Caches (glyphs, sounds) settle in the warm-up; a leak grows with every match.
    ASSERT_GT(heapBase, 0u);
    EXPECT_LE(heapMost, heapBase + heapBase / 50 + (2u << 20)) << summary;
  }
  gb::SetDataDirectory({});
}

}  // namespace
