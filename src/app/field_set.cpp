/*
 * Splits one command-line text into path, component, field and JSON value, then writes that value
 * into an object of a loaded world. Parsing needs no world, so a malformed text is refused before
 * any scene exists, while names are looked up only on a scene. FieldSets keeps the parsed entries
 * and applies them again in its scene callback.
 */
#include "app/field_set.h"

#include "engine/core/json_read.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {

std::optional<FieldSet> ParseFieldSet(const std::string& text, std::string& error) {
  // Searching back from the first '=' lets both path and value hold colons: "A:B:Spawn.rate=x:y"
  // gives the path "A:B" and the value "x:y".
  const size_t colon = text.rfind(':', text.find('='));
  const size_t equals = text.find('=');
  const size_t dot = colon == std::string::npos ? std::string::npos : text.find('.', colon);
  // A dot past the '=' belongs to the value, as in "Match:Spawn=1.5", so no field was named.
  if (colon == std::string::npos || equals == std::string::npos || dot == std::string::npos ||
      colon == 0 || dot > equals || dot == colon + 1 || dot + 1 == equals) {
    error = "expected PATH:Component.field=VALUE, got '" + text + "'";
    return std::nullopt;
  }
  FieldSet set;
  set.text = text;
  set.path = text.substr(0, colon);
  set.component = text.substr(colon + 1, dot - colon - 1);
  set.field = text.substr(dot + 1, equals - dot - 1);
  const std::string value = text.substr(equals + 1);
  std::string parseError;
  if (std::optional<nlohmann::json> parsed = ParseJson(value, parseError))
    set.value = std::move(*parsed);
  else if (parseError.starts_with("not valid JSON"))
    set.value = value;  // a template or sprite name needs no quotes on a command line
  else
    return error = "'" + text + "': " + parseError, std::nullopt;
  return set;
}

bool ApplyFieldSet(World& world, const FieldSet& set, std::string& error) {
  GameObject* obj = world.Find(set.path);
  if (!obj) {
    error = "'" + set.text + "': no object at path '" + set.path + "'";
    return false;
  }
  const TypeInfo* type = TypeRegistry::Get().Find(set.component);
  if (!type) {
    error = "'" + set.text + "': no component type '" + set.component + "'";
    return false;
  }
  // The first component that passes IsA wins and later ones are left alone. The field is then
  // looked up on the named type, not on the component's own.
  Component* target = nullptr;
  for (const auto& c : obj->components())
    if (c->type().IsA(*type))
      target = target ? target : c.get();
  if (!target) {
    error = "'" + set.text + "': object '" + set.path + "' has no " + set.component;
    return false;
  }
  const FieldInfo* field = type->FindField(set.field);
  if (!field) {
    error = "'" + set.text + "': " + set.component + " has no field '" + set.field + "'";
    return false;
  }
  LoadContext ctx;
  ctx.world = &world;
  ctx.file = "--set";
  ctx.objectPath = set.path;
  std::string why;
  if (!field->read(*target, set.value, ctx, why)) {
    error = "'" + set.text + "': " + set.component + "." + set.field + ": " + why;
    return false;
  }
  Log::Info("--set " + set.text);
  return true;
}

FieldSets::FieldSets(World& world, std::vector<FieldSet> sets, std::string startScene)
    : m_world(world), m_sets(std::move(sets)), m_startScene(std::move(startScene)) {
  m_world.AddSystem(this);
}

FieldSets::~FieldSets() {
  m_world.RemoveSystem(this);
}

void FieldSets::SceneLoaded(World& world) {
  // True at most once: a later load of the starting scene is treated like any other scene.
  const bool first = !m_started && world.sceneName() == m_startScene;
  m_started = m_started || first;
  for (const FieldSet& set : m_sets) {
    if (!first && !world.Find(set.path))
      continue;
    std::string error;
    if (ApplyFieldSet(world, set, error))
      continue;
    // Only the first error is kept, yet the remaining sets are still applied.
    if (first && m_error.empty())
      m_error = error;
    else if (!first)
      Log::Error("--set " + error);
  }
}

}  // namespace gb
