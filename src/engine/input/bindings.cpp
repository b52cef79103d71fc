/*
 * Turns the "input" settings into lists of key and pad codes, swaps codes between those lists when
 * a control is remapped, and turns codes back into names for saving. Reading goes through one
 * Reader, which records each problem with its path and carries on. Rebinding looks the control's
 * list up by name, then searches the device's other lists for the new code. Keyboard and gamepad
 * share the same templates, told apart by the member pointers passed in.
 */
#include "engine/input/bindings.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "engine/field_codec.h"
#include "engine/input/virtual_input.h"

namespace gb {

namespace {

// Holds references only, so the file name and the error list must outlive it.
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
    // A value that is no list gives an empty result, while a bad item is dropped alone: ["A", 5,
    // "Left"] yields the codes of A and Left and one error at path[1].
    std::vector<Code> out;
    if (!j.is_array()) {
      Error(path, std::string("expected a list of ") + what + " names, got " + JsonKindName(j));
      return out;
    }
    for (size_t i = 0; i < j.size(); ++i) {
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

  // An absent section is fine and gives nullptr silently; one of the wrong type also gives nullptr
  // but leaves an error. Callers skip the section either way.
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

// Every list of a device, so a code can be looked for in the others.
template <class Bindings, class Code>
std::vector<std::vector<Code>*> AllLists(Bindings& b, std::vector<Code> Bindings::*left,
                                         std::vector<Code> Bindings::*right,
                                         std::vector<Code> Bindings::Button::*codes) {
  // These point into `b` itself, so its buttons must not be added or removed while the result is
  // in use.
  std::vector<std::vector<Code>*> all{&(b.*left), &(b.*right)};
  for (auto& button : b.buttons)
    all.push_back(&(button.*codes));
  return all;
}

// Example: with moveLeft [A, Left] and Jump [Space], giving Space to moveLeft leaves moveLeft
// [Space, Left] and Jump [A].
template <class Code>
bool Rebind(const std::vector<std::vector<Code>*>& all, std::vector<Code>* target, Code code) {
  if (!target)
    return false;
  // A code the control holds already only changes places with its first one, and the other lists
  // stay as they are.
  if (auto own = std::find(target->begin(), target->end(), code); own != target->end()) {
    std::iter_swap(target->begin(), own);
    return true;
  }
  for (std::vector<Code>* other : all) {
    if (other == target)
      continue;
    auto it = std::find(other->begin(), other->end(), code);
    if (it == other->end())
      continue;
    // With no first code to hand over, the other control simply loses this one and its list may
    // end up empty.
    if (target->empty())
      other->erase(it);
    else
      *it = target->front();
  }
  // Replaced only after the loop, which still needs the old first code for the swap.
  if (target->empty())
    target->push_back(code);
  else
    target->front() = code;
  return true;
}

// The two move names are matched before the buttons. The pointer returned leads into `b` and goes
// stale if its button list grows.
template <class Bindings, class Code>
std::vector<Code>* ListOf(Bindings& b, std::string_view control, std::vector<Code> Bindings::*left,
                          std::vector<Code> Bindings::*right,
                          std::vector<Code> Bindings::Button::*codes) {
  if (control == "moveLeft")
    return &(b.*left);
  if (control == "moveRight")
    return &(b.*right);
  for (auto& button : b.buttons)
    if (button.name == control)
      return &(button.*codes);
  return nullptr;
}

}  // namespace

std::vector<SDL_Scancode>* KeysOf(KeyboardBindings& b, std::string_view control) {
  return ListOf(b, control, &KeyboardBindings::moveLeft, &KeyboardBindings::moveRight,
                &KeyboardBindings::Button::keys);
}

std::vector<SDL_GameControllerButton>* PadsOf(GamepadBindings& b, std::string_view control) {
  return ListOf(b, control, &GamepadBindings::moveLeft, &GamepadBindings::moveRight,
                &GamepadBindings::Button::pads);
}

bool RebindKey(KeyboardBindings& b, std::string_view control, SDL_Scancode key) {
  return Rebind(AllLists(b, &KeyboardBindings::moveLeft, &KeyboardBindings::moveRight,
                         &KeyboardBindings::Button::keys),
                KeysOf(b, control), key);
}

bool RebindPad(GamepadBindings& b, std::string_view control, SDL_GameControllerButton pad) {
  return Rebind(AllLists(b, &GamepadBindings::moveLeft, &GamepadBindings::moveRight,
                         &GamepadBindings::Button::pads),
                PadsOf(b, control), pad);
}

std::string BindingPath(bool gamepad, std::string_view control) {
  std::string path = gamepad ? "input.gamepad." : "input.keyboard.";
  // The move lists sit directly under the device, buttons one level deeper. The name is not
  // checked against the bindings.
  if (control != "moveLeft" && control != "moveRight")
    path += "buttons.";
  return path + std::string(control);
}

// Order is kept, since the first key is the one a rebind replaces.
Json KeyNames(const std::vector<SDL_Scancode>& keys) {
  Json out = Json::array();
  for (SDL_Scancode k : keys)
    out.push_back(SDL_GetScancodeName(k));
  return out;
}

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
    // A missing list keeps the default from the struct. One that is present replaces it, even when
    // errors leave it empty.
    if (auto it = kb->find("moveLeft"); it != kb->end())
      out.keyboard.moveLeft = r.Keys(*it, "input.keyboard.moveLeft");
    if (auto it = kb->find("moveRight"); it != kb->end())
      out.keyboard.moveRight = r.Keys(*it, "input.keyboard.moveRight");
    // A known button is kept even if none of its keys could be read, so it still has a list to
    // rebind; a button left out of the settings has none.
    if (const Json* buttons = r.Object(*kb, "buttons", "input.keyboard"))
      for (const auto& [name, keys] : buttons->items())
        if (r.Control(name, "input.keyboard.buttons." + name))
          out.keyboard.buttons.push_back({name, r.Keys(keys, "input.keyboard.buttons." + name)});
  }
  if (const Json* pad = r.Object(input, "gamepad", "input")) {
    if (auto it = pad->find("deadZone"); it != pad->end()) {
      // Below 1 because GamepadSource::Apply divides by 1 - deadZone. A refused value leaves the
      // default of 0.25.
      if (it->is_number() && it->get<float>() >= 0 && it->get<float>() < 1)
        out.gamepad.deadZone = it->get<float>();
      else
        r.Error("input.gamepad.deadZone", "expected a number from 0 to below 1, got " + it->dump());
    }
    if (auto it = pad->find("moveLeft"); it != pad->end())
      out.gamepad.moveLeft = r.Pads(*it, "input.gamepad.moveLeft");
    if (auto it = pad->find("moveRight"); it != pad->end())
      out.gamepad.moveRight = r.Pads(*it, "input.gamepad.moveRight");
    if (const Json* buttons = r.Object(*pad, "buttons", "input.gamepad"))
      for (const auto& [name, pads] : buttons->items())
        if (r.Control(name, "input.gamepad.buttons." + name))
          out.gamepad.buttons.push_back({name, r.Pads(pads, "input.gamepad.buttons." + name)});
  }
  return out;
}

}  // namespace gb
