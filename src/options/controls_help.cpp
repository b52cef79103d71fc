/*
 * Fills a column of labels with help lines for the input device in use, replacing each control
 * name in braces with its first bound key or button. Show picks the device's lines, translates
 * them, passes them through Fill and records the settings revision and device it drew. Update
 * compares both with the present ones and redraws on a difference. Once hidden, the component does
 * no more work until shown is set again.
 */
#include "options/controls_help.h"

#include "engine/input/bindings.h"
#include "engine/text.h"
#include "engine/world.h"
#include "match/match_info.h"
#include "options/binding_row.h"
#include "platform/settings.h"

namespace {

// A help line names one key per control: "Jump Space", not "Jump Space / W / Up".
gb::Json First(const gb::Json& names) {
  // An empty list is passed on as it is, which BindingCaption turns into "-".
  return names.empty() ? names : gb::Json::array({names[0]});
}

}  // namespace

void ControlsHelp::Start() {
  if (!shown)
    return HideLines();
  Show();
}

void ControlsHelp::HideLines() {
  for (const gb::Handle<gb::UiText>& line : lines)
    if (gb::UiText* label = line.get())
      label->gameObject().SetActive(false);
}

void ControlsHelp::Update() {
  if (!shown)
    return;
  if (untilTheFight && !MatchInfo::eventIsOn) {
    // Clearing the flag makes the hiding last: later frames leave at the first check, even if the
    // event comes on again.
    shown = false;
    return HideLines();
  }
  const gb::Settings* settings = world().service<gb::Settings>();
  const gb::VirtualInput* input = world().service<gb::VirtualInput>();
  if ((settings && settings->revision() != m_revision) ||
      (input && input->deviceInUse() != m_device))
    Show();
}

std::string ControlsHelp::Fill(const std::string& line, gb::InputDevice device) const {
  const gb::Settings* settings = world().service<gb::Settings>();
  // Touch lines are returned with any braces intact, as there are no touch bindings to look up.
  if (!settings || device == gb::InputDevice::Touch)
    return line;
  std::vector<gb::LoadError> errors;  // reported when the settings were loaded
  gb::InputBindings b =
      gb::ReadInputBindings(settings->Section("input"), settings->FileOf("input"), errors);
  std::string out;
  size_t from = 0;
  while (from < line.size()) {
    const size_t open = line.find('{', from);
    // Without an opening brace, close takes npos as well, so a single test covers both a missing
    // "{" and an unclosed one; the rest of the line is then copied unchanged.
    const size_t close = open == std::string::npos ? open : line.find('}', open);
    if (close == std::string::npos) {
      out += line.substr(from);
      break;
    }
    out += line.substr(from, open - from);
    // For "Jump {Jump} now", open is 5 and close is 10, so the name is the 4 characters from 6,
    // and the search goes on from 11.
    const std::string control = line.substr(open + 1, close - open - 1);
    if (device == gb::InputDevice::Gamepad) {
      const auto* pads = gb::PadsOf(b.gamepad, control);
      // A name that is no known control goes back in its braces, so a misspelt placeholder stays
      // visible on the screen.
      out += pads ? BindingCaption(First(gb::PadNames(*pads)), &world()) : "{" + control + "}";
    } else {
      const auto* keys = gb::KeysOf(b.keyboard, control);
      out += keys ? BindingCaption(First(gb::KeyNames(*keys)), &world()) : "{" + control + "}";
    }
    from = close + 1;
  }
  return out;
}

void ControlsHelp::Show() {
  const gb::Settings* settings = world().service<gb::Settings>();
  const gb::VirtualInput* input = world().service<gb::VirtualInput>();
  m_revision = settings ? settings->revision() : -1;
  m_device = input ? input->deviceInUse() : gb::InputDevice::Keyboard;
  const std::vector<std::string>& text = m_device == gb::InputDevice::Gamepad ? gamepad
                                         : m_device == gb::InputDevice::Touch ? touch
                                                                              : keyboard;
  // The loop runs over the labels, so text lines beyond the last label are not shown. Translation
  // comes before Fill: the lookup needs the line with its placeholders, not the keys of the
  // moment.
  for (size_t i = 0; i < lines.size(); ++i)
    if (gb::UiText* label = lines[i].get())
      label->text = i < text.size() ? Fill(gb::Tr(world(), text[i]), m_device) : "";
}

GB_REFLECT(ControlsHelp) {
  gb::Reflect<ControlsHelp>("ControlsHelp")
      .Field("lines", &ControlsHelp::lines)
      .Field("keyboard", &ControlsHelp::keyboard)
      .Field("gamepad", &ControlsHelp::gamepad)
      .Field("touch", &ControlsHelp::touch)
      .Field("shown", &ControlsHelp::shown)
      .Field("untilTheFight", &ControlsHelp::untilTheFight);
}
