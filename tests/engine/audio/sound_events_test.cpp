// Sounds that answer the player's moves: an animation's PlaySound event and a button's click.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/audio/click_sound.h"
#include "engine/audio/sound_events.h"
#include "engine/ui/button.h"
#include "engine/world.h"

namespace {

std::unique_ptr<gb::AudioClip> Clip(const std::string& name) {
  auto clip = std::make_unique<gb::AudioClip>();
  clip->name = name;
  clip->samples.assign(4410, 8000);
  return clip;
}

// The members are built in the order they are declared, so the world must stay above the audio
// system that is installed into it. Installed as silent, the system still has a mixer, and its
// voice count tells the tests whether a sound was started.
struct Sounds : ::testing::Test {
  gb::World world;
  std::unique_ptr<gb::AudioSystem> audio = gb::InstallAudio(world, /*silent=*/true);
  std::unique_ptr<gb::AudioClip> jump = Clip("fx/jump"), click = Clip("click");
  size_t Voices() const { return audio->mixer().voiceCount(); }
};

TEST_F(Sounds, AnAnimationEventPlaysTheNamedClipAndIgnoresAnUnknownName) {
  auto* events = world.CreateObject("Hero").AddComponent<gb::SoundEvents>();
  events->clips = {click.get(), jump.get()};
  // No frame runs between these calls, so no voice can end and each accepted name adds exactly one
  // to the count.
  events->PlaySound("jump");  // the last part of "fx/jump" will do
  EXPECT_EQ(Voices(), 1u);
  events->PlaySound("fx/jump");
  EXPECT_EQ(Voices(), 2u);
  events->PlaySound("land");
  EXPECT_EQ(Voices(), 2u) << "logged and ignored";
}

TEST_F(Sounds, EveryButtonBelowAClickSoundClicksAudibly) {
  auto& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<gb::ClickSound>()->clip = click.get();
  // Board stands between the canvas and Resume, which puts one button directly below the
  // ClickSound and the other two levels down. Both are made after the ClickSound was added.
  auto& board = world.CreateObject("Board", &canvas);
  auto* deep = world.CreateObject("Resume", &board).AddComponent<gb::UiButton>();
  auto* near = world.CreateObject("Pause", &canvas).AddComponent<gb::UiButton>();
  world.Frame(0.02f);
  near->Click();
  EXPECT_EQ(Voices(), 1u);
  deep->Click();
  EXPECT_EQ(Voices(), 2u);
  near->interactable = false;
  near->Click();
  EXPECT_EQ(Voices(), 2u) << "a button that ignores the tap stays quiet";
}

}  // namespace
