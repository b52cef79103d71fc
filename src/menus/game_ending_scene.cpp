#include "menus/game_ending_scene.h"

#include <algorithm>
#include <system_error>

#include "engine/content.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "menus/area_panel.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "progress/player.h"

namespace {

constexpr const char* kEndingScene = "Ending";
constexpr const char* kSeenFile = "ending.seen";
constexpr int kMenuScene = 0;
constexpr int kLastStep = 5;

}  // namespace

void GameEndingScene::Show(const gb::Handle<gb::UiImage>& take, bool shown) {
  gb::UiImage* image = take.get();
  if (!image)
    return;
  image->SetEnabled(shown);
  // A picture is drawn in layers (its children): they come and go with it.
  image->gameObject().SetActive(shown);
}

void GameEndingScene::Start() {
  Show(take02, false);
  Show(take03, false);
  Show(take04, false);
  if (gb::GameObject* message = tyMessage.get())
    message->SetActive(false);
  StartRoutine(PlayEndSequence());
}

void GameEndingScene::Update() {
  gb::GameObject* message = tyMessage.get();
  switch (sequenceControl) {
    case 0:
      for (auto* take : {&take01, &take02, &take03, &take04})
        Show(*take, false);
      if (message)
        message->SetActive(false);
      break;
    case 1:
      Show(take01, true);
      Show(take02, false);
      Show(take03, false);
      Show(take04, false);
      if (message)
        message->SetActive(false);
      break;
    case 2:
      Show(take02, true);
      Show(take01, false);
      break;
    case 3:
      Show(take03, true);
      Show(take02, false);
      break;
    case 4:
      Show(take04, true);
      Show(take03, false);
      break;
    case kLastStep: {
      if (message)
        message->SetActive(true);
      Show(take04, false);
      if (AnyPress())
        world().LoadScene(kMenuScene);
      break;
    }
  }
}

bool GameEndingScene::AnyPress() const {
  const gb::UiSystem* ui = world().service<gb::UiSystem>();
  if (ui && ui->PrimaryPressed())
    return true;
  // Keys, pad buttons and the phone's back button all arrive as the game's controls; losing
  // focus (Away) is no press.
  const gb::VirtualInput* input = world().service<gb::VirtualInput>();
  if (!input)
    return false;
  return std::any_of(gb::buttons::kAll.begin(), gb::buttons::kAll.end(), [&](std::string_view b) {
    return b != gb::buttons::Away && input->ButtonDown(b);
  });
}

gb::Routine GameEndingScene::PlayEndSequence() {
  // The waits add up: step 1 begins at 6.5 s, step 2 at 15.5, step 3 at 27.5, step 4 at 44.5 and
  // the message at 54.5.
  co_await gb::Wait{6.5f};
  sequenceControl += 1;
  co_await gb::Wait{9.0f};
  sequenceControl += 1;
  co_await gb::Wait{12.0f};
  sequenceControl += 1;
  co_await gb::Wait{17.0f};
  sequenceControl += 1;
  co_await gb::Wait{10.0f};
  sequenceControl += 1;
}

bool GameEndingScene::EveryAreaCleared(const gb::Content& content) {
  // The areas are the build list's: an area the save cannot hold is never cleared.
  bool any = false;
  for (const std::string& scene : content.project().buildList)
    if (const auto area = AreaOfScene(scene)) {
      const ZoneCleared* cleared = ClearedFlags(area->first);
      if (!cleared || area->second < 1 || area->second > kZoneAreas ||
          !(*cleared)[static_cast<size_t>(area->second - 1)])
        return false;
      any = true;
    }
  return any;
}

std::filesystem::path GameEndingScene::SeenPath() {
  return gb::DataDirectory() / kSeenFile;
}

bool GameEndingScene::StartWhenEveryAreaCleared(gb::World& world) {
  std::error_code ec;
  // Once a run whatever the disk says: a marker that cannot be written must not send the
  // player back into the ending at every return to the menu.
  // (A run is one data folder: a test or tool that switches folders starts another.)
  const std::filesystem::path folder = gb::DataDirectoryPath();
  if (!world.content() || !EveryAreaCleared(*world.content()) ||
      (s_playedThisRun && s_playedIn == folder) || std::filesystem::exists(SeenPath(), ec))
    return false;
  s_playedThisRun = true;
  s_playedIn = folder;
  // Noted before it plays: a player who quits during the ending is not sent back into it.
  std::string error;
  if (!gb::WriteFileAtomic(SeenPath(), {}, &error))
    gb::Log::Warning("The ending could not note that it was shown (" + error +
                     "); it plays once in this run only");
  gb::Log::Info("Every area is cleared: the ending plays");
  world.LoadScene(kEndingScene);
  return true;
}

GB_REFLECT(GameEndingScene) {
  gb::Reflect<GameEndingScene>("GameEndingScene")
      .Field("take01", &GameEndingScene::take01)
      .Field("take02", &GameEndingScene::take02)
      .Field("take03", &GameEndingScene::take03)
      .Field("take04", &GameEndingScene::take04)
      .Field("tyMessage", &GameEndingScene::tyMessage)
      .Message("PlayEndSequence", &GameEndingScene::PlayEndSequence)
      .Routine("PlayEndSequence", &GameEndingScene::PlayEndSequence);
}
