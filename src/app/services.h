#pragma once
// One running game: the world and every engine service it needs, made and torn down in one
// order for the window and the headless runner alike.
#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/input/binding_capture.h"
#include "engine/input/bindings.h"
#include "engine/input/focus_navigator.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/links.h"
#include "platform/local_adverts.h"
#include "platform/local_purchases.h"
#include "platform/platform_info.h"
#include "platform/settings.h"

namespace gb {

class GameServices {
 public:
  /// `silent`: the null sound backend (headless runs, --mute). `target`: the window, an
  /// offscreen surface or the null renderer (the default). Art errors are logged.
  GameServices(Content& content, bool silent, std::unique_ptr<Renderer> target = nullptr);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  /// Loads the scene a run starts in. A run started straight in another scene opens the main
  /// menu (build index 0) first, as a player's start does, so the saved progress is loaded and
  /// the advert object made before that scene reads them. False when `scene` cannot load.
  bool LoadFirstScene(const std::string& scene, std::vector<LoadError>& errors);
  /// Puts the language `code` in force over the one chosen at start (--language). False with
  /// `error` naming the languages there are when content/text has no table for it.
  bool UseLanguage(const std::string& code, std::string& error);

  Content& content;
  /// Installed as the world's Settings service: the options screen changes it.
  Settings settings;
  InputBindings bindings;
  World world;
  // Services are declared after the world: they go first, and a dying world calls none of them.
  PhysicsSystem physics;
  VirtualInput input;
  UiSystem ui;
  /// Keys and pads work the boards and menus through it.
  FocusNavigator focus{world};
  Language language;
  AnimationSystem animation;
  std::unique_ptr<AudioSystem> audio;
  RenderSystem render;
  std::unique_ptr<LocalAdverts> adverts;
  std::unique_ptr<LocalPurchases> purchases;
  std::unique_ptr<PlatformInfo> platform;
  std::unique_ptr<LinkOpener> links;
  BindingCapture capture{world};
  /// The world's Haptics service: none until a runner puts its device's in (a window the
  /// pad's rumble, a page the browser's vibration); the options' switch holds for each.
  std::unique_ptr<Haptics> haptics = std::make_unique<NullHaptics>();
  void UseHaptics(std::unique_ptr<Haptics> device);

  /// The input bindings as the settings give them now (errors logged).
  InputBindings ReadBindings();

 private:
  // Makes the sound clips ahead, off the frame loop; stopped and joined when the game goes.
  std::atomic<bool> m_stopClips{false};
  std::future<void> m_clips;
  void MakeClipsAhead();
  /// The sound volumes, the screen shake and the vibration, from the settings: at start and
  /// on every change.
  void ApplySettings();
  int m_settingsListener = 0;
  /// The "language" setting the language was last chosen from: other changes keep the choice
  /// (and a --language given on the command line).
  Json m_languageSetting;

  /// The in-app shop, the platform's identity and the link opener, from their settings.
  void InstallShop();
  /// The "language" setting ("en", "es"), or the system's when it is "" (a first start).
  void ChooseLanguage();
};

}  // namespace gb
