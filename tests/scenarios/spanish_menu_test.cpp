// The main menu in Spanish, as the "language" setting asks for it: what is drawn is the
// Spanish table's, the labels' own texts and the texts made in code alike.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/services.h"
#include "engine/painter.h"
#include "platform/data_dir.h"
#include "platform/temp_folder.h"
#include "progress/game_values_guard.h"
#include "store/store_heroes.h"

namespace {

// Keeps the texts drawn.
class TextPainter : public gb::Painter {
 public:
  // Holds one entry per DrawText call, in drawing order. Nothing clears it, so a painter describes
  // one screen only if it is used for a single DrawInterface.
  std::vector<std::string> texts;
  gb::Vec2 size() const override { return {1280, 720}; }
  void FillRect(gb::Rect, gb::Color) override {}
  void FillRoundedRect(gb::Rect, float, gb::Color) override {}
  void OutlineRect(gb::Rect, float, gb::Color) override {}
  void DrawSprite(std::string_view, gb::Rect, gb::Color, bool) override {}
  void DrawText(std::string_view t, gb::Rect, float, gb::Color, gb::TextAlign) override {
    texts.emplace_back(t);
  }
  // Counts bytes, not letters, at half the text height each: "NIVEL DEL HÉROE" is 15 letters but
  // 16 bytes in UTF-8, so at 20 px it measures 160 wide.
  gb::Vec2 MeasureText(std::string_view t, float px) override { return {px * t.size() / 2, px}; }
  void SetClip(gb::Rect) override {}
  void ClearClip() override {}
  // Matches a whole drawn text, byte for byte: "Oro" is not found when only "Oro gratis" was
  // drawn.
  bool Drew(const std::string& t) const {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
};

TEST(Scenario, TheMainMenuInSpanishDrawsTheSpanishTextsOfItsLabelsAndOfTheStore) {
  gbtest::GameValuesGuard guard;
  const gb::testing::TempFolder data;
  gb::SetDataDirectory(data.path());
  // Written before the services are built, so the language is already on disk whenever they read
  // the settings.
  data.Write("settings.json", R"({"version": 1, "language": "es"})");
  gb::Content content(std::string(GB_TEST_DATA) + "/../../content");
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  {
    // Lives in a block of its own so that the game is destroyed before the data directory is reset
    // below.
    gb::GameServices game(content, /*silent=*/true);
    ASSERT_TRUE(game.LoadFirstScene("MainMenu", errors));
    game.world.Find("Menu/Tabs/StoreTab")->GetComponent<gb::UiButton>()->Click();
    // One second of game time passes between the click and the drawing, so the store tab has time
    // to open.
    for (int i = 0; i < 60; ++i)
      game.world.Frame(1.0f / 60);
    TextPainter painter;
    gb::DrawInterface(game.world, painter);
    for (const char* spanish : {"MISIONES", "TIENDA", "NIVEL DEL HÉROE", "Oro gratis", "Comprar",
                                "+10 de oro", "Síguenos", "Apóyanos"})
      EXPECT_TRUE(painter.Drew(spanish)) << spanish;
    // Finding the Spanish texts alone would not show that no English one is drawn beside them.
    for (const char* english : {"MISSIONS", "STORE", "Free gold", "+10 gold"})
      EXPECT_FALSE(painter.Drew(english)) << english;
  }
  gb::SetDataDirectory({});
}

}  // namespace
