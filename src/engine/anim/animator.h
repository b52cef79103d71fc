#pragma once
// The animation state machine of one object: parameters set by name, a current state whose
// clip poses the object and its children, and clip events that call the object's components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/anim/track_binding.h"
#include "engine/object.h"

namespace gb {

class Animator : public Component {
 public:
  /// Name of the controller file content/anims/NAME.json ("hero", "boards/curtain").
  ControllerRef controller;
  /// Multiplies the playback rate of every state; 0 holds the pose.
  float speed = 1;
  /// The current state's name, kept up to date for --dump. Set in scene data, it is the state
  /// the animator starts in instead of the controller's default state.
  std::string state;

  // Parameters by name. A name the controller lacks, or of another kind, warns once per
  // controller and is ignored (getters give 0 / false).
  /// Sets a trigger; it stays set until a transition that tests it is taken.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  bool GetTrigger(std::string_view name);
  bool GetBool(std::string_view name);
  int GetInteger(std::string_view name);

  /// Jumps to a state and plays its clip from the start; false (with a warning) for no such state.
  bool Play(std::string_view stateName);
  /// Seconds spent in the current state, after speed.
  double stateTime() const { return m_time; }
  /// Time in the current state over its clip's length: 1 at the end of one pass.
  float normalizedTime() const;
  /// The controller in use; nullptr while none is loaded (no name, or a broken file).
  const AnimatorController* loaded() const { return m_controller.get(); }

  /// Uses a controller built elsewhere (tests, tools) instead of the file `controller` names.
  void SetController(std::shared_ptr<const AnimatorController> c);
  /// Advances by `dt` seconds of game time: takes transitions and fires events in time order,
  /// however long the step, then poses the object for the time reached. The animation system
  /// calls this each frame.
  void Advance(float dt);
  /// Back to the starting state with every parameter at its default (the object was switched
  /// off and on again).
  void Restart();

 private:
  friend class AnimationSystem;
  bool Ensure();
  void Reset();
  std::string Label() const;
  int Parameter(std::string_view name, ParamKind kind, const char* verb);
  void Enter(int stateIndex);
  const AnimationClip* Clip() const;
  bool Holds(const AnimTransition& t) const;
  bool Ready(const AnimTransition& t, int index) const;
  bool TakeReadyTransition();
  void Take(const AnimTransition& t);
  double PoseTime() const;
  double NextEventTime() const;
  double NextExitMoment(int& which) const;
  void FireNextEvent();
  void Pose();

  std::shared_ptr<const AnimatorController> m_controller;
  std::string m_loadedName;
  bool m_reportedNoContent = false;
  std::vector<int> m_values;  // per parameter; triggers and bools are 0 or 1
  int m_state = -1;           // -1: not started
  double m_time = 0;          // seconds in the current state
  double m_phase = 0;         // fraction of a loop the pose runs ahead of m_time (keepPhase)
  // The next event to fire: index into the clip's events, in loop pass `m_pass`.
  size_t m_nextEvent = 0;
  long m_pass = 0;
  int m_exitReached = -1;    // transition whose exit moment the last step stopped at
  long m_lastFrame = -1;     // the last frame the animation system advanced this animator
  std::string m_startState;  // the scene's choice of starting state, if any
  std::vector<std::vector<TrackBinding>> m_bindings;  // per clip, bound on first use
  std::vector<bool> m_bound;
};

}  // namespace gb
