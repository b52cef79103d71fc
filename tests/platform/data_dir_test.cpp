/*
 * Checks how the data directory is chosen from the environment or from an explicit setting, and
 * that asking for it creates it. The environment and the chosen directory both belong to the whole
 * process, so each test has to restore what it changes: ScopedEnv does so for variables, and an
 * empty SetDataDirectory call for the setting.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/temp_folder.h"

namespace gb {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) {
      // Copied into a string because the setenv below may invalidate the pointer that getenv
      // returned.
      m_old = old;
    }
    // Null unsets the variable, while an empty string leaves it set but empty.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(DataDir, DefaultFollowsXdgDataHomeElseTheHomeFolder) {
  const struct {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/xdg/data", "/xdg/data/gatebreaker"},
      {nullptr, "/home/p/.local/share/gatebreaker"},
      {"", "/home/p/.local/share/gatebreaker"},
      {"relative/data", "/home/p/.local/share/gatebreaker"},  // invalid by the XDG rules
  };
  ScopedEnv home("HOME", "/home/p");
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultDataDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDir, TheDirectoryInForceIsCreatedWhenMissing) {
  testing::TempFolder folder;
  ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
  EXPECT_EQ(DataDirectory(), folder / "xdg" / "gatebreaker");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg" / "gatebreaker"));

  SetDataDirectory(folder / "chosen" / "deep");
  EXPECT_EQ(DataDirectory(), folder / "chosen" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "chosen" / "deep"));
  // An empty path brings the default back; without this the choice would outlast the test.
  SetDataDirectory({});
  EXPECT_EQ(DataDirectory(), folder / "xdg" / "gatebreaker");
}

}  // namespace
}  // namespace gb
