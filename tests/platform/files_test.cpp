/*
 * Tests the file helpers on real folders: replacing a file in one step, sweeping up the
 * temporaries such writes can leave behind, and reading with a size limit. Put lays out the
 * starting files, the helper under test runs, and the result is read back from disk or counted
 * with EntriesIn, so a forgotten temporary shows up as an extra entry. The step-by-step failure
 * test installs a hook that refers to its own locals, so it must take the hook out again before
 * they go.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_folder.h"

namespace gb {
namespace {

const std::vector<std::uint8_t> kOld{1, 2, 3};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};

// The stream is a temporary, so the file is flushed and closed before the function returns. The
// parent folder has to exist already: otherwise the stream does not open, and nothing here reports
// it.
void Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
  // The braces make a default directory_iterator, which is the end iterator. Only direct children
  // are counted, whatever their kind, so a folder with files in it counts as one.
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  testing::TempFolder folder;
  const auto path = folder / "save";
  Put(path, kOld);
  ASSERT_TRUE(WriteFileAtomic(path, kNew));
  EXPECT_EQ(ReadFile(path, 100).bytes, kNew);
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(Files, AFailedAtomicWriteLeavesEverythingAsItWas) {
  testing::TempFolder folder;
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(folder / "missing/save", kNew, &error));
  EXPECT_NE(error.find("missing/save"), std::string::npos) << error;

  // A folder in the target's place cannot be replaced by a file.
  std::filesystem::create_directory(folder / "save");
  Put(folder / "save" / "inside", kOld);
  EXPECT_FALSE(WriteFileAtomic(folder / "save", kNew, &error));
  EXPECT_EQ(ReadFile(folder / "save" / "inside", 100).bytes, kOld);
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(Files, StaleTemporariesOfAnAtomicWriteAreRemovedAndNothingElse) {
  testing::TempFolder folder;
  const auto target = folder / "save";
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // A name goes only when it is a dot, the target's name, ".tmp-" and exactly six letters or
  // digits: Ab3xZ9 fits, Ab3xZ9x has seven, Ab3x has four, and Ab3.Z9 has a dot among them.
  const struct {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {".save.tmp-Ab3xZ9", true, true},   {".save.tmp-000000", true, true},
      {".save.tmp-Ab3xZ9x", true, false}, {".save.tmp-Ab3x", true, false},
      {".save.tmp-Ab3.Z9", true, false},  {".other.tmp-Ab3xZ9", true, false},
      {"save.tmp-Ab3xZ9", true, false},   {"save", true, false},
      {".save.tmp-Fresh1", false, false},  // may be a write still in progress
  };
  for (const auto& c : cases) {
    Put(folder / c.name, kOld);
    if (c.old)
      std::filesystem::last_write_time(folder / c.name, hourAgo);
  }
  // "Folder" is six letters and the age is an hour, so name and age both match and only being a
  // directory spares it.
  std::filesystem::create_directory(folder / ".save.tmp-Folder");
  std::filesystem::last_write_time(folder / ".save.tmp-Folder", hourAgo);

  EXPECT_EQ(RemoveStaleTemporaries(target, std::chrono::minutes(1)), 2);
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(folder / ".save.tmp-Folder"));
  EXPECT_EQ(RemoveStaleTemporaries(folder / "missing/save", std::chrono::minutes(1)), 0);
}

TEST(Files, AtStartTheTemporariesOfEveryAtomicWriteOlderThanTheRunAreRemoved) {
  testing::TempFolder folder;
  // One instant serves both as the limit and as the base for the ages, five seconds either side of
  // it, so the outcome does not hang on how fast the test runs.
  const auto start = std::filesystem::file_time_type::clock::now();
  const struct {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {".data2Save.zentovar.tmp-Ab3xZ9", true, true},
      {".settings.json.tmp-k2L9zQ", true, true},
      {".purchases.pending.json.tmp-000000", true, true},
      {".purchases.credited.json.tmp-aaaaaa", true, true},
      {".settings.json.tmp-Fresh1", false, false},  // this run's own write
      {".tmp-Ab3xZ9", true, false},
      {".settings.json.tmp-Ab3", true, false},
      {"settings.json", true, false},
  };
  for (const auto& c : cases) {
    Put(folder / c.name, kOld);
    std::filesystem::last_write_time(
        folder / c.name, c.old ? start - std::chrono::seconds(5) : start + std::chrono::seconds(5));
  }
  EXPECT_EQ(RemoveTemporariesOlderThan(folder.path(), start), 4);
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed) << c.name;
}

// The tests' seam: each step of a write can fail as on a full disk, or stop as if the program
// were killed there.
TEST(Files, AWriteFailedOrStoppedAtAnyStepLeavesTheOldFile) {
  testing::TempFolder folder;
  const auto path = folder / "save";
  for (int at = 0; at < 6; ++at) {
    for (const bool stop : {false, true}) {
      SCOPED_TRACE(std::to_string(at) + (stop ? " stopped" : " failed"));
      for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::remove(entry.path());
      Put(path, kOld);
      int step = 0;
      // True lets a step go ahead. With at = 2, a failure refuses step 2 alone and lets the
      // cleanup after it run; a stop refuses step 2 and whatever is asked later, cleanup included,
      // which is why the temporary stays.
      SetFileFaultHook([&](FileStep, const std::filesystem::path&) {
        const int now = step++;
        return stop ? now < at : now != at;
      });
      std::string error;
      const bool written = WriteFileAtomic(path, kNew, &error);
      SetFileFaultHook(nullptr);
      // Step 5 is the cleanup after a failure, which a good write never reaches.
      EXPECT_EQ(written, at == 5);
      EXPECT_EQ(ReadFile(path, 100).bytes, written ? kNew : kOld);
      if (!written) {
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
      }
      // A stop after the temporary was made leaves it, as a kill does; a failure removes it.
      EXPECT_EQ(EntriesIn(folder.path()), stop && at > 0 && !written ? 2u : 1u);
    }
  }
}

TEST(Files, ReadFileTellsMissingTooLargeAndUnreadable) {
  testing::TempFolder folder;
  Put(folder / "four", kNew);
  Put(folder / "empty", {});
  std::filesystem::create_directory(folder / "dir");
  // The limit is inclusive: four bytes pass at 4 and are refused at 3, and a refused read hands
  // back no bytes. An empty file is Ok even at limit 0, so the status, not the size, tells it from
  // a missing one.
  const struct {
    const char* name;
    std::size_t limit;
    ReadFileStatus status;
    std::size_t size;
  } cases[] = {
      {"four", 4, ReadFileStatus::Ok, 4},     {"four", 3, ReadFileStatus::TooLarge, 0},
      {"empty", 0, ReadFileStatus::Ok, 0},    {"none", 10, ReadFileStatus::NotFound, 0},
      {"dir", 10, ReadFileStatus::Failed, 0},
  };
  for (const auto& c : cases) {
    const FileBytes file = ReadFile(folder / c.name, c.limit);
    EXPECT_EQ(file.status, c.status) << c.name << " " << c.limit;
    EXPECT_EQ(file.bytes.size(), c.size) << c.name;
    EXPECT_EQ(file.error.empty(), c.status == ReadFileStatus::Ok) << file.error;
  }
}

}  // namespace
}  // namespace gb
