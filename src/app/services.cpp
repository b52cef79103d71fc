#include "app/services.h"

#include <algorithm>

#include "engine/anim.h"
#include "engine/log.h"

namespace gb {

GameServices::GameServices(Content& c, bool silent, std::unique_ptr<Renderer> target)
    : content(c),
      world(&c),
      physics(world),
      input(world),
      ui(world),
      animation(world),
      render(world, target ? std::move(target) : std::make_unique<NullRenderer>()) {
  settings.Load(std::filesystem::path(content.dir()) / "settings.json", Settings::PlayerPath());
  world.SetService<Settings>(&settings);
  bindings = ReadBindings();
  audio = InstallAudio(world, silent);
  ApplySettings();
  m_settingsListener = settings.AddListener([this] { ApplySettings(); });

  std::vector<LoadError> errors;
  GuardedLoad(errors, content.dir() + "/art",
              [&] { render.LoadArt(content.dir() + "/art", errors); });
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  // The interface lays out in pixels of the whole screen of this frame.
  render.AddOverlay([this](World& w, Painter& p) {
    ui.SetScreenSize(p.size());
    DrawInterface(w, p);
  });

  errors.clear();
  adverts = std::make_unique<LocalAdverts>(
      world, ReadAdvertSettings(settings.Section("adverts"), settings.FileOf("adverts"), errors));
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  InstallShop();
  // A game with sound makes its clips ahead, so an area's music is ready when it opens.
  // Silent runs (tests, bots) make each on first use, as they need no smooth frames.
  if (!silent)
    m_clips = std::thread([this] { ClipLibrary::For(content.dir()).RenderAll(m_stopClips); });
}

InputBindings GameServices::ReadBindings() {
  std::vector<LoadError> errors;
  InputBindings out =
      ReadInputBindings(settings.Section("input"), settings.FileOf("input"), errors);
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  return out;
}

void GameServices::ApplySettings() {
  // A value of the wrong kind in the player's file was refused at load: these are the defaults'
  // kinds, but a defaults file may still lack one.
  auto number = [&](std::string_view path, float fallback) {
    const Json& j = settings.At(path);
    return j.is_number() ? std::clamp(j.get<float>(), 0.0f, 1.0f) : fallback;
  };
  audio->mixer().SetBusVolume(Bus::Music, number("audio.musicVolume", 1));
  audio->mixer().SetBusVolume(Bus::Effects, number("audio.effectsVolume", 1));
  const Json& shake = settings.At("display.screenShake");
  render.shakeEnabled = shake.is_boolean() ? shake.get<bool>() : true;
}

void GameServices::InstallShop() {
  std::vector<LoadError> errors;
  const PurchaseSettings shop =
      ReadPurchaseSettings(settings.Section("purchases"), settings.FileOf("purchases"), errors);
  platform = std::make_unique<PlatformInfo>(shop.pretendPlatform);
  world.SetService<PlatformInfo>(platform.get());
  purchases = std::make_unique<LocalPurchases>(world, shop);
  links = std::make_unique<SystemLinks>(
      ReadLinkSettings(settings.Section("links"), settings.FileOf("links"), errors));
  world.SetService<LinkOpener>(links.get());
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
}

GameServices::~GameServices() {
  m_stopClips = true;
  if (m_clips.joinable())
    m_clips.join();
  settings.RemoveListener(m_settingsListener);
  world.RemoveService<Settings>(&settings);
  world.RemoveService<PlatformInfo>(platform.get());
  world.RemoveService<LinkOpener>(links.get());
}

bool GameServices::LoadFirstScene(const std::string& scene, std::vector<LoadError>& errors) {
  const std::vector<std::string>& list = content.project().buildList;
  const bool menuFirst =
      !list.empty() && scene != list.front() && std::filesystem::exists(content.ScenePath(scene));
  if (menuFirst && world.LoadSceneNow(list.front(), errors))
    Log::Info("The main menu opened first to load the progress for '" + scene + "'");
  return world.LoadSceneNow(scene, errors);
}

}  // namespace gb
