// The names the code passes to animators, declared beside the code, checked against the
// controllers of the templates that hold their component.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim.h"
#include "engine/content/content_check.h"
#include "engine/object.h"
#include "platform/temp_folder.h"

namespace {

// A component whose code opens a door: it sets the trigger "Open", the bool "isShut" and asks
// for the state "Shut".
class Doorman : public gb::Component {};

const gb::AnimName kOpen{"Doorman", "Open", gb::AnimName::Trigger};
const gb::AnimName kIsShut{"Doorman", "isShut", gb::AnimName::Bool};
const gb::AnimName kShut{"Doorman", "Shut", gb::AnimName::State};

}  // namespace

GB_REFLECT(Doorman) {
  gb::Reflect<Doorman>("Doorman");
}

namespace {

TEST(AnimNames, ARenamedOrRetypedParameterOrStateFailsTheCheckNamingFileObjectAndName) {
  EXPECT_EQ(std::string_view(kOpen), "Open") << "passed to the animator as its name";
  struct Case {
    const char* controller;  // the door's parameters and states
    std::vector<std::string> errors;
  };
  const std::string states = R"("defaultState": "Shut", "states": {"Shut": {}, "Ajar": {}})";
  const Case cases[] = {
      {R"("parameters": {"Open": "trigger", "isShut": "bool"}, )", {}},
      {R"("parameters": {"Open": "trigger", "isClosed": "bool"}, )",
       {"Doorman sets animator parameter 'isShut' (bool), which controller 'door' ("}},
      {R"("parameters": {"Open": "bool", "isShut": "bool"}, )",
       {"Doorman sets animator parameter 'Open' (trigger)"}},
  };
  for (const Case& c : cases) {
    const gb::testing::TempFolder dir;
    dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
    dir.Write("scenes/A.json", R"({"version": 1, "objects": []})");
    dir.Write("anims/door.json", std::string(R"({"version": 1, )") + c.controller + states + "}");
    dir.Write("templates/door.json", R"({"version": 1, "object": {"name": "Door", "children": [
      {"name": "Keeper", "components": [{"type": "Doorman"}, {"type": "Animator",
       "fields": {"controller": "door"}}]}]}})");
    // Without an animator the code sets nothing: nothing to check.
    dir.Write("templates/idle.json",
              R"({"version": 1, "object": {"name": "Idle", "components": [{"type": "Doorman"}]}})");
    const auto errors = gb::CheckContent(dir.string());
    ASSERT_EQ(errors.size(), c.errors.size())
        << c.controller << (errors.empty() ? "" : "\n  " + errors[0].ToString());
    for (size_t i = 0; i < errors.size(); ++i) {
      EXPECT_EQ(errors[i].file, (dir.path() / "templates" / "door.json").string());
      EXPECT_EQ(errors[i].path, "Door/Keeper");
      EXPECT_NE(errors[i].message.find(c.errors[i]), std::string::npos) << errors[i].message;
      EXPECT_NE(errors[i].message.find("anims/door.json"), std::string::npos) << errors[i].message;
    }
  }
  // A state the code asks for is a state of the controller.
  const gb::testing::TempFolder dir;
  dir.Write("project.json", R"({"version": 1, "buildList": ["A"]})");
  dir.Write("scenes/A.json", R"({"version": 1, "objects": []})");
  dir.Write("anims/door.json", R"({"version": 1, "parameters": {"Open": "trigger",
    "isShut": "bool"}, "defaultState": "Closed", "states": {"Closed": {}}})");
  dir.Write("templates/door.json", R"({"version": 1, "object": {"name": "Door",
    "components": [{"type": "Doorman"}, {"type": "Animator", "fields": {"controller": "door"}}]}})");
  const auto errors = gb::CheckContent(dir.string());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("Doorman asks for animator state 'Shut' (state)"),
            std::string::npos)
      << errors[0].message;
}

}  // namespace
