#include "engine/anim/anim_name.h"

namespace gb {
namespace {

std::vector<const AnimName*>& Registry() {
  // Built on first use: declarations in other files run before main, in any order.
  static std::vector<const AnimName*> names;
  return names;
}

}  // namespace

AnimName::AnimName(const char* userType, const char* animName, Kind nameKind)
    : user(userType), name(animName), kind(nameKind) {
  Registry().push_back(this);
}

const std::vector<const AnimName*>& DeclaredAnimNames() {
  return Registry();
}

const char* KindName(AnimName::Kind kind) {
  switch (kind) {
    case AnimName::Trigger:
      return "trigger";
    case AnimName::Bool:
      return "bool";
    case AnimName::Int:
      return "int";
    case AnimName::State:
      return "state";
  }
  return "?";
}

}  // namespace gb
