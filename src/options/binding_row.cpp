/*
 * Puts a control's bound keys and pad buttons on two labels and rebinds them from the next press.
 * A remap message starts a capture, the capture calls back into Caught, and Caught writes the
 * changed device to the settings and redraws. The settings hold the bindings; the row keeps just
 * the revision it last drew, so a change made elsewhere reaches it through Update. The caption and
 * JSON helpers turn engine names into readable text and bindings into the settings' form.
 */
#include "options/binding_row.h"

#include <cctype>
#include <map>

#include "engine/input/binding_capture.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/settings.h"

namespace {

// Parses the bindings anew on each call, so the caller gets a copy it may change freely; nothing
// takes effect until it is written back with Set.
gb::InputBindings Current(const gb::Settings& settings) {
  std::vector<gb::LoadError> errors;  // reported when the settings were loaded
  return gb::ReadInputBindings(settings.Section("input"), settings.FileOf("input"), errors);
}

}  // namespace

std::string BindingCaption(const gb::Json& names, const gb::World* world) {
  // SDL names pad buttons for programs ("a", "dpleft", "leftshoulder").
  static const std::map<std::string, std::string, std::less<>> kPadWords{
      {"dpleft", "D-pad left"},
      {"dpright", "D-pad right"},
      {"dpup", "D-pad up"},
      {"dpdown", "D-pad down"},
      {"leftshoulder", "Left bumper"},
      {"rightshoulder", "Right bumper"},
      {"leftstick", "Left stick"},
      {"rightstick", "Right stick"}};
  std::string text;
  for (const gb::Json& n : names) {
    // The pad table is tried first, then the keypad prefix, whose 7 characters are cut off:
    // "Keypad Enter" becomes "Num Enter". Other names get a capital first letter, so "a" reads
    // "A".
    std::string name = n.get<std::string>();
    if (auto word = kPadWords.find(name); word != kPadWords.end())
      name = word->second;
    else if (name.starts_with("Keypad "))
      name = "Num " + name.substr(7);  // as the keypad's keys read in a box: "Num Enter"
    else if (!name.empty())
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Translated after the rewording, so translations are looked up by the readable form ("Left
    // bumper"), not by SDL's name.
    if (world)
      name = gb::Tr(*world, name);
    text += (text.empty() ? "" : " / ") + name;
  }
  return text.empty() ? "-" : text;
}

// The object has the four directions at the top and the named buttons under "buttons". Lists hold
// key names, not codes.
gb::Json KeyboardBindingsJson(const gb::KeyboardBindings& b) {
  gb::Json buttons = gb::Json::object();
  for (const auto& button : b.buttons)
    buttons[button.name] = gb::KeyNames(button.keys);
  return {{"moveLeft", gb::KeyNames(b.moveLeft)},
          {"moveRight", gb::KeyNames(b.moveRight)},
          {"moveUp", gb::KeyNames(b.moveUp)},
          {"moveDown", gb::KeyNames(b.moveDown)},
          {"buttons", buttons}};
}

gb::Json GamepadBindingsJson(const gb::GamepadBindings& b) {
  gb::Json buttons = gb::Json::object();
  for (const auto& button : b.buttons)
    buttons[button.name] = gb::PadNames(button.pads);
  return {{"deadZone", b.deadZone},
          {"moveLeft", gb::PadNames(b.moveLeft)},
          {"moveRight", gb::PadNames(b.moveRight)},
          {"moveUp", gb::PadNames(b.moveUp)},
          {"moveDown", gb::PadNames(b.moveDown)},
          {"buttons", buttons}};
}

void BindingRow::Start() {
  Show();
}

void BindingRow::Update() {
  const gb::Settings* settings = world().service<gb::Settings>();
  // A waiting row is left alone even when the settings change, or its prompt would be replaced by
  // the old keys while the capture still runs. The revision stays unequal, so the redraw comes
  // once the wait is over.
  if (settings && settings->revision() != m_shown && !m_waiting)
    Show();
}

void BindingRow::OnDestroy() {
  // The pending callback holds a bare pointer to this row, so it must not outlive it. The check of
  // m_waiting keeps a row that isn't waiting from dropping another row's capture.
  if (gb::BindingCapture* capture = world().service<gb::BindingCapture>(); capture && m_waiting)
    capture->Drop();
}

void BindingRow::RemapKey() {
  Remap(false);
}

void BindingRow::RemapPad() {
  Remap(true);
}

void BindingRow::Remap(bool gamepad) {
  gb::BindingCapture* capture = world().service<gb::BindingCapture>();
  if (!capture) {
    gb::Log::Warning("Remapping '" + control + "' needs the window's keyboard and pads");
    return;
  }
  using Device = gb::BindingCapture::Device;
  // A row that waits already is cancelled by the new start and shows its keys again.
  capture->Start(gamepad ? Device::Gamepad : Device::Keyboard,
                 [this, gamepad](std::optional<int> code) { Caught(gamepad, code); });
  // Set after Start, because Start may first cancel this row's own earlier wait, and that runs
  // Caught, which clears the flag and restores the label.
  m_waiting = true;
  if (gb::UiText* label = (gamepad ? padText : keyText).get())
    label->text = gamepad ? waitPadText : waitKeyText;
}

void BindingRow::Caught(bool gamepad, std::optional<int> code) {
  m_waiting = false;
  gb::Settings* settings = world().service<gb::Settings>();
  // No code means the capture was cancelled: the bindings stay as they are and Show replaces the
  // prompt.
  if (!code || !settings) {
    Show();
    return;
  }
  gb::InputBindings b = Current(*settings);
  // The whole device goes to the settings, which keep only what differs from the defaults.
  if (gb::ToggleCaught(b, gamepad, control, *code) == gb::Remapped::None)
    gb::Log::Warning("No binding list for the control '" + control + "'");
  else if (gamepad)
    settings->Set("input.gamepad", GamepadBindingsJson(b.gamepad));
  else
    settings->Set("input.keyboard", KeyboardBindingsJson(b.keyboard));
  // Drawn after the write, so m_shown takes the revision that includes it.
  Show();
}

void BindingRow::Show() {
  const gb::Settings* settings = world().service<gb::Settings>();
  if (!settings)
    return;
  m_shown = settings->revision();
  gb::InputBindings b = Current(*settings);
  // A control without a binding list gives null and leaves the label's text alone; an empty list
  // shows "-".
  if (gb::UiText* label = keyText.get())
    if (const auto* keys = gb::KeysOf(b.keyboard, control))
      label->text = BindingCaption(gb::KeyNames(*keys), &world());
  if (gb::UiText* label = padText.get())
    if (const auto* pads = gb::PadsOf(b.gamepad, control))
      label->text = BindingCaption(gb::PadNames(*pads), &world());
}

GB_REFLECT(BindingRow) {
  gb::Reflect<BindingRow>("BindingRow")
      .Field("control", &BindingRow::control)
      .Field("keyText", &BindingRow::keyText)
      .Field("padText", &BindingRow::padText)
      .Field("waitKeyText", &BindingRow::waitKeyText)
      .Field("waitPadText", &BindingRow::waitPadText)
      .Message("RemapKey", &BindingRow::RemapKey)
      .Message("RemapPad", &BindingRow::RemapPad);
}
