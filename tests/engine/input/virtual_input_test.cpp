/*
 * Checks how VirtualInput merges several input sources into one set of controls and how it tells
 * presses to two kinds of tick. Frames and physics ticks run at different rates, so a probe
 * component counts the edges seen from Update and from FixedUpdate separately while presses are
 * fed in between frames. The other tests call the service directly, naming each source by the
 * address of a local variable.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/world.h"

namespace {

using gb::VirtualInput;

// Counts rather than flags, so that an edge seen twice fails just as one that was missed.
struct Seen {
  int frameDowns = 0, frameUps = 0, tickDowns = 0, tickUps = 0;
};

// Counts what a component sees of "Jump" from each kind of tick.
class JumpProbe : public gb::Component {
 public:
  Seen seen;
  void Update() override {
    seen.frameDowns += input().ButtonDown("Jump");
    seen.frameUps += input().ButtonUp("Jump");
  }
  void FixedUpdate() override {
    seen.tickDowns += input().ButtonDownInTick("Jump");
    seen.tickUps += input().ButtonUpInTick("Jump");
  }

 private:
  // The service is looked up through the world and dereferenced unchecked, so a VirtualInput must
  // have been made for that world before the first frame.
  VirtualInput& input() { return *world().service<VirtualInput>(); }
};

struct Timing {
  const char* name;
  std::vector<float> frames;  // repeated until the run is long enough
};

// Runs 60 frames of the pattern; the button goes down before frame `press` and up before
// frame `release` (the same frame: a tap between two frames).
Seen RunFrames(const Timing& timing, int press, int release) {
  gb::World world;
  VirtualInput input{world};
  auto* probe = world.CreateObject("Hero").AddComponent<JumpProbe>();
  // Only the address identifies the source; its value plays no part.
  const int source = 0;
  for (int f = 0; f < 60; ++f) {
    // Press comes before release, so with equal frame numbers the button is already up again when
    // the frame runs, and the tap must still be reported.
    if (f == press)
      input.SetButton(&source, "Jump", true);
    if (f == release)
      input.SetButton(&source, "Jump", false);
    world.Frame(timing.frames[f % timing.frames.size()]);
  }
  return probe->seen;
}

TEST(VirtualInput, APressIsSeenOnceByFramesAndOnceByPhysicsTicksWhateverTheTiming) {
  // At 144 Hz a frame is shorter than the 0.02 s step, so some frames have no physics tick and the
  // edge has to wait for one. A frame of 0.05 s holds several ticks, and only one of them may see
  // it.
  const Timing timings[] = {
      {"144 Hz frames", {1 / 144.0f}},
      {"30 Hz frames", {1 / 30.0f}},
      {"uneven frames", {1 / 144.0f, 1 / 30.0f, 1 / 144.0f, 1 / 144.0f, 0.05f}},
      {"frames of one step", {0.02f}},
  };
  for (const Timing& t : timings) {
    for (int press = 0; press < 8; ++press) {
      // The latest release comes before frame 12 (7 + 5), which leaves plenty of the 60 frames for
      // a tick to see it.
      for (int held : {0, 1, 5}) {
        const Seen p = RunFrames(t, press, press + held);
        const std::string what = std::string(t.name) + ", press before frame " +
                                 std::to_string(press) + ", held " + std::to_string(held);
        EXPECT_EQ(p.frameDowns, 1) << what;
        EXPECT_EQ(p.tickDowns, 1) << what;
        EXPECT_EQ(p.frameUps, 1) << what;
        EXPECT_EQ(p.tickUps, 1) << what;
      }
    }
  }
}

TEST(VirtualInput, AButtonHeldBySeveralSourcesIsOnePress) {
  gb::World world;
  VirtualInput input{world};
  // Both are 0, yet they are two sources because their addresses differ.
  const int keyboard = 0, screen = 0;
  std::vector<std::string> changes;
  input.AddListener([&](const gb::InputChange& c) {
    changes.push_back((c.kind == gb::InputChange::Press ? "press " : "release ") + c.button);
  });
  input.SetButton(&keyboard, "Shot", true);
  input.SetButton(&screen, "Shot", true);
  input.SetButton(&keyboard, "Shot", false);
  EXPECT_TRUE(input.ButtonHeld("Shot")) << "the screen still holds it";
  // Forgetting a source lets go of what it held. It was the last holder, so this is the release
  // that listeners hear: four calls, two changes.
  input.Forget(&screen);
  EXPECT_FALSE(input.ButtonHeld("Shot"));
  EXPECT_EQ(changes, (std::vector<std::string>{"press Shot", "release Shot"}));
  EXPECT_FALSE(input.ButtonDown("Deploy")) << "an unknown button is simply up";

  // A name that is no control of the game is neither held nor told nor kept.
  input.SetButton(&keyboard, "Fire", true);
  EXPECT_FALSE(input.ButtonHeld("Fire"));
  EXPECT_EQ(changes.size(), 2u);
}

TEST(VirtualInput, TheLongestStickWinsAndIsCutToLengthOne) {
  VirtualInput input;
  const int keyboard = 0, gamepad = 0;
  input.SetStick(&keyboard, {-1, 0});
  // Its length is about 0.36 against 1 for the keyboard, so it is ignored whole, not added, until
  // the keyboard returns to zero.
  input.SetStick(&gamepad, {0.3f, 0.2f});
  EXPECT_EQ(input.joystick(), (gb::Vec2{-1, 0}));
  input.SetStick(&keyboard, {0, 0});
  EXPECT_EQ(input.joystick(), (gb::Vec2{0.3f, 0.2f}));
  // Length 5 is scaled to 1 with the direction kept: 3/5 and 4/5.
  input.SetStick(&gamepad, {3, 4});
  EXPECT_NEAR(input.joystick().x, 0.6f, 1e-6f);
  EXPECT_NEAR(input.joystick().y, 0.8f, 1e-6f);
}

}  // namespace
