#pragma once
// The virtual controls every input source speaks: named buttons and one joystick vector.
//
// Reading it (world.service<VirtualInput>()):
//   - in a frame tick (Update, LateUpdate, routines, animation events): ButtonDown, ButtonUp;
//   - in a physics tick (FixedUpdate): ButtonDownInTick, ButtonUpInTick;
//   - anywhere: ButtonHeld and joystick(), the state right now.
// A press made between two frames is seen by ButtonDown during exactly one frame, and by
// ButtonDownInTick during exactly one physics tick: the first tick that comes after it, which
// may be in a later frame when frames are shorter than the physics step, and only the first of
// several ticks of a long frame. A press and release between two frames still counts as one
// press (and one release). The frame edges end when the frame has been drawn; the tick edges after
// each tick's FixedUpdates, so the world must have this installed to clear them.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/system.h"

namespace gb {

/// The button names of the game.
namespace buttons {
inline constexpr std::string_view Shot = "Shot";
inline constexpr std::string_view Deploy = "Deploy";
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Pause = "Pause";
/// Pressed for one frame when the game loses focus (a phone's home button, alt-tab): it
/// reaches the pause button only, never the resume button, so a paused game stays paused.
inline constexpr std::string_view Away = "Away";
/// Switches to the next gadget (the HUD's gadget display clicks through a ButtonShortcut).
inline constexpr std::string_view Gadget = "Gadget";
/// Presses the focused button of a board or menu (Enter, Space, a pad's A).
inline constexpr std::string_view Submit = "Submit";
/// Goes back from a board or menu as the phone's back does (a pad's B); Escape does it through
/// "Pause".
inline constexpr std::string_view Back = "Back";

/// Every virtual button; a button's index is its place in this list.
inline constexpr std::array<std::string_view, 8> kAll{Shot,   Deploy, Jump,   Pause,
                                                      Gadget, Away,   Submit, Back};

/// Whether a control works the boards and menus ("Submit", "Back", "moveUp", "moveDown") rather
/// than the fight. The two sets share keys (Space jumps and presses), so a key moves between
/// controls of one set only.
bool IsMenuControl(std::string_view control);

/// The index of a button in kAll, or -1 for a name that is no control of the game.
constexpr int IndexOf(std::string_view name) {
  for (size_t i = 0; i < kAll.size(); ++i)
    if (kAll[i] == name)
      return static_cast<int>(i);
  return -1;
}

/// "Shot, Deploy, Jump, Pause, Gadget, Away": the names for messages about a name that is none of
/// them.
std::string NameList();
}  // namespace buttons

/// The kind of device the player used last: what the in-game help explains.
enum class InputDevice { Keyboard, Gamepad, Touch };

/// A change of the combined controls (the recorder writes these).
struct InputChange {
  enum Kind { Press, Release, Stick } kind = Press;
  std::string button;  // Press and Release
  Vec2 stick;          // Stick
};

class VirtualInput : public System {
 public:
  /// Installed in the world's systems and services while it lives.
  explicit VirtualInput(World& world);
  /// On no world (the controls' logic alone).
  VirtualInput() = default;
  ~VirtualInput() override;
  VirtualInput(const VirtualInput&) = delete;
  VirtualInput& operator=(const VirtualInput&) = delete;

  // --- feeding: each source names itself by a pointer it owns (usually `this`)
  /// A source holds a button down or lets it go. The button is held while any source holds it;
  /// a press is counted when the first source takes it, a release when the last lets go. A name
  /// that is not in buttons::kAll does nothing (the readers of scripts and settings report it).
  void SetButton(const void* source, std::string_view name, bool down);
  /// A source's joystick vector; the longest of all sources' vectors wins, cut to length 1.
  void SetStick(const void* source, Vec2 v);
  /// Lets go of everything a source holds (a source going away, a lost gamepad).
  void Forget(const void* source);
  /// The presses not yet read went to the interface (a Submit that pressed "Resume" with the
  /// pad's A, which is also Jump): no tick or frame sees them. Holds stay held.
  void SpendPresses();

  // --- reading
  /// Pressed since the last frame (frame ticks).
  bool ButtonDown(std::string_view name) const;
  /// Released since the last frame (frame ticks).
  bool ButtonUp(std::string_view name) const;
  /// Pressed since the last physics tick that ran (physics ticks).
  bool ButtonDownInTick(std::string_view name) const;
  /// Released since the last physics tick that ran (physics ticks).
  bool ButtonUpInTick(std::string_view name) const;
  /// Held down now.
  bool ButtonHeld(std::string_view name) const;
  /// The joystick, each axis -1..1, x to the right and y up; length at most 1.
  Vec2 joystick() const { return m_stick; }

  /// The sources tell which kind of device the player touched last.
  void SetDeviceInUse(InputDevice device) { m_device = device; }
  InputDevice deviceInUse() const { return m_device; }

  /// Told of every change of the combined controls, as it happens. Returns an id for
  /// RemoveListener.
  int AddListener(std::function<void(const InputChange&)> listener);
  void RemoveListener(int id);

  void PhysicsStep(World& world, float dt) override;
  void EndFrame(World& world) override;

 private:
  struct Button {
    std::string name;
    std::vector<const void*> holders;
    int framePresses = 0, frameReleases = 0;
    int tickPresses = 0, tickReleases = 0;
  };
  struct Stick {
    const void* source;
    Vec2 v;
  };
  Button* Find(std::string_view name);
  const Button* Find(std::string_view name) const;
  void UpdateStick();
  void Tell(const InputChange& change);

  std::array<Button, buttons::kAll.size()> m_buttons = MakeButtons();
  static std::array<Button, buttons::kAll.size()> MakeButtons();
  std::vector<Stick> m_sticks;
  Vec2 m_stick;
  std::vector<std::pair<int, std::function<void(const InputChange&)>>> m_listeners;
  int m_nextListener = 1;
  World* m_world = nullptr;
  InputDevice m_device = InputDevice::Keyboard;
};

}  // namespace gb
