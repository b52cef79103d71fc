#pragma once
// Animator controllers: parameters, states with clips and the transitions between them. One
// controller is shared (read-only) by every animator that names it.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace gb {

enum class ParamKind { Trigger, Bool, Int };

struct AnimParameter {
  std::string name;
  ParamKind kind = ParamKind::Trigger;
  int defaultValue = 0;  // flags are 0 or 1
};

enum class CondOp { Set, Equals, NotEquals, Greater, Less };

/// One test on a parameter; a trigger passes while set, a bool or int compares with `value`.
struct AnimCondition {
  int parameter = 0;
  CondOp op = CondOp::Set;
  int value = 0;
};

struct AnimTransition {
  int to = 0;
  /// All must hold.
  std::vector<AnimCondition> conditions;
  /// Normalised time of the source state's clip (1 = its end) from which the transition may
  /// run. On a looping clip it runs at that point of a loop; on another clip from then on.
  std::optional<float> exitTime;
  /// Any-state transitions only: may restart the state it is already in.
  bool canTransitionToSelf = false;
  /// The destination's clip is posed from the point of its loop that the source's clip had
  /// reached (a running shot keeps the legs' stride); its events and exit times still count
  /// from the entry.
  bool keepPhase = false;
};

struct AnimState {
  std::string name;
  int clip = -1;  // none: the state shows nothing and its clip counts as finished
  /// Multiplies the clip's playback rate.
  float speed = 1;
  std::vector<AnimTransition> transitions;
};

struct AnimatorController {
  std::string name;
  std::string file;
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  /// Checked before the current state's own transitions.
  std::vector<AnimTransition> anyState;
  std::vector<AnimationClip> clips;
  int defaultState = 0;

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  /// Reports a misuse of parameter `name` once per controller, however many animators share it.
  void WarnOnce(std::string_view name, const std::string& text) const;

 private:
  mutable std::set<std::string, std::less<>> m_warned;
};

/// Reads a controller description; nullptr (with errors naming `file` and the JSON path) when
/// any part of it is broken, so a half-read controller never plays.
std::shared_ptr<const AnimatorController> ParseController(const Json& j, std::string name,
                                                          const std::string& file,
                                                          std::vector<LoadError>& errors);

}  // namespace gb
