/*
 * Turns pointer releases into clicks and converts click bindings to and from JSON. A release over
 * the button reaches Click, which tells the UiSystem, sends the bound messages and then runs the
 * handlers added in code. Reading a binding checks its target and message, so a wrong name is
 * reported at load and not at the click.
 */
#include "engine/ui/button.h"

#include "engine/log.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace gb {

void UiButton::Click() {
  if (!interactable || !isActiveAndEnabled())
    return;
  if (UiSystem* ui = world().service<UiSystem>())
    ui->NotifyClick(*this);
  // Copies: a handler may change the bindings (or destroy this button's object at frame end).
  const std::vector<ClickBinding> bindings = onClick;
  for (const ClickBinding& b : bindings) {
    if (!b.target) {
      Log::Warning("Button '" + gameObject().path() + "': the target of " + b.message + " is gone");
      continue;
    }
    b.target->SendMessage(b.message, b.arg);
  }
  // Copied after the messages are sent, so a handler that a message adds runs on this click, while
  // one added by a handler waits for the next.
  const auto handlers = m_handlers;
  for (const auto& h : handlers)
    h();
}

void UiButton::AddClickHandler(std::function<void()> handler) {
  m_handlers.push_back(std::move(handler));
}

Color UiButton::tint() const {
  if (!interactable)
    return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void UiButton::OnPointerDown(const PointerEvent&) {
  // A count, not a flag: with two pointers down, lifting one leaves the button pressed.
  ++m_pressedBy;
}

void UiButton::OnPointerUp(const PointerEvent&, bool over) {
  // Lowered before Click, so handlers see the button released unless another pointer still holds
  // it; the test keeps a release without a press from going below zero.
  if (m_pressedBy > 0)
    --m_pressedBy;
  if (over)
    Click();
}

bool FieldCodec<ClickBinding>::Read(const Json& j, ClickBinding& out, LoadContext& ctx,
                                    std::string& err) {
  if (!j.is_object())
    return err = "expected {\"target\", \"message\", \"arg\"}, got " + JsonKindName(j), false;
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "message" && key != "arg")
      return err = "unknown key '" + key + "' in a click binding", false;
  const auto target = j.find("target");
  const auto message = j.find("message");
  if (target == j.end() || !target->is_string())
    return err = "a click binding needs a \"target\" object path", false;
  if (message == j.end() || !message->is_string() || message->get<std::string>().empty())
    return err = "a click binding needs a \"message\" name", false;
  GameObject* obj = ctx.Resolve(target->get<std::string>(), err);
  if (!obj)
    return false;
  const std::string name = message->get<std::string>();
  bool found = false;
  // One component with the message is enough, since the others may lack it.
  for (const auto& c : obj->components())
    found = found || c->type().FindMessage(name) != nullptr;
  if (!found)
    return err = "no component of '" + obj->path() + "' has the message '" + name + "'", false;

  ClickBinding b{obj, name, {}};
  if (const auto arg = j.find("arg"); arg != j.end()) {
    // Integers are tested before is_number, which is true for them too: 3 stays an int, 0.5
    // becomes a float, and true is stored as 1.
    if (arg->is_number_integer())
      b.arg = arg->get<int>();
    else if (arg->is_boolean())
      b.arg = arg->get<bool>() ? 1 : 0;
    else if (arg->is_number())
      b.arg = arg->get<float>();
    else if (arg->is_string())
      b.arg = arg->get<std::string>();
    else
      return err =
                 "the \"arg\" of a click binding is a number or a text, got " + JsonKindName(*arg),
             false;
  }
  // Assigned only once everything has passed, so a failed read leaves `out` untouched.
  out = std::move(b);
  return true;
}

Json FieldCodec<ClickBinding>::Write(const ClickBinding& b) {
  Json j = {{"target", b.target ? Json(b.target->path()) : Json(nullptr)}, {"message", b.message}};
  // An argument holding none of these types writes no "arg" key, which Read takes as no argument.
  if (auto* i = std::get_if<int>(&b.arg))
    j["arg"] = *i;
  else if (auto* f = std::get_if<float>(&b.arg))
    j["arg"] = *f;
  else if (auto* s = std::get_if<std::string>(&b.arg))
    j["arg"] = *s;
  return j;
}

}  // namespace gb

using gb::UiButton;

// Click is registered as a message, so a binding can name it; ownSound is not a field here, as
// code sets it.
GB_REFLECT(UiButton) {
  gb::Reflect<UiButton>("UiButton")
      .Field("interactable", &UiButton::interactable)
      .Field("onClick", &UiButton::onClick)
      .Field("normalColor", &UiButton::normalColor)
      .Field("pressedColor", &UiButton::pressedColor)
      .Field("disabledColor", &UiButton::disabledColor)
      .Field("focusable", &UiButton::focusable)
      .Field("defaultFocus", &UiButton::defaultFocus)
      .Message("Click", &UiButton::Click);
}
