// The main menu tells the player when progress cannot be saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "menus/menu_fixture.h"
#include "platform/files.h"
#include "progress/data2_save.h"

namespace {

using SaveNoticeTest = gbtest::MenuTest;

TEST_F(SaveNoticeTest, ASaveFileThatCanBeNeitherReadNorMovedShowsANoticeWithTheReason) {
  // A folder in the save file's place can be neither read nor moved aside.
  std::filesystem::create_directory(data / "data2Save.zentovar");
  OpenMenu();
  ASSERT_TRUE(Data2Save::savingBlocked);
  EXPECT_TRUE(Object("Menu/SaveNotice").activeInHierarchy());
  const std::string text = Text("Menu/SaveNotice/Text");
  EXPECT_EQ(text.rfind("Progress cannot be saved: ", 0), 0u) << text;
  EXPECT_NE(text.find("data2Save.zentovar"), std::string::npos) << text;
}

TEST_F(SaveNoticeTest, ASaveThatWorksShowsNoNotice) {
  OpenMenu();
  EXPECT_FALSE(Data2Save::savingBlocked);
  EXPECT_FALSE(Object("Menu/SaveNotice").activeInHierarchy());
}

TEST_F(SaveNoticeTest, AFailingSaveShowsTheNoticeInTheMenuAndInAMatchUntilASaveWorks) {
  OpenMenu();
  // A full disk from now on: every write fails.
  gb::SetFileFaultHook([](gb::FileStep, const std::filesystem::path&) { return false; });
  EXPECT_FALSE(world->FindObjectOfType<Data2Save>()->SaveProgress());
  gb::SetFileFaultHook(nullptr);
  world->Frame(1 / 60.f);
  EXPECT_TRUE(Object("Menu/SaveNotice").activeInHierarchy());
  const std::string text = Text("Menu/SaveNotice/Text");
  EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;

  // The match's canvas carries the same notice, small, over the top.
  std::vector<gb::LoadError> errors;
  const gb::Template* canvas = world->content()->FindTemplate("area/match_canvas", errors);
  ASSERT_NE(canvas, nullptr);
  gb::GameObject* hud = world->Instantiate(canvas, {});
  world->Frame(1 / 60.f);
  EXPECT_TRUE(hud->Find("SaveNotice")->activeInHierarchy());
  EXPECT_EQ(hud->Find("SaveNotice/Text")->GetComponent<gb::UiText>()->text,
            "Progress cannot be saved (the menu says why)");

  EXPECT_TRUE(world->FindObjectOfType<Data2Save>()->SaveProgress());
  world->Frame(1 / 60.f);
  EXPECT_FALSE(Object("Menu/SaveNotice").activeInHierarchy());
  EXPECT_FALSE(hud->Find("SaveNotice")->activeInHierarchy());
}

}  // namespace
