// The main menu tells the player when progress cannot be saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "menus/menu_fixture.h"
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

}  // namespace
