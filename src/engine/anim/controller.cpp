/*
 * Builds an AnimatorController from JSON and offers lookups by name on the result. Parsing runs
 * parameters, clips, states, then the default state, because each later part turns names into
 * indices of lists filled earlier. Errors are gathered with their JSON path and reading goes on
 * where it can, so one load reports many problems. A single error still makes ParseController
 * return null, so a half-read controller doesn't reach the caller.
 */
#include "engine/anim/controller.h"

#include "engine/core/std_compat.h"
#include "engine/field_codec.h"
#include "engine/log.h"

namespace gb {

// Linear search that gives the index of the first match, or -1. Conditions store this index, so
// the order of parameters must not change after parsing.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n)
      return static_cast<int>(i);
  return -1;
}

// The parser calls this too while it builds the list, so it finds only states already added.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n)
      return static_cast<int>(i);
  return -1;
}

// Remembered by name, not by text: a second, different warning about the same name is dropped too.
void AnimatorController::WarnOnce(std::string_view n, const std::string& text) const {
  if (m_warned.insert(std::string(n)).second)
    Log::Warning(text);
}

namespace {

// Strips spaces only, not tabs. The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return s;
}

// Fills one controller in one pass. It keeps references to the parse context and the output, so
// both must outlive it.
class ControllerParser {
 public:
  ControllerParser(const AnimParse& parse, AnimatorController& out) : m_parse(parse), m_out(out) {}

  // The order matters: conditions look up parameters, and states look up clips. A failed part
  // doesn't stop the next ones.
  bool Parse(const Json& j) {
    ReadParameters(j);
    ReadClips(j);
    ReadStates(j);
    ReadDefaultState(j);
    return m_ok;
  }

 private:
  // Errors of this class go through here, so that reporting one also fails the parse.
  void Error(const std::string& path, std::string message) {
    m_parse.Error(path, std::move(message));
    m_ok = false;
  }

  void ReadParameters(const Json& j) {
    auto params = j.find("parameters");
    if (params == j.end())
      return;
    if (!params->is_object())
      return Error("parameters", "expected an object of name: \"trigger\", \"bool\" or \"int\"");
    for (const auto& [name, desc] : params->items()) {
      const std::string path = "parameters." + name;
      AnimParameter p;
      p.name = name;
      // Both "Open": "trigger" and "counter": {"type": "int", "default": 3} are accepted. An
      // object without "type" is compared as a whole and ends in the error below.
      const Json& type = desc.is_object() && desc.contains("type") ? desc["type"] : desc;
      if (type == "trigger")
        p.kind = ParamKind::Trigger;
      else if (type == "bool")
        p.kind = ParamKind::Bool;
      else if (type == "int")
        p.kind = ParamKind::Int;
      else {
        Error(path, "the type must be \"trigger\", \"bool\" or \"int\", got " + type.dump());
        // The parameter is left out, so conditions that name it report an error as well.
        continue;
      }
      // Defaults are stored as whole numbers, true as 1 and false as 0. A trigger takes no
      // default, and an int refuses 1.5; both end in the last error.
      if (desc.is_object() && desc.contains("default")) {
        const Json& d = desc["default"];
        if (p.kind == ParamKind::Bool && d.is_boolean())
          p.defaultValue = d.get<bool>() ? 1 : 0;
        else if (std::string err; p.kind == ParamKind::Int && d.is_number_integer()) {
          if (!ReadWholeNumber(d, p.defaultValue, err))
            Error(path + ".default", err);
        } else
          Error(path + ".default", "does not fit a " + type.get<std::string>() + " parameter");
      }
      // Added even when its default was bad, so conditions that use it don't report a missing
      // parameter on top.
      m_out.parameters.push_back(std::move(p));
    }
  }

  void ReadClips(const Json& j) {
    auto clips = j.find("clips");
    if (clips == j.end())
      return;
    if (!clips->is_object())
      return Error("clips", "expected an object of clip name: clip");
    for (const auto& [name, desc] : clips->items()) {
      AnimationClip clip;
      clip.name = name;
      // ParseClip writes its errors straight to the shared list, past Error above, so the failure
      // has to be noted here.
      if (!ParseClip(desc, "clips." + name, m_parse, clip))
        m_ok = false;
      // A broken clip keeps its place, so states naming it don't raise a second error.
      m_out.clips.push_back(std::move(clip));
    }
  }

  int FindClip(std::string_view name) const {
    for (size_t i = 0; i < m_out.clips.size(); ++i)
      if (m_out.clips[i].name == name)
        return static_cast<int>(i);
    return -1;
  }

  void ReadStates(const Json& j) {
    auto states = j.find("states");
    // Unlike parameters and clips, states are required, and an empty object counts as missing.
    if (states == j.end() || !states->is_object() || states->empty())
      return Error("states", "missing \"states\" (an object of state name: state)");
    // Names first: transitions may lead to states later in the file.
    for (const auto& [name, desc] : states->items()) {
      m_out.states.emplace_back();
      m_out.states.back().name = name;
    }
    // The list has its full size by now, so the reference passed to ReadState can't be invalidated
    // by growth.
    for (const auto& [name, desc] : states->items())
      ReadState(desc, "states." + name, m_out.states[m_out.FindState(name)]);
    if (auto any = j.find("anyState"); any != j.end())
      ReadTransitions(*any, "anyState", true, m_out.anyState);
  }

  void ReadState(const Json& desc, const std::string& path, AnimState& state) {
    if (!desc.is_object())
      return Error(path, "expected a state object");
    // A state may leave out its clip or set it to null; only a clip that is given but not found is
    // an error.
    if (auto clip = desc.find("clip"); clip != desc.end() && !clip->is_null()) {
      state.clip = clip->is_string() ? FindClip(clip->get<std::string>()) : -1;
      if (state.clip < 0)
        Error(path + ".clip", "no clip named " + clip->dump() + " in \"clips\"");
    }
    if (auto speed = desc.find("speed"); speed != desc.end()) {
      // The lower limit is 0: a state may stand still but not play backwards.
      if (std::string err; !ReadAnimNumber(*speed, 0, state.speed, err))
        Error(path + ".speed", err);
    }
    if (auto list = desc.find("transitions"); list != desc.end())
      ReadTransitions(*list, path + ".transitions", false, state.transitions);
  }

  void ReadTransitions(const Json& list, const std::string& path, bool anyState,
                       std::vector<AnimTransition>& out) {
    if (!list.is_array())
      return Error(path, "expected an array of transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      AnimTransition t;
      // A bad transition is dropped and the rest are still read; the good ones keep their file
      // order.
      if (ReadTransition(list[i], path + "[" + std::to_string(i) + "]", anyState, t))
        out.push_back(std::move(t));
    }
  }

  // Returns false after reporting an error. The target state must already be in the list, which
  // ReadStates sees to by adding all names first.
  bool ReadTransition(const Json& j, const std::string& path, bool anyState, AnimTransition& t) {
    if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
      Error(path, "a transition needs \"to\" (a state name)");
      return false;
    }
    t.to = m_out.FindState(j["to"].get<std::string>());
    if (t.to < 0) {
      Error(path + ".to", "no state named " + j["to"].dump());
      return false;
    }
    // Counted in clip lengths, not seconds: 0.75 is three quarters through the clip. Values above
    // 1 are allowed, negative ones are not.
    if (auto exit = j.find("exitTime"); exit != j.end()) {
      float exitTime = 0;
      if (std::string err; !ReadAnimNumber(*exit, 0, exitTime, err)) {
        Error(path + ".exitTime", "expected a normalised time (1 is the clip's end): " + err);
        return false;
      }
      t.exitTime = exitTime;
    }
    if (auto self = j.find("canTransitionToSelf"); self != j.end()) {
      // On a state's own transition the key is refused even when its value is false.
      if (!anyState || !self->is_boolean()) {
        Error(path + ".canTransitionToSelf", "true or false, on any-state transitions only");
        return false;
      }
      t.canTransitionToSelf = self->get<bool>();
    }
    if (auto keep = j.find("keepPhase"); keep != j.end()) {
      if (!keep->is_boolean()) {
        Error(path + ".keepPhase", "expected true or false");
        return false;
      }
      t.keepPhase = keep->get<bool>();
    }
    // Without "when" the transition is valid and has no conditions.
    auto when = j.find("when");
    if (when == j.end())
      return true;
    if (!when->is_array()) {
      Error(path + ".when", "expected an array of conditions");
      return false;
    }
    // Goes through the whole list after a failure, so each bad condition gets its own message.
    bool ok = true;
    for (size_t i = 0; i < when->size(); ++i) {
      AnimCondition c;
      if (ReadCondition((*when)[i], path + ".when[" + std::to_string(i) + "]", c))
        t.conditions.push_back(c);
      else
        ok = false;
    }
    return ok;
  }

  // "Open" (a trigger, or a bool that is true), "!grounded", "counter == 2", "counter != 2",
  // "counter > 1", "counter < 3", "grounded == false".
  bool ReadCondition(const Json& j, const std::string& path, AnimCondition& c) {
    if (!j.is_string()) {
      Error(path, "expected a condition text such as \"Open\", \"!grounded\" or \"counter > 1\"");
      return false;
    }
    const std::string text = j.get<std::string>();
    std::string_view name = Trim(text);
    std::string_view operand;
    bool negated = false;
    // Set stands for "no operator found" until the parameter's kind is known.
    c.op = CondOp::Set;
    static constexpr std::pair<std::string_view, CondOp> kOps[] = {{"==", CondOp::Equals},
                                                                   {"!=", CondOp::NotEquals},
                                                                   {">", CondOp::Greater},
                                                                   {"<", CondOp::Less}};
    // The first symbol in table order that occurs anywhere in the text wins. "counter >= 2" splits
    // at ">" and leaves "= 2", which the int case refuses, so >= and <= are not supported.
    for (const auto& [symbol, op] : kOps) {
      if (size_t at = name.find(symbol); at != std::string_view::npos) {
        // The operand has to be cut out first, since the next line shortens name.
        operand = Trim(name.substr(at + symbol.size()));
        name = Trim(name.substr(0, at));
        c.op = op;
        break;
      }
    }
    // Only without an operator: in "!grounded == true" the "!" stays part of the name that is
    // looked up.
    if (c.op == CondOp::Set && name.starts_with('!')) {
      negated = true;
      name = Trim(name.substr(1));
    }
    c.parameter = m_out.FindParameter(name);
    if (c.parameter < 0) {
      Error(path, "no parameter named '" + std::string(name) + "'");
      return false;
    }
    const ParamKind kind = m_out.parameters[c.parameter].kind;
    auto bad = [&](const std::string& why) {
      Error(path, "'" + text + "': " + why);
      return false;
    };
    switch (kind) {
      case ParamKind::Trigger:
        if (c.op != CondOp::Set || negated)
          return bad("a trigger is tested by its name alone");
        return true;
      case ParamKind::Bool:
        // Bools end up as comparisons with 0 or 1: "grounded" becomes Equals 1 and "!grounded"
        // Equals 0. Only triggers keep Set.
        if (c.op == CondOp::Set)
          return c.op = CondOp::Equals, c.value = negated ? 0 : 1, true;
        if ((c.op != CondOp::Equals && c.op != CondOp::NotEquals) ||
            (operand != "true" && operand != "false"))
          return bad("a bool is tested as \"name\", \"!name\" or \"name == true/false\"");
        c.value = operand == "true" ? 1 : 0;
        return true;
      case ParamKind::Int: {
        // The number must fill the whole operand: "counter > 1" gives Greater and 1, while
        // "counter > 1x" stops at the x and is refused. A bare "counter" is refused for having no
        // operator.
        const auto [end, ec] = FromChars(operand.data(), operand.data() + operand.size(), c.value);
        if (c.op == CondOp::Set || ec != std::errc() || end != operand.data() + operand.size())
          return bad("an int is compared with ==, !=, > or < and a whole number");
        return true;
      }
    }
    return true;
  }

  void ReadDefaultState(const Json& j) {
    // ReadStates has already reported the missing states.
    if (m_out.states.empty())
      return;
    auto def = j.find("defaultState");
    if (def == j.end()) {
      // A lone state may go without "defaultState"; with two or more the file has to choose.
      if (m_out.states.size() > 1)
        Error("defaultState", "missing \"defaultState\" (the state the animator starts in)");
      return;
    }
    m_out.defaultState = def->is_string() ? m_out.FindState(def->get<std::string>()) : -1;
    if (m_out.defaultState < 0)
      Error("defaultState", "no state named " + def->dump());
  }

  const AnimParse& m_parse;
  AnimatorController& m_out;
  bool m_ok = true;
};

}  // namespace

// Appends to errors without clearing it, so one list can serve several files. The name and file
// are set before parsing and play no part in its success.
std::shared_ptr<const AnimatorController> ParseController(const Json& j, std::string name,
                                                          const std::string& file,
                                                          std::vector<LoadError>& errors) {
  auto out = std::make_shared<AnimatorController>();
  out->name = std::move(name);
  out->file = file;
  AnimParse parse{file, errors};
  if (!ControllerParser(parse, *out).Parse(j))
    return nullptr;
  return out;
}

}  // namespace gb
