// Life in the picture: a standing fighter's sprite breathes and a landing squashes it, the
// body never; decorations and their work exist only where frames are drawn; particles thrown
// over the interface are drawn where they were thrown.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/content.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/render/decoration.h"
#include "engine/render/squash_stretch.h"
#include "engine/world.h"

namespace {

// Draws nothing but says it does, keeping where each sprite went.
class KeptSprites : public gb::NullRenderer {
 public:
  // The list belongs to the fixture and has to outlive this renderer.
  explicit KeptSprites(std::vector<gb::SpriteDraw>* kept) : m_kept(kept) {}
  bool drawing() const override { return true; }
  bool hasPixels() const override { return true; }
  void DrawSprite(const gb::SpriteDraw& d) override { m_kept->push_back(d); }

 private:
  std::vector<gb::SpriteDraw>* m_kept;
};

struct Picture : ::testing::Test {
  std::vector<gb::SpriteDraw> drawn;
  std::unique_ptr<gb::World> world;
  std::unique_ptr<gb::RenderSystem> render;
  ~Picture() override { render.reset(); }

  // Starts over with a new world, so a GameObject reference from before the call is dead after it.
  // `pixels` picks between the sprite-keeping renderer and a plain NullRenderer.
  void Make(bool pixels, gb::Content* content = nullptr) {
    render.reset();  // before the world it serves
    world = std::make_unique<gb::World>(content);
    render = std::make_unique<gb::RenderSystem>(
        *world, pixels ? std::unique_ptr<gb::Renderer>(std::make_unique<KeptSprites>(&drawn))
                       : std::make_unique<gb::NullRenderer>());
  }
  gb::GameObject& Fighter() {
    gb::GameObject& o = world->CreateObject("Fighter");
    o.AddComponent<gb::SpriteRenderer>();
    // Without gravity the body stands still until the test sets its velocity.
    o.AddComponent<gb::Rigidbody2D>()->gravityScale = 0;
    auto* life = o.AddComponent<gb::SquashStretch>();
    life->breath = 0.05f;
    life->breathSeconds = 1;
    life->squash = 0.2f;
    life->squashSeconds = 0.2f;
    return o;
  }
  // The lowest and highest drawn height over `frames` frames.
  std::pair<float, float> Heights(gb::GameObject& o, int frames) {
    // Start values far outside the heights expected, so the first frame replaces both; `frames`
    // must be at least 1.
    float low = 10, high = 0;
    for (int i = 0; i < frames; ++i) {
      world->Frame(1.0f / 60);
      const float y = o.GetComponent<gb::SpriteRenderer>()->drawScale.y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    return {low, high};
  }
};

TEST_F(Picture, AStandingFighterBreathesAndALandingSquashesTheSpriteAloneAndOnlyWhereDrawn) {
  Make(true);
  gb::GameObject& fighter = Fighter();
  // 90 frames are 1.5 s, longer than the one second set for a breath, so both its ends are seen.
  const auto [low, high] = Heights(fighter, 90);
  EXPECT_GT(high, 1.03f) << "a breath in";
  EXPECT_GE(low, 0.95f);
  EXPECT_LE(high, 1.05f);
  EXPECT_EQ(fighter.transform().localScale(), (gb::Vec3{1, 1, 1})) << "the body keeps its size";

  auto* body = fighter.GetComponent<gb::Rigidbody2D>();
  // Moving down at 9 for 0.1 s and then stopping dead is what counts as a landing; the test needs
  // no ground.
  body->SetVelocity({0, -9});
  Heights(fighter, 6);
  body->SetVelocity({0, 0});
  const auto [landed, after] = Heights(fighter, 12);
  // Breathing alone goes no lower than 0.95, so a height under 0.9 must come from the squash.
  EXPECT_LT(landed, 0.9f) << "squashed on landing";
  EXPECT_LT(Heights(fighter, 30).first, 1.0f + 1e-3f);
  // By here 42 frames, 0.7 s, have passed since the stop, well past the 0.2 s squash, so the low
  // is the breath's own 0.95 with a little slack.
  EXPECT_GT(Heights(fighter, 30).first, 0.94f) << "back to a breath once the squash is over";

  Make(false);
  gb::GameObject& unseen = Fighter();
  const auto [low2, high2] = Heights(unseen, 90);
  // Exactly 1, not nearly: without pixels the effect leaves the scale untouched.
  EXPECT_EQ(low2, 1);
  EXPECT_EQ(high2, 1);
}

TEST_F(Picture, ADecorationSwitchesItselfOffWhereNoFrameIsDrawn) {
  for (bool pixels : {false, true}) {
    Make(pixels);
    gb::GameObject& sign = world->CreateObject("Sign");
    sign.AddComponent<gb::Decoration>();
    // One frame is enough for the decoration to settle whether it stays active.
    world->Frame(1.0f / 60);
    EXPECT_EQ(sign.activeSelf(), pixels);
  }
}

TEST_F(Picture, ParticlesOverTheInterfaceAreDrawnWhereTheyWereThrownAndNotWithoutPixels) {
  gb::Content content{std::string(GB_TEST_DATA) + "/../../content"};
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(content.LoadProject(errors));
  for (bool pixels : {false, true}) {
    Make(pixels, &content);
    // The list is shared by both rounds, so it is emptied before each count.
    drawn.clear();
    world->Frame(1.0f / 60);
    render->EmitOnScreen("muzzle", {300, 200});  // one flash that does not move
    render->DrawScreenParticles();
    if (!pixels) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].pivot.x, 300, 0.5f);
    EXPECT_NEAR(drawn[0].pivot.y, 200, 0.5f);
  }
}

}  // namespace
