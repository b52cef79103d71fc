#pragma once
// Marks the main menu scene's root. When the menu opens with every area of both zones cleared
// for the first time, it starts the ending (GameEndingScene::StartWhenEveryAreaCleared).
#include "engine/object.h"

class MainMenu : public gb::Component {
 public:
  void Start() override;
};
