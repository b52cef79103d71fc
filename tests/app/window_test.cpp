// The game in a real window under a virtual display, when the machine has one to offer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/png_reader.h"

namespace fs = std::filesystem;

TEST(Window, OpensUnderAVirtualDisplayAndDraws) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run";
  const fs::path dir = fs::temp_directory_path() / ("gb_window_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "window.png";
  // X11 under the sanitizers reports small leaks inside its own libraries.
  const std::string command =
      "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
      "'-screen 0 1280x720x24' " GB_BIN_DIR "/gatebreaker --content " GB_TEST_DATA
      "/stage --data-dir " +
      (dir / "data").string() + " --mute --frames 40 --screenshot 0:" + shot.string() + " >" +
      (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt");
  std::string why;
  const auto image = gbtest::DecodePng(gbtest::ReadBytes(shot.string()), why);
  ASSERT_TRUE(image) << why;
  // The stage's red square sits 4 m left of the centre of a 10 m tall view.
  const double perMetre = image->height / 10.0;
  const gb::Rgba8 at =
      image->at(static_cast<int>(image->width / 2 - 4 * perMetre), image->height / 2);
  EXPECT_GT(at.r, 200);
  EXPECT_LT(at.g, 60);
  fs::remove_all(dir);
}
