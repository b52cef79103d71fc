#pragma once
// A name the code passes to an animator's controller (a parameter it sets, a state it asks
// for), declared once at namespace scope beside the component that uses it:
//
//   const gb::AnimName kIsWalking{"EnemyAttacker", "isWalking", gb::AnimName::Bool};
//   animator->SetBool(kIsWalking, true);
//
// Every declaration is listed, so the content check finds each in the controllers of every
// template holding its component: a parameter renamed in content fails the check, not the run.
#include <string_view>
#include <vector>

namespace gb {

struct AnimName {
  enum Kind { Trigger, Bool, Int, State };

  /// Declares `name` as used by the component type `user`; lives as long as the program.
  AnimName(const char* user, const char* name, Kind kind);
  AnimName(const AnimName&) = delete;
  AnimName& operator=(const AnimName&) = delete;

  operator std::string_view() const { return name; }

  const char* user;
  const char* name;
  Kind kind;
};

/// Every AnimName of the program, in declaration order.
const std::vector<const AnimName*>& DeclaredAnimNames();

/// "trigger", "bool", "int" or "state".
const char* KindName(AnimName::Kind kind);

}  // namespace gb
