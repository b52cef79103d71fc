// Messages and routines registered from callables: one table row instead of one method each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"

namespace {

// Messages and routines all end in Press, so `seen` shows which row ran, with what number and in
// what order.
class Panel : public gb::Component {
 public:
  std::vector<std::string> seen;
  void Press(int lamp) { seen.push_back("lamp " + std::to_string(lamp)); }
  // Presses before each wait: with times = 2 it presses at the start and after 1 s, then ends
  // after one more wait.
  gb::Routine Blink(int lamp, int times) {
    for (int i = 0; i < times; ++i) {
      Press(lamp);
      co_await gb::Wait{1};
    }
  }
};

GB_REFLECT(Panel) {
  auto r = gb::Reflect<Panel>("ReflectCallablesPanel");
  for (int lamp = 1; lamp <= 3; ++lamp) {
    // The lamp is captured by value, because the callables are called long after the loop variable
    // is gone.
    r.Message("Lamp" + std::to_string(lamp), [lamp](Panel& p) { p.Press(lamp); });
    r.Routine("Blink" + std::to_string(lamp), [lamp](Panel& p) { return p.Blink(lamp, 2); });
  }
  r.Message("LampByNumber", [](Panel& p, int lamp) { p.Press(lamp); });
  // Registered as a message although it returns a routine; the test expects the call to set that
  // routine going.
  r.Message("BlinkTwice", [](Panel& p, int lamp) { return p.Blink(lamp, 2); });
}

TEST(ReflectCallables, ServeMessagesAndRoutinesByNameFromOneTable) {
  gb::World world;
  Panel* panel = world.CreateObject("Panel").AddComponent<Panel>();
  EXPECT_EQ(gb::TypeOf<Panel>().FindMessage("LampByNumber")->arg, gb::ArgKind::Int);
  EXPECT_EQ(gb::TypeOf<Panel>().FindMessage("Lamp2")->arg, gb::ArgKind::None);

  EXPECT_TRUE(gb::CallMessage(*panel, "Lamp2", {}));
  EXPECT_TRUE(gb::CallMessage(*panel, "LampByNumber", 7));
  EXPECT_EQ(panel->seen, (std::vector<std::string>{"lamp 2", "lamp 7"}));

  panel->seen.clear();
  EXPECT_TRUE(panel->StartRoutine("Blink3"));
  EXPECT_EQ(panel->seen, (std::vector<std::string>{"lamp 3"})) << "runs at once to its first wait";
  panel->StopRoutine("Blink3");
  // Longer than the 1 s wait, so a routine still running would press again.
  world.Frame(1.5f);
  EXPECT_EQ(panel->seen.size(), 1u) << "stopped by its name";

  EXPECT_TRUE(gb::CallMessage(*panel, "BlinkTwice", 1));
  world.Frame(0.2f);
  world.Frame(0.2f);
  world.Frame(0.3f);
  world.Frame(0.31f);
  // The first three frames add up to 0.7 s and the fourth brings 1.01 s, enough for the second
  // press.
  EXPECT_EQ(panel->seen, (std::vector<std::string>{"lamp 3", "lamp 1", "lamp 1"}));
}

}  // namespace
