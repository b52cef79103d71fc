/*
 * Builds a small game around the store for each test. The constructor points the process at a
 * temporary data folder and clears the static state; a test then calls Start for the world and its
 * services, OpenMenu for the objects, and Run to let time pass. Start can be called again to act
 * out a restart, because the folder and the content belong to the fixture and not to the game.
 * References from the helpers hold only until the next Start.
 */
#pragma once
// A main menu with the shipped store window, the local shop, a scripted advertising service, a
// link opener that only notes what it was asked, and a fresh data folder. Every game-wide value
// the store touches is put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "menus/menu_board.h"
#include "platform/data_dir.h"
#include "platform/links.h"
#include "platform/local_purchases.h"
#include "platform/platform_info.h"
#include "platform/temp_folder.h"
#include "progress/data2_save.h"
#include "progress/player.h"
#include "store/ad_control.h"
#include "store/moon_stone_purchase.h"
#include "store/scripted_adverts.h"
#include "store/store_heroes.h"

namespace gbtest {

class NotedLinks : public gb::LinkOpener {
 public:
  using gb::LinkOpener::LinkOpener;
  // The address is noted even when fail is set, so a test can see the attempt as well as the
  // error.
  bool Open(const std::string& url, std::string& error) override {
    opened.push_back(url);
    if (fail)
      error = "no handler";
    return !fail;
  }
  std::vector<std::string> opened;
  bool fail = false;
};

inline gb::PurchaseSettings ShopSettings() {
  gb::PurchaseSettings s;
  s.initDelay = 1;
  s.products = {{"moonstone100", "$0.99", "100 moonstones"},
                {"moonstone500", "$3.99", "500 moonstones"}};
  return s;
}

class StoreTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  StoreTest() : content(gb::Content::DefaultDir()) {
    gb::SetDataDirectory(folder.path());
    Player::ResetRun();
    MoonStonePurchase::ResetConnection();
    std::vector<gb::LoadError> errors;
    content.LoadProject(errors);
  }
  // The game goes first, while the folder and the static state it uses are still in place. The
  // data directory is unset before the folder member is destroyed.
  ~StoreTest() override {
    game.reset();
    MoonStonePurchase::ResetConnection();
    Player::ResetRun();
    gb::SetDataDirectory({});
  }

  struct Game {
    // Members are initialised in the order of their declaration, so the world is ready when the
    // shop is built on it.
    Game(gb::Content& content, gb::PurchaseSettings settings, gb::PlatformInfo platform)
        : world(&content), shop(world, std::move(settings)), platform(std::move(platform)) {
      ads.Install(world);
      // The parameter of the same name hides the member and has been moved from, hence this->.
      world.SetService<gb::PlatformInfo>(&this->platform);
      world.SetService<gb::LinkOpener>(&links);
    }
    gb::World world;
    gbtest::ScriptedAdverts ads;
    gb::LocalPurchases shop;
    gb::PlatformInfo platform;
    NotedLinks links{gb::LinkSettings{"twitter://user?user_id=42", "https://example.org/game"}};
  };

  /// A new run of the game (the old one, if any, is gone as if killed).
  gb::World& Start(gb::PurchaseSettings settings = ShopSettings(),
                   gb::PlatformInfo platform = gb::PlatformInfo(gb::PlatformKind::Other, "Linux")) {
    // Without this reset, make_unique would build the new game while the old one was still alive,
    // and both would use the same folder and static state.
    game.reset();
    game = std::make_unique<Game>(content, std::move(settings), std::move(platform));
    return game->world;
  }
  /// The menu: the progress object, the medallion board (without its art and animation), then
  /// the store window.
  StoreHeroes& OpenMenu() {
    gb::World& w = game->world;
    w.CreateObject("MedallionBoard").AddComponent<MenuBoard>();
    gb::GameObject& progress = w.CreateObject("Progress");
    progress.AddComponent<Data2Save>();
    progress.AddComponent<Player>();
    std::vector<gb::LoadError> errors;
    const gb::Template* window = content.FindTemplate("store/store_window", errors);
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    gb::GameObject* store = w.Instantiate(window, {});
    EXPECT_NE(store, nullptr);
    return *store->GetComponent<StoreHeroes>();
  }
  void Run(float seconds) {
    // The small margin absorbs the rounding of repeated float additions: Run(1) gives 60 frames
    // and Run(kFrame) exactly one, where a sum just short of the target would otherwise add
    // another.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame)
      game->world.Frame(kFrame);
  }
  gb::UiButton& Button(const std::string& path) {
    gb::GameObject* obj = game->world.Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj->GetComponent<gb::UiButton>();
  }
  gb::UiText& Label(const std::string& path) {
    gb::GameObject* obj = game->world.Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj->GetComponent<gb::UiText>();
  }
  // Looked up at each call, as Start replaces the world and everything in it.
  MenuBoard& Board() { return *game->world.FindObjectOfType<MenuBoard>(); }
  MoonStonePurchase& Purchases() { return *game->world.FindObjectOfType<MoonStonePurchase>(); }
  gb::LocalPurchases& shop() { return game->shop; }
  gbtest::ScriptedAdverts& ads() { return game->ads; }

  // The order matters at the end: members are destroyed in reverse, so the content outlives the
  // game's world, which points to it.
  gb::testing::TempFolder folder;
  gb::Content content;
  std::unique_ptr<Game> game;
};

}  // namespace gbtest
