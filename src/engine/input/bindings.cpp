/*
 * Turns the settings' JSON into lists of SDL codes for each control, edits those lists when the
 * player remaps, and turns codes back into names and settings paths. Reading reports a bad entry
 * and carries on with the rest. Lookup and remapping share templates over both devices, which see
 * the stick's directions and the named buttons as one run of name and list pairs. Those pairs
 * point into the bindings, so an edit through them changes the bindings directly.
 */
#include "engine/input/bindings.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "engine/field_codec.h"
#include "engine/input/virtual_input.h"

namespace gb {

namespace {

// Holds references only: the file name and the error list must outlive it.
struct Reader {
  const std::string& file;
  std::vector<LoadError>& errors;

  void Error(const std::string& path, std::string message) {
    errors.push_back({file, path, std::move(message)});
  }

  // A list of names, each turned into a code by `lookup`; `none` marks an unknown name.
  template <class Code, class Lookup>
  std::vector<Code> Names(const Json& j, const std::string& path, Code none, Lookup lookup,
                          const char* what) {
    std::vector<Code> out;
    // A bare "A" in place of ["A"] is an error too, and gives an empty list.
    if (!j.is_array()) {
      Error(path, std::string("expected a list of ") + what + " names, got " + JsonKindName(j));
      return out;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      // A bad second name for moveLeft is reported at input.keyboard.moveLeft[1]; the good names
      // around it are kept.
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (!j[i].is_string()) {
        Error(at, std::string("expected a ") + what + " name, got " + JsonKindName(j[i]));
        continue;
      }
      const Code code = lookup(j[i].get<std::string>().c_str());
      if (code == none)
        Error(at, std::string("unknown ") + what + " name '" + j[i].get<std::string>() + "'");
      else
        out.push_back(code);
    }
    return out;
  }

  std::vector<SDL_Scancode> Keys(const Json& j, const std::string& path) {
    return Names(j, path, SDL_SCANCODE_UNKNOWN, SDL_GetScancodeFromName, "key");
  }
  std::vector<SDL_GameControllerButton> Pads(const Json& j, const std::string& path) {
    return Names(j, path, SDL_CONTROLLER_BUTTON_INVALID, SDL_GameControllerGetButtonFromString,
                 "gamepad button");
  }

  // A binding for a control the game does not have would never be read: a typo.
  bool Control(const std::string& name, const std::string& path) {
    if (buttons::IndexOf(name) >= 0)
      return true;
    Error(path, "unknown control '" + name + "' (the controls are " + buttons::NameList() + ")");
    return false;
  }

  // An absent key is no error, as every section is optional; both cases give nullptr. The result
  // points into `parent`, which must outlive it.
  const Json* Object(const Json& parent, const char* key, const std::string& path) {
    auto it = parent.find(key);
    if (it == parent.end())
      return nullptr;
    if (!it->is_object()) {
      Error(path + "." + key, "expected an object, got " + JsonKindName(*it));
      return nullptr;
    }
    return &*it;
  }
};

// AllLists pairs these with their lists by index, so the order matters.
constexpr std::string_view kDirections[] = {"moveLeft", "moveRight", "moveUp", "moveDown"};

// The lists of a device by control name: the stick's four directions, then the buttons.
template <class Bindings, class Code>
std::vector<std::pair<std::string_view, std::vector<Code>*>> AllLists(
    Bindings& b, std::vector<Code> Bindings::Button::*codes) {
  std::vector<std::pair<std::string_view, std::vector<Code>*>> all{{kDirections[0], &b.moveLeft},
                                                                   {kDirections[1], &b.moveRight},
                                                                   {kDirections[2], &b.moveUp},
                                                                   {kDirections[3], &b.moveDown}};
  // By reference, since pointers into a copy would dangle. They hold only until b.buttons changes
  // size.
  for (auto& button : b.buttons)
    all.push_back({button.name, &(button.*codes)});
  return all;
}

// Also nullptr for a button the game has but the bindings hold no entry for.
template <class Bindings, class Code>
std::vector<Code>* ListOf(Bindings& b, std::string_view control,
                          std::vector<Code> Bindings::Button::*codes) {
  for (const auto& [name, list] : AllLists(b, codes))
    if (name == control)
      return list;
  return nullptr;
}

template <class Bindings, class Code>
Remapped Toggle(Bindings& b, std::vector<Code> Bindings::Button::*codes, std::string_view control,
                Code code) {
  // Looked up before anything changes, so a control without a list leaves the other controls' keys
  // alone.
  std::vector<Code>* target = ListOf(b, control, codes);
  if (!target)
    return Remapped::None;
  // Erases every copy of the code, so a key listed twice goes in one press.
  if (std::erase(*target, code) > 0)
    return Remapped::Removed;
  // One key may serve a fight control and a menu control at once, so it is taken only from the
  // target's own set.
  const bool menu = buttons::IsMenuControl(control);
  for (const auto& [name, list] : AllLists(b, codes))
    if (buttons::IsMenuControl(name) == menu)
      std::erase(*list, code);
  // The oldest makes room: A, B, C, D and a new E become B, C, D, E.
  if (target->size() >= kMaxBindings)
    target->erase(target->begin());
  target->push_back(code);
  return Remapped::Added;
}

}  // namespace

std::vector<SDL_Scancode>* KeysOf(KeyboardBindings& b, std::string_view control) {
  return ListOf(b, control, &KeyboardBindings::Button::keys);
}

std::vector<SDL_GameControllerButton>* PadsOf(GamepadBindings& b, std::string_view control) {
  return ListOf(b, control, &GamepadBindings::Button::pads);
}

Remapped ToggleKey(KeyboardBindings& b, std::string_view control, SDL_Scancode key) {
  return Toggle(b, &KeyboardBindings::Button::keys, control, key);
}

Remapped TogglePad(GamepadBindings& b, std::string_view control, SDL_GameControllerButton pad) {
  return Toggle(b, &GamepadBindings::Button::pads, control, pad);
}

// `code` is cast unchecked, so `gamepad` must match the device the capture waited for.
Remapped ToggleCaught(InputBindings& b, bool gamepad, std::string_view control, int code) {
  return gamepad ? TogglePad(b.gamepad, control, static_cast<SDL_GameControllerButton>(code))
                 : ToggleKey(b.keyboard, control, static_cast<SDL_Scancode>(code));
}

// Directions sit directly under the device, other names under "buttons"; whether the control
// exists is not checked.
std::string BindingPath(bool gamepad, std::string_view control) {
  std::string path = gamepad ? "input.gamepad." : "input.keyboard.";
  if (std::find(std::begin(kDirections), std::end(kDirections), control) == std::end(kDirections))
    path += "buttons.";
  return path + std::string(control);
}

Json KeyNames(const std::vector<SDL_Scancode>& keys) {
  Json out = Json::array();
  for (SDL_Scancode k : keys)
    out.push_back(SDL_GetScancodeName(k));
  return out;
}

// Expects real button codes: SDL gives a null string for one it does not know.
Json PadNames(const std::vector<SDL_GameControllerButton>& pads) {
  Json out = Json::array();
  for (SDL_GameControllerButton p : pads)
    out.push_back(SDL_GameControllerGetStringForButton(p));
  return out;
}

InputBindings ReadInputBindings(const Json& input, const std::string& file,
                                std::vector<LoadError>& errors) {
  InputBindings out;
  Reader r{file, errors};
  if (!input.is_object()) {
    r.Error("input", "expected an object, got " + JsonKindName(input));
    return out;
  }
  if (const Json* kb = r.Object(input, "keyboard", "input")) {
    // No buttons are read yet, so this visits just the four directions. A list that is present
    // replaces the default whole, even when empty.
    for (const auto& [name, list] : AllLists(out.keyboard, &KeyboardBindings::Button::keys))
      if (auto it = kb->find(std::string(name)); it != kb->end())
        *list = r.Keys(*it, "input.keyboard." + std::string(name));
    if (const Json* buttons = r.Object(*kb, "buttons", "input.keyboard"))
      for (const auto& [name, keys] : buttons->items())
        if (r.Control(name, "input.keyboard.buttons." + name))
          out.keyboard.buttons.push_back({name, r.Keys(keys, "input.keyboard.buttons." + name)});
  }
  if (const Json* pad = r.Object(input, "gamepad", "input")) {
    if (auto it = pad->find("deadZone"); it != pad->end()) {
      // Exactly 1 is refused because GamepadSource::Apply divides by 1 minus the dead zone. A
      // refused value leaves the default standing.
      if (it->is_number() && it->get<float>() >= 0 && it->get<float>() < 1)
        out.gamepad.deadZone = it->get<float>();
      else
        r.Error("input.gamepad.deadZone", "expected a number from 0 to below 1, got " + it->dump());
    }
    for (const auto& [name, list] : AllLists(out.gamepad, &GamepadBindings::Button::pads))
      if (auto it = pad->find(std::string(name)); it != pad->end())
        *list = r.Pads(*it, "input.gamepad." + std::string(name));
    if (const Json* buttons = r.Object(*pad, "buttons", "input.gamepad"))
      for (const auto& [name, pads] : buttons->items())
        if (r.Control(name, "input.gamepad.buttons." + name))
          out.gamepad.buttons.push_back({name, r.Pads(pads, "input.gamepad.buttons." + name)});
  }
  return out;
}

}  // namespace gb
