#pragma once
// A button: a click (press and release inside it) calls the messages bound in scene data, then
// the handlers code added. Its look is a tint of the image on the same object.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/pointer.h"

namespace gb {

/// One message a click sends: `message` with `arg` to every component of `target` that has it.
/// In scene data: {"target": "Match", "message": "PauseMenuButton"} or with "arg": 3 / 0.5 /
/// "text".
struct ClickBinding {
  Handle<GameObject> target;
  std::string message;
  Value arg;
};

class UiButton : public PointerTarget {
 public:
  /// A button that is not interactable ignores clicks and shows `disabledColor`.
  bool interactable = true;
  std::vector<ClickBinding> onClick;
  Color normalColor;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Set by a component that answers this button's clicks with a sound of its own (a tab, an
  /// arrow), so the interface's common click (ClickSound) does not play over it.
  bool ownSound = false;
  /// Keys and pads can move the focus onto it (false for the fight's own buttons: the pause
  /// button, the gadget display, which Submit must never press in the middle of a jump).
  bool focusable = true;
  /// Where the focus starts when this button's board comes up (OK, Resume, Go).
  bool defaultFocus = false;

  /// Runs the click as if the player made it: nothing when not interactable or not active.
  void Click();
  /// A handler called on every click after the bound messages.
  void AddClickHandler(std::function<void()> handler);
  /// Held down by a pointer now.
  bool pressed() const { return m_pressedBy > 0; }
  /// Multiplies the colour of the image on the same object.
  Color tint() const;

  bool AcceptsPointer() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;

 private:
  std::vector<std::function<void()>> m_handlers;
  int m_pressedBy = 0;
};

template <>
struct FieldCodec<ClickBinding> {
  static bool Read(const Json& j, ClickBinding& out, LoadContext& ctx, std::string& err);
  static Json Write(const ClickBinding& b);
};

}  // namespace gb
