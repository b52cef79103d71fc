/*
 * Builds a running game around one World and takes it apart again. The constructor makes the
 * engine's systems, loads the settings, derives volumes, bindings and language from them, then
 * loads the art and sets up adverts and the shop. A settings listener applies later changes to the
 * same live objects. Sound clips may be made on a worker thread meanwhile, which the destructor
 * joins before the members go. Most load errors are collected and logged, so the start goes on
 * without the broken piece.
 */
#include "app/services.h"

#include <algorithm>

#include "engine/anim.h"
#include "engine/core/text_file.h"
#include "engine/core/workers.h"
#include "engine/log.h"
#include "engine/render/fonts.h"
#include "platform/system_locale.h"

namespace gb {

namespace {

// Runs in the constructor's initializer list, before the body's error list exists, so it logs its
// own errors.
std::vector<StringTable> ReadTables(const Content& content) {
  std::vector<LoadError> errors;
  std::vector<StringTable> tables = ReadStringTables(content, errors);
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  return tables;
}

// Joins the codes for error messages, as in "en, es"; the result is empty when there are no
// tables.
std::string LanguageCodes(const Language& language) {
  std::string codes;
  for (const StringTable& t : language.tables())
    codes += (codes.empty() ? "" : ", ") + t.code;
  return codes;
}

}  // namespace

// Members are built in the header's order, so the world exists before the systems that take a
// reference to it. A null target becomes the null renderer.
GameServices::GameServices(Content& c, bool silent, std::unique_ptr<Renderer> target)
    : content(c),
      world(&c),
      physics(world),
      input(world),
      ui(world),
      language(world, ReadTables(c)),
      animation(world),
      render(world, target ? std::move(target) : std::make_unique<NullRenderer>()) {
  FontCache::SetFolder(c.dir() + "/fonts");
  // A game with sound makes its clips ahead, so an area's music is ready when it opens: from
  // the start, while the art is drawn, the first scene's own sounds first. Silent runs (tests,
  // bots) make each on first use, as they need no smooth frames.
  if (!silent)
    m_clips = workers::Async([this] { MakeClipsAhead(); });
  settings.Load(std::filesystem::path(content.dir()) / "settings.json", Settings::PlayerPath());
  world.SetService<Settings>(&settings);
  world.SetService<Haptics>(haptics.get());
  bindings = ReadBindings();
  // Must come before ApplySettings, which sets volumes through `audio`; the settings themselves
  // were loaded above for the same reason.
  audio = InstallAudio(world, silent);
  ApplySettings();
  ChooseLanguage();
  // The options screen's changes, the language among them, show at once.
  m_settingsListener = settings.AddListener([this] {
    ApplySettings();
    if (settings.At("language") != m_languageSetting)
      ChooseLanguage();
  });

  std::vector<LoadError> errors;
  GuardedLoad(errors, content.dir() + "/art",
              [&] { render.LoadArt(content.dir() + "/art", errors); });
  ui.SetLooks(ReadUiLooks(content, errors));
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  // The interface lays out in pixels of the whole screen of this frame.
  render.AddOverlay([this](World& w, Painter& p) {
    // Drawing order is depth here: the interface first, screen particles over it, the focus frame
    // on top. Setting the size first lets a resized target count in the same frame.
    ui.SetScreenSize(p.size());
    DrawInterface(w, p);
    render.DrawScreenParticles();
    focus.Draw(p);
  });

  // The art and looks errors are logged already; without the clear they would be logged again with
  // the adverts'.
  errors.clear();
  adverts = std::make_unique<LocalAdverts>(
      world, ReadAdvertSettings(settings.Section("adverts"), settings.FileOf("adverts"), errors));
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  InstallShop();
}

// Runs on the worker thread. The names found in the build list's first scene go to RenderAll as
// the ones to make first; with an empty list or an unreadable scene that list is simply empty. The
// stop flag goes along so the destructor can cut the work short.
void GameServices::MakeClipsAhead() {
  ClipLibrary& library = ClipLibrary::For(content.dir());
  std::vector<std::string> first;
  if (const std::vector<std::string>& list = content.project().buildList; !list.empty()) {
    std::vector<LoadError> ignored;  // a broken scene is reported when it loads
    if (std::optional<Json> scene = content.ReadFile(content.ScenePath(list.front()), ignored))
      first = library.NamedIn(*scene);
  }
  library.RenderAll(m_stopClips, first);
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
    // A stored 1.7 gives 1 and -0.2 gives 0; a value that is not a number gives the fallback.
    const Json& j = settings.At(path);
    return j.is_number() ? std::clamp(j.get<float>(), 0.0f, 1.0f) : fallback;
  };
  audio->mixer().SetBusVolume(Bus::Music, number("audio.musicVolume", 1));
  audio->mixer().SetBusVolume(Bus::Effects, number("audio.effectsVolume", 1));
  // The interface's clicks are effects to the player: one slider turns both.
  audio->mixer().SetBusVolume(Bus::Interface, number("audio.effectsVolume", 1));
  // A switch that is not a boolean counts as on, here and for the vibration.
  const Json& shake = settings.At("display.screenShake");
  render.shakeEnabled = shake.is_boolean() ? shake.get<bool>() : true;
  const Json& vibration = settings.At("display.vibration");
  haptics->enabled = vibration.is_boolean() ? vibration.get<bool>() : true;
}

// Tries the setting first and the system's locales second. An empty or absent setting falls
// through quietly; one of the wrong kind, or a code without a table, is logged first. With tables
// "en" and "es", a setting of "fr" logs both codes and then leaves the choice to the locales.
void GameServices::ChooseLanguage() {
  // Remembered before any return, so the listener compares with this value even when the choice
  // fails, and does not retry on unrelated changes.
  m_languageSetting = settings.At("language");
  const Json& chosen =
      settings.values().contains("language") ? settings.values()["language"] : Json(std::string());
  const std::string code = chosen.is_string() ? chosen.get<std::string>() : std::string();
  if (!chosen.is_string())
    Log::Error(LoadError{settings.FileOf("language"), "language",
                         "expected a language code such as \"en\", got " + chosen.dump()}
                   .ToString());
  if (!code.empty()) {
    if (language.Use(code))
      return;
    Log::Error(LoadError{settings.FileOf("language"), "language",
                         "no string table '" + code + "' in content/text (there are " +
                             LanguageCodes(language) + ")"}
                   .ToString());
  }
  std::vector<std::string> codes;
  for (const StringTable& t : language.tables())
    codes.push_back(t.code);
  // The qualifier is needed: inside the class the member of the same name hides the free function.
  language.Use(gb::ChooseLanguage(SystemLocales(), codes));
}

// Leaves m_languageSetting as it was, so the listener sees no difference until the player changes
// the language setting itself.
bool GameServices::UseLanguage(const std::string& code, std::string& error) {
  if (language.Use(code))
    return true;
  error =
      "no string table '" + code + "' in content/text (there are " + LanguageCodes(language) + ")";
  return false;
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
  // The flag is raised before the wait, so the worker need not finish all its clips. Without the
  // wait it could still use this object's members after they are gone. A silent run has no valid
  // future to wait on.
  m_stopClips = true;
  if (m_clips.valid())
    m_clips.wait();
  // The listener captures `this` and the world was given plain pointers, so both are withdrawn
  // while the members still exist.
  settings.RemoveListener(m_settingsListener);
  world.RemoveService<Settings>(&settings);
  world.RemoveService<Haptics>(haptics.get());
  world.RemoveService<PlatformInfo>(platform.get());
  world.RemoveService<LinkOpener>(links.get());
}

void GameServices::UseHaptics(std::unique_ptr<Haptics> device) {
  // The old device is withdrawn before the move below destroys it, so the world is not left
  // pointing at it. `device` must not be null.
  world.RemoveService<Haptics>(haptics.get());
  device->enabled = haptics->enabled;  // the options' switch holds for the new device
  haptics = std::move(device);
  world.SetService<Haptics>(haptics.get());
}

// With a build list of "Menu" and "Level1", asking for "Level1" loads both in turn, while "Menu"
// loads once. A name whose file does not exist skips the menu and goes straight to the failing
// load. The result is that of the requested scene alone, even if the menu failed.
bool GameServices::LoadFirstScene(const std::string& scene, std::vector<LoadError>& errors) {
  const std::vector<std::string>& list = content.project().buildList;
  const bool menuFirst =
      !list.empty() && scene != list.front() && PathExists(content.ScenePath(scene));
  if (menuFirst && world.LoadSceneNow(list.front(), errors))
    Log::Info("The main menu opened first to load the progress for '" + scene + "'");
  return world.LoadSceneNow(scene, errors);
}

}  // namespace gb
