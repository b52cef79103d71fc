// gatebreaker-sound mix plays a match headless with a mixer that really mixes and prints the
// figures a change of the sound's content is checked by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "menus/menu_fixture.h"
#include "platform/temp_folder.h"

namespace {

TEST(SoundMix, AnAutoplayMatchIsMixedAndItsFiguresPrinted) {
  gb::testing::TempFolder dir;
  const std::filesystem::path out = dir / "out.txt", wav = dir / "mix.wav";
  const std::string command = std::string(GB_BIN_DIR) + "/gatebreaker-sound --content '" +
                              gbtest::kShippedContent + "' mix --wav '" + wav.string() +
                              "' -- --scene Z01A01 --autoplay --seed 3 --seconds 30 --data-dir '" +
                              (dir / "data").string() + "' >'" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << out;
  std::ostringstream text;
  text << std::ifstream(out).rdbuf();
  for (const char* line : {"seconds mixed          30", "music RMS", "effects RMS",
                           "busiest second", "limiter working"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << " in\n" << text.str();
  // Thirty seconds of 16-bit stereo after a 44-byte header.
  EXPECT_EQ(std::filesystem::file_size(wav), 44u + 30u * 44100 * 4);
}

}  // namespace
