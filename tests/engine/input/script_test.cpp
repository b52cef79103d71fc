/*
 * Plays timed input scripts into a world and checks in which frame each press, click, tap and
 * stick move arrives. A script source is pumped before each frame, so its events are in place when
 * the frame's Update reads the edges, and a probe component writes down what it sees there. The
 * same run is then recorded and played into a second world. The remaining tests feed the parser
 * and loader bad lines, an oversized file and a click on a button that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/text_file.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs a callback in every frame tick, where frame edges are read.
class OnUpdate : public gb::Component {
 public:
  // Must be set before the first frame runs, since calling an empty std::function throws.
  std::function<void()> call;
  void Update() override { call(); }
};

// A world with the input services, a pause button and a note of every frame's controls.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    gb::GameObject& pause =
        gbtest::MakeElement(canvas, "Pause", {0.5f, 0.5f}, {0, 0}, {100, 100});  // the centre
    button = pause.AddComponent<gb::UiButton>();
    // Clicks come between frames: they belong to the frame about to run.
    button->AddClickHandler(
        [this] { seen.push_back(std::to_string(world.time().frameCount + 1) + " click"); });
    // The probe reads the controls from inside the frame, because ButtonDown and ButtonUp tell of
    // edges that last for one frame.
    world.CreateObject("Probe").AddComponent<OnUpdate>()->call = [this] { NoteFrame(); };
  }
  void Note(const std::string& what) {
    seen.push_back(std::to_string(world.time().frameCount) + " " + what);
  }
  // Notes come in a fixed order within a frame: buttons, then tap, then stick. The tests compare
  // whole lists, so changing this order changes what they expect.
  void NoteFrame() {
    for (const char* b : {"Jump", "Shot"}) {
      if (input.ButtonDown(b))
        Note(std::string("down ") + b);
      if (input.ButtonUp(b))
        Note(std::string("up ") + b);
    }
    if (ui.PrimaryPressed())
      Note("tap");
    // Only a change of the stick is noted, so one held for six frames gives a single entry.
    if (input.joystick() != lastStick) {
      lastStick = input.joystick();
      Note("stick " + std::to_string(lastStick.x));
    }
  }
  // Runs frames of 0.1 s, pumping the script before each.
  void Play(gb::ScriptSource& script, int frames) {
    for (int f = 0; f < frames; ++f) {
      script.Pump(world);
      world.Frame(0.1f);
    }
  }

  // Members are built in this order, and the services and the canvas take the world by reference,
  // so it has to come first.
  gb::World world;
  gb::VirtualInput input{world};
  gb::UiSystem ui{world};
  gb::GameObject& canvas = gbtest::MakeCanvas(world);
  gb::UiButton* button = nullptr;
  std::vector<std::string> seen;
  gb::Vec2 lastStick;
};

// The comment and the blank line are skipped without an error. Both pointer events share t 0.5 and
// so reach the same frame: (640, 360) is the centre, where the pause button lies, and (10, 10) is
// off it.
const char* kScript = R"(# a short run
{"t": 0, "stick": [1, 0]}
{"t": 0.2, "press": "Jump"}
{"t": 0.25, "release": "Jump"}

{"t": 0.4, "click": "Canvas/Pause"}
{"t": 0.5, "pointer": [640, 360]}
{"t": 0.5, "pointer": [10, 10]}
{"t": 0.6, "stick": [0, 0]}
)";

TEST_F(Replay, TheScriptSourceReplaysAFile) {
  const fs::path file = fs::temp_directory_path() / "gb_replay_test.jsonl";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << kScript;
  gb::ScriptSource script;
  std::vector<gb::LoadError> errors;
  ASSERT_TRUE(script.Load(file.string(), errors));
  fs::remove(file);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();

  // The release at 0.25 falls between frame 3, which starts at 0.2, and frame 4, at 0.3, so it
  // waits for frame 4. The last event lands in frame 7, and eight frames leave one to spare.
  Play(script, 8);
  // Frame n starts at game time (n - 1) * 0.1 s; the tap on the pause button clicks it.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 stick 1.000000", "3 down Jump", "4 up Jump",
                                            "5 click", "6 click", "6 tap", "7 stick 0.000000"}));
  EXPECT_TRUE(script.finished());
}

TEST_F(Replay, ARecordReplaysToTheSameRun) {
  std::ostringstream record;
  {
    // The recorder has to exist before the first pump to catch the stick at time 0. The block ends
    // its life before the record is read.
    gb::InputRecorder recorder(world, record);
    gb::ScriptSource script;
    std::vector<gb::LoadError> errors;
    script.SetEvents(gb::ParseInputScript(kScript, "run.jsonl", errors));
    ASSERT_TRUE(errors.empty());
    Play(script, 8);
  }
  const std::vector<std::string> first = seen;

  // A fresh world plays the record back.
  gb::World again;
  gb::VirtualInput input2{again};
  gb::UiSystem ui2{again};
  // The button needs the same path, place and size as in the first world, or the recorded clicks
  // and taps would miss it.
  gb::GameObject& canvas2 = gbtest::MakeCanvas(again);
  auto* button2 = gbtest::MakeElement(canvas2, "Pause", {0.5f, 0.5f}, {}, {100, 100})
                      .AddComponent<gb::UiButton>();
  std::vector<std::string> clicks;
  button2->AddClickHandler([&] { clicks.push_back(std::to_string(again.time().frameCount + 1)); });
  std::vector<gb::LoadError> errors;
  gb::ScriptSource replay;
  replay.SetEvents(gb::ParseInputScript(record.str(), "record.jsonl", errors));
  ASSERT_TRUE(errors.empty()) << errors.front().ToString() << "\n" << record.str();
  // Play() runs the fixture's own world, so the second one gets its own loop with the same frame
  // length.
  for (int f = 0; f < 8; ++f) {
    replay.Pump(again);
    again.Frame(0.1f);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"5", "6"})) << record.str();
  EXPECT_NE(record.str().find(R"("pointer":[10.0,10.0]})"), std::string::npos)
      << "a tap that hits nothing is kept as a pointer\n"
      << record.str();
  EXPECT_NE(record.str().find(R"("press":"Jump")"), std::string::npos) << record.str();
  EXPECT_EQ(first.size(), 7u);
}

TEST(InputScript, BadLinesAreNamedAndLeftOut) {
  const std::string text = R"({"t": 0, "press": "Jump"}
{"t": 1, "jump": true}
{"press": "Jump"}
{"t": 2, "stick": [1]}
not json
{"t": 0.5, "release": "Jump"}
{"t": 3, "press": "Shot", "release": "Shot"}
{"t": 4, "release": "Jump"}
{"t": 5, "press": "Jumpp"}
)" + std::string(100000, '[') +
                           std::string(100000, ']');
  std::vector<gb::LoadError> errors;
  const auto events = gb::ParseInputScript(text, "run.jsonl", errors);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].line, 8);
  std::vector<std::string> messages;
  for (const auto& e : errors)
    messages.push_back(e.ToString());
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "run.jsonl: line 2: unknown key 'jump'",
                "run.jsonl: line 3: needs \"t\", the game time in seconds (0 or more)",
                "run.jsonl: line 4: \"stick\" needs [x, y]",
                "run.jsonl: line 5: not valid JSON",
                "run.jsonl: line 7: needs exactly one of stick, press, release, click, pointer",
                "run.jsonl: line 9: unknown control 'Jumpp' (the controls are Shot, Deploy, "
                "Jump, Pause, Gadget, Away, Submit, Back)",
                "run.jsonl: line 10: arrays and objects nest deeper than 64",
            }));
}

TEST(InputScript, AScriptOverTheSizeLimitIsRefusedWithoutPlayingAnything) {
  const fs::path file = fs::temp_directory_path() / "gb_huge_script.jsonl";
  {
    std::ofstream out(file);
    const std::string line = R"({"t": 0, "press": "Jump"})"
                             "\n";
    // Stops at the first whole line past the limit. With 26 bytes a line, a limit of 100 would
    // give four lines, 104 bytes. Each line is valid alone, so only the size can be at fault.
    for (std::size_t written = 0; written <= gb::kMaxScriptFileBytes; written += line.size())
      out << line;
  }
  gb::ScriptSource script;
  std::vector<gb::LoadError> errors;
  EXPECT_FALSE(script.Load(file.string(), errors));
  fs::remove(file);
  // One error stands for the whole file, and no event from it is kept.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("is larger than"), std::string::npos);
  EXPECT_TRUE(script.finished());
}

TEST(InputScript, AClickOnAMissingButtonWarns) {
  gb::World world;
  gb::ScriptSource script;
  script.SetEvents({{0, gb::ScriptEvent::Click, "Canvas/Nothing", {}, 3}});
  gb::LogCapture log;
  script.Pump(world);
  EXPECT_TRUE(log.Contains("input script line 3: no button at 'Canvas/Nothing'"));
}

}  // namespace
