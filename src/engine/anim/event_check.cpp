/*
 * Resolves an animator controller's name in scene data to a checked reference, and matches the
 * messages of its clip events against the components of the object that plays them. A read narrows
 * step by step, from the JSON's kind to the content file, the parsed controller and its events,
 * and the first step that fails puts its reason in err and ends the read. The event check stands
 * on its own as UnansweredEvents, which needs just a parsed controller and an object.
 */
#include "engine/anim/event_check.h"

#include <cstdio>
#include <filesystem>

#include "engine/anim/controller_cache.h"
#include "engine/world.h"

namespace gb {
namespace {

// One component is enough, and its type may know the name either as a message or as a routine.
bool Answers(const GameObject& obj, const std::string& message) {
  for (const auto& c : obj.components())
    if (c->type().FindMessage(message) || c->type().FindRoutine(message))
      return true;
  return false;
}

std::string Seconds(float t) {
  char text[32];
  // %g drops trailing zeros, so 0.2 prints as "0.2 s" and 1.0 as "1 s".
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(t));
  return text;
}

}  // namespace

std::string UnansweredEvents(const AnimatorController& controller, const GameObject& obj) {
  std::string out;
  for (const AnimationClip& clip : controller.clips)
    for (const ClipEvent& e : clip.events)
      if (!Answers(obj, e.message))
        out += (out.empty() ? "" : "; ") + std::string("clip '") + clip.name + "' at " +
               Seconds(e.time) + ": '" + e.message + "'";
  return out;
}

bool FieldCodec<ControllerRef>::Read(const Json& j, ControllerRef& out, LoadContext& ctx,
                                     std::string& err) {
  // Null and an empty text both mean no controller and succeed with an empty reference.
  if (j.is_null())
    return out.clear(), true;
  if (!j.is_string())
    return err = "expected a controller name, got " + JsonKindName(j), false;
  const std::string name = j.get<std::string>();
  if (name.empty())
    return out.clear(), true;
  const Content* content = ctx.world ? ctx.world->content() : nullptr;
  if (!content)
    return err = "no content to find controller '" + name + "' in", false;
  // With an error code, a failing file system query reads as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(ControllerPath(*content, name), ec))
    return err = "no controller '" + name + "' in anims", false;
  const auto controller = FindController(*content, name);
  if (!controller) {
    // FindController tells only that it failed, so the controller is read again to collect the
    // reasons; the first one goes into the message.
    std::vector<LoadError> why;
    ReadController(*content, name, why);
    err = "controller '" + name + "' cannot be loaded";
    if (!why.empty())
      err += ": " + why.front().ToString();
    return false;
  }
  // The name is kept either way: a missing receiver only warns when the event fires.
  out = name;
  if (!ctx.object)
    return true;
  const std::string unanswered = UnansweredEvents(*controller, *ctx.object);
  if (unanswered.empty())
    return true;
  // This failure differs from those above: out already holds the name when false is returned.
  err = "no component of '" + ctx.object->path() + "' answers the events of controller '" + name +
        "': " + unanswered;
  return false;
}

}  // namespace gb
