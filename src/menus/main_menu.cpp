#include "menus/main_menu.h"

GB_REFLECT(MainMenu) {
  gb::Reflect<MainMenu>("MainMenu");
}
