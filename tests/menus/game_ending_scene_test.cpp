/*
 * Plays the ending scene headless, one 1/60 s frame at a time, and checks its picture timer, how
 * it returns to the menu and that it starts only once. The fixture points the data folder at a
 * temporary one, so the note that the ending was shown starts out absent. Tests open the scene or
 * ask for it through the cleared flags, advance a running clock to absolute times, then send taps
 * or buttons and read the world's scene name. Run flags, cleared flags and the file fault hook are
 * process-wide, so the fixture puts them back.
 */
#include "menus/game_ending_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "progress/player.h"

namespace {

constexpr float kFrame = 1 / 60.f;

class Ending : public ::testing::Test {
 protected:
  Ending() : content(gb::Content::DefaultDir()) {
    GameEndingScene::ResetRun();
    gb::SetDataDirectory(folder.path());
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
  }
  ~Ending() override {
    gb::SetFileFaultHook(nullptr);
    GameEndingScene::ResetRun();
    Player::zone1Cleared = Player::zone2Cleared = ZoneCleared{};
    gb::SetDataDirectory({});
  }

  GameEndingScene& Open() {
    std::vector<gb::LoadError> errors;
    EXPECT_TRUE(world.LoadSceneNow("Ending", errors));
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    return *world.FindObjectOfType<GameEndingScene>();
  }
  /// Runs up to `seconds` since the scene opened.
  void RunTo(float seconds) {
    // The small slack absorbs the rounding of many added 1/60 steps; without it a target that
    // falls on a frame could cost one frame more.
    while (elapsed < seconds - 1e-4f) {
      world.Frame(kFrame);
      elapsed += kFrame;
    }
  }
  // A picture counts as shown only if its object is active and its image is enabled, since either
  // one alone can hide it.
  bool Shown(const char* take) {
    gb::GameObject* obj = world.Find(std::string("Ending/Takes/") + take);
    return obj && obj->activeSelf() && obj->GetComponent<gb::UiImage>()->enabled();
  }
  bool MessageShown() { return world.Find("Ending/TyMessage")->activeSelf(); }
  void Tap() { ui.Tap({640, 360}); }

  gb::testing::TempFolder folder;
  gb::Content content;
  gb::World world{&content};
  gb::UiSystem ui{world};
  gb::VirtualInput input{world};
  float elapsed = 0;
};

TEST_F(Ending, ShowsEachPictureInTurnOnItsTimer) {
  GameEndingScene& ending = Open();
  struct Step {
    float at;
    int step;
    const char* shown;
  };
  // Times sit 0.1 s either side of a change: 6.4 s is still step 0 and 6.6 s is step 1, so the
  // change falls between them.
  for (const Step& s :
       {Step{6.4f, 0, nullptr}, Step{6.6f, 1, "Take01"}, Step{15.4f, 1, "Take01"},
        Step{15.6f, 2, "Take02"}, Step{27.6f, 3, "Take03"}, Step{44.6f, 4, "Take04"},
        Step{54.4f, 4, "Take04"}, Step{54.6f, 5, nullptr}}) {
    RunTo(s.at);
    EXPECT_EQ(ending.step(), s.step) << "at " << s.at << " s";
    // The null test comes first because steps 0 and 5 show no picture, and a string must not be
    // compared with a null pointer.
    for (const char* take : {"Take01", "Take02", "Take03", "Take04"})
      EXPECT_EQ(Shown(take), s.shown && std::string(take) == s.shown) << take << " at " << s.at;
    EXPECT_EQ(MessageShown(), s.step == 5) << "at " << s.at << " s";
  }
}

TEST_F(Ending, ATapBeforeTheMessageDoesNothingAndOneOnItReturnsToTheMenu) {
  Open();
  for (float t : {1.f, 20.f, 50.f}) {
    RunTo(t);
    Tap();
    RunTo(t + 0.1f);
    EXPECT_EQ(world.sceneName(), "Ending") << "a tap at " << t << " s";
  }
  RunTo(300);
  EXPECT_TRUE(MessageShown()) << "the message waits without a time-out";
  Tap();
  RunTo(300.1f);
  EXPECT_EQ(world.sceneName(), content.project().buildList.front());
}

TEST_F(Ending, StartsOnceTheFirstTimeEveryAreaIsCleared) {
  Player::zone1Cleared.fill(true);
  Player::zone2Cleared.fill(true);
  // Index 8 is area 9, so one missing area out of eighteen is enough to hold the ending back.
  Player::zone2Cleared[8] = false;
  EXPECT_FALSE(GameEndingScene::StartWhenEveryAreaCleared(world));
  Player::zone2Cleared[8] = true;
  EXPECT_TRUE(GameEndingScene::StartWhenEveryAreaCleared(world));
  EXPECT_EQ(world.pendingScene(), std::optional<std::string>("Ending"));
  RunTo(kFrame);
  EXPECT_EQ(world.sceneName(), "Ending");
  EXPECT_FALSE(GameEndingScene::StartWhenEveryAreaCleared(world)) << "shown once";
}

TEST_F(Ending, AKeyAPadButtonOrBackOnTheMessageReturnsToTheMenuAsATapDoes) {
  // Keys, pad buttons and the phone's back button reach the game as its controls.
  for (const char* button : {"Jump", "Shot", "Pause"}) {
    SCOPED_TRACE(button);
    world.LoadScene("Ending");
    // The clock restarts with each opening; the first frame lets the requested scene load before
    // the long run to the message.
    elapsed = 0;
    RunTo(kFrame);
    RunTo(55);
    ASSERT_TRUE(MessageShown());
    input.SetButton(this, button, true);
    RunTo(55 + 2 * kFrame);
    input.SetButton(this, button, false);
    EXPECT_EQ(world.sceneName(), content.project().buildList.front());
  }
}

TEST_F(Ending, PlaysOnceARunWhenItCannotNoteThatItWasShown) {
  Player::zone1Cleared.fill(true);
  Player::zone2Cleared.fill(true);
  // A hook that returns false fails the file steps, so the note cannot be written and only the
  // run's own memory can stop a second showing.
  gb::SetFileFaultHook([](gb::FileStep, const std::filesystem::path&) { return false; });
  EXPECT_TRUE(GameEndingScene::StartWhenEveryAreaCleared(world));
  EXPECT_FALSE(std::filesystem::exists(GameEndingScene::SeenPath()));
  EXPECT_FALSE(GameEndingScene::StartWhenEveryAreaCleared(world))
      << "the next return to the menu goes to the menu";
}

}  // namespace
