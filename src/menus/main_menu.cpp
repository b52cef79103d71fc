#include "menus/main_menu.h"

#include "menus/game_ending_scene.h"

void MainMenu::Start() {
  // The last area of zone 2 returns here like every match; the ending follows from the menu.
  GameEndingScene::StartWhenEveryAreaCleared(world());
}

GB_REFLECT(MainMenu) {
  gb::Reflect<MainMenu>("MainMenu");
}
