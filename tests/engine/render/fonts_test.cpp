/*
 * Decodes every translated text of the shipped string tables into code points and asks the game
 * font, regular and then bold, for a glyph for each one. A failure names the language, the code
 * point and the text.
 */
#include "engine/render/fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/text.h"

namespace {

// The code points of a UTF-8 text (the tables are checked as valid UTF-8 when parsed).
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1: C3 & 1F gives 3,
    // then 3 << 6 | 29 gives E9, é.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

TEST(Fonts, TheGameFontDrawsEveryLetterOfEveryShippedLanguage) {
  const gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  const std::vector<gb::StringTable> tables = gb::ReadStringTables(content, errors);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  // With no tables the loops below would pass without checking a letter.
  ASSERT_GE(tables.size(), 2u);
  gb::FontCache fonts;
  for (const bool bold : {false, true}) {
    TTF_Font* font = fonts.Get(24, bold);
    ASSERT_NE(font, nullptr);
    for (const gb::StringTable& table : tables)
      for (const auto& [english, shown] : table.texts)
        for (const char32_t cp : CodePoints(shown))
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
              << table.code << ": U+" << std::hex << static_cast<unsigned>(cp) << " in '" << shown
              << "'";
  }
}

}  // namespace
