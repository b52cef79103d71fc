// Every button a player can press outside the fight answers with a sound: the common click of
// its interface, or a sound of its own.
#include <gtest/gtest.h>

#include "engine/audio/click_sound.h"
#include "menu_fixture.h"

namespace {

using gbtest::MenuTest;

bool UnderClickSound(const gb::GameObject& object) {
  for (const gb::Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* click = t->gameObject().GetComponent<gb::ClickSound>(); click && click->clip)
      return true;
  return false;
}

/// Paths of the buttons at and below `object`, hidden ones too, that play no sound; returns how
/// many buttons there are.
int SilentButtons(const gb::GameObject& object, std::vector<std::string>& out) {
  int buttons = 0;
  for (const gb::UiButton* button : object.GetComponents<gb::UiButton>()) {
    ++buttons;
    if (!button->ownSound && !UnderClickSound(object))
      out.push_back(object.path());
  }
  for (const gb::Transform* child : object.transform().children())
    buttons += SilentButtons(child->gameObject(), out);
  return buttons;
}

class MenuClickSound : public MenuTest {};

TEST_F(MenuClickSound, EveryButtonOfTheMenuTheStoreAndThePurchaseScreenIsHeard) {
  OpenMenu();
  std::vector<gb::LoadError> errors;
  world->Instantiate(content.FindTemplate("store/purchase_confirm", errors), {0, 0, 0});
  ASSERT_TRUE(errors.empty());
  std::vector<std::string> silent;
  int buttons = 0;
  for (const gb::GameObject* root : world->roots())
    buttons += SilentButtons(*root, silent);
  EXPECT_GT(buttons, 30) << "the menu, its windows, the store and the purchase screen";
  EXPECT_TRUE(silent.empty()) << silent.front() << " and " << silent.size() - 1 << " more";
}

TEST_F(MenuClickSound, ATabTapPlaysItsOwnSoundAloneAndAPlainButtonTheClick) {
  OpenMenu();
  std::vector<gb::LoadError> errors;
  world->Instantiate(content.FindTemplate("store/purchase_confirm", errors), {0, 0, 0});
  Run(0.1f);
  for (const char* path : {"Menu/Tabs/UpgradeTab", "LocalPurchase/Panel/Cancel"}) {
    const size_t before = audio->mixer().voiceCount();
    Click(path);
    EXPECT_EQ(audio->mixer().voiceCount() - before, 1u) << path;
    Run(0.1f);
  }
}

}  // namespace
