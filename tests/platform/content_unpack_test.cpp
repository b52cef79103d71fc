/*
 * Runs gb::UnpackContent against two temporary folders, one playing the packed assets and one the
 * data folder that receives the copy. SetUp fills the assets before each test and Unpack writes
 * the manifest beside them, so a test describes a build by its manifest text: a build line, then
 * one path per line. Results are read back from the target, and its sibling content.new must be
 * gone after success and failure alike.
 */
#include "platform/content_unpack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Get(const fs::path& file) {
  // A missing file reads as an empty string, so a comparison with non-empty text also proves that
  // the file exists.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An APK's assets stood in for by a folder: SDL's file streams read both alike.
class ContentUnpack : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("project.json", "{\"version\": 1}");
    assets.Write("scenes/A.json", "scene A");
    assets.Write("templates/hero/hero.json", "hero");
  }
  bool Unpack(const std::string& manifest) {
    assets.Write("content.manifest", manifest);
    error.clear();
    return gb::UnpackContent(assets.path().string(), target, error);
  }

  gb::testing::TempFolder assets, data;
  // Built from data, so it must stay declared after it.
  const fs::path target = data / "content";
  std::string error;
};

const std::string kFirst = "build 1\nproject.json\nscenes/A.json\ntemplates/hero/hero.json\n";

TEST_F(ContentUnpack, CopiesEveryListedFileWithTheManifestLast) {
  ASSERT_TRUE(Unpack(kFirst)) << error;
  EXPECT_EQ(Get(target / "scenes/A.json"), "scene A");
  EXPECT_EQ(Get(target / "templates/hero/hero.json"), "hero");
  EXPECT_EQ(Get(target / "content.manifest"), kFirst);
  EXPECT_FALSE(fs::exists(data / "content.new"));
}

TEST_F(ContentUnpack, TheSameBuildIsNotCopiedAgainAndANewOneReplacesTheWholeCopy) {
  ASSERT_TRUE(Unpack(kFirst)) << error;
  // Altering the copy makes a second unpacking visible: this text survives only if the same
  // manifest leaves the files alone.
  data.Write("content/scenes/A.json", "left as it is");
  ASSERT_TRUE(Unpack(kFirst)) << error;
  EXPECT_EQ(Get(target / "scenes/A.json"), "left as it is");

  ASSERT_TRUE(Unpack("build 2\nproject.json\nscenes/A.json\n")) << error;
  EXPECT_EQ(Get(target / "scenes/A.json"), "scene A");
  EXPECT_FALSE(fs::exists(target / "templates/hero/hero.json")) << "no longer in the content";
}

TEST_F(ContentUnpack, ABadManifestLeavesTheOldCopyAndSaysWhatIsWrong) {
  ASSERT_TRUE(Unpack(kFirst)) << error;
  struct Case {
    std::string manifest, message;
  };
  for (const Case& c : {
           Case{"b\n../outside.json\n", "line 2: '../outside.json' is not a path inside"},
           Case{"b\nscenes/A.json\n/etc/passwd\n", "line 3: '/etc/passwd' is not a path"},
           Case{"b\nscenes//A.json\n", "'scenes//A.json' is not a path inside the content"},
           Case{"b\nscenes/Missing.json\n", "scenes/Missing.json: cannot be read"},
       }) {
    EXPECT_FALSE(Unpack(c.manifest)) << c.manifest;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Get(target / "content.manifest"), kFirst) << c.manifest;
    EXPECT_FALSE(fs::exists(data / "content.new")) << c.manifest;
  }
  // The helper would write the manifest again, so the function is called directly from here on.
  fs::remove(assets / "content.manifest");
  EXPECT_FALSE(gb::UnpackContent(assets.path().string(), target, error));
  EXPECT_NE(error.find("content.manifest: cannot be read"), std::string::npos) << error;
}

}  // namespace
