/*
 * Looks up by name what types declare, and turns JSON into the values of their fields. A type's
 * lookups go through its own list first and then through its bases. The codecs check the kind and
 * range of a value and return false with a worded error when it does not fit. Names of layers,
 * scenes, templates and objects need the LoadContext: its world leads to the content and project,
 * and its root, if set, is where relative object paths start.
 */
#include "engine/core/reflect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content.h"
#include "engine/object.h"
#include "engine/world.h"

namespace gb {

// --- TypeInfo

template <class List>
static auto FindByName(const List& list, std::string_view name) -> decltype(&list.front()) {
  // The result points into the list itself, so it holds only as long as the list is not resized.
  for (const auto& item : list)
    if (item.name == name)
      return &item;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  // Nearest type first: a field declared again in a derived type hides its base's.
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto* f = FindByName(t->fields, n))
      return f;
  return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto* m = FindByName(t->messages, n))
      return m;
  return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (auto* r = FindByName(t->routines, n))
      return r;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  // Bases come first, and a name declared in both appears twice, unlike in FindField.
  if (base)
    out = base->AllFields();
  for (const FieldInfo& f : fields)
    out.push_back(&f);
  return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Types are compared by address, so two TypeInfo with one name are different types.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other)
      return true;
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  // Made at the first call, so types can register from static initialisers in whatever order these
  // run.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(TypeInfo* type) {
  // Adding the same TypeInfo again changes nothing; of two with one name, Find gives the one added
  // first.
  if (std::find(m_types.begin(), m_types.end(), type) == m_types.end())
    m_types.push_back(type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const TypeInfo* t : m_types)
    if (t->name == name)
      return t;
  return nullptr;
}

bool CallMessage(Component& component, std::string_view name, const Value& arg) {
  // A message goes before a routine of the same name, and the routine does not get arg.
  if (const MessageInfo* m = component.type().FindMessage(name)) {
    m->call(component, arg);
    return true;
  }
  // A routine registered by name answers a message too, as animation events expect.
  if (component.type().FindRoutine(name))
    return component.StartRoutine(name);
  return false;
}

// --- codecs

std::string JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number with a fraction";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

bool ReadContentNumber(const Json& j, double& out, std::string& err) {
  if (!j.is_number())
    return err = "expected a number, got " + JsonKindName(j), false;
  const double v = j.get<double>();
  // The finite test is needed because ordering comparisons with NaN are false, so the size test
  // alone would let it through.
  if (!std::isfinite(v) || std::abs(v) > kMaxContentNumber)
    return err = "expected a number from -1000000 to 1000000, got " + j.dump(), false;
  out = v;
  return true;
}

bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, std::string& err) {
  // The -1 of a non-array falls below a minCount of 0 or more, so one test covers wrong kind and
  // wrong count.
  const int n = j.is_array() ? static_cast<int>(j.size()) : -1;
  if (n < minCount || n > maxCount) {
    err = "expected an array of " + std::to_string(minCount) +
          (maxCount > minCount ? " to " + std::to_string(maxCount) : std::string()) +
          " numbers, got " + JsonKindName(j);
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number())
      return err = "item " + std::to_string(i) + " is not a number", false;
    double v = 0;
    if (!ReadContentNumber(j[i], v, err))
      return err = "item " + std::to_string(i) + ": " + err, false;
    // Items before a bad one are already written when it is found, so a caller that must keep its
    // old value passes a buffer, as the colour codec does.
    out[i] = static_cast<float>(v);
  }
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext&, std::string& err) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // Six digits after '#' fill positions 1 to 6, so alpha starts at 7. "#ff8000" reads as 255,
    // 128, 0 and gives 1, about 0.502 and 0, with alpha left at 255, that is 1.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
                    (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1);
    if (!ok)
      return err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"", false;
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  // The fourth item is optional; without it alpha stays 1.
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4, err))
    return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldCodec<const Template*>::Read(const Json& j, const Template*& out, LoadContext& ctx,
                                       std::string& err) {
  // The comma form does the assignment and returns what follows it. Null is a valid value meaning
  // no template, while a failed lookup below returns false.
  if (j.is_null())
    return out = nullptr, true;
  if (j.is_object()) {
    // {"template": base, "overrides": {...}}: a variant made where it is used.
    Content* content = ctx.world ? ctx.world->content() : nullptr;
    if (!content)
      return err = "no content to make an inline template in", false;
    out = content->InlineTemplate(j, ctx.file, err);
    return out != nullptr;
  }
  if (!j.is_string())
    return err =
               "expected a template name or {\"template\", \"overrides\"}, got " + JsonKindName(j),
           false;
  out = ctx.FindTemplate(j.get<std::string>(), err);
  return out != nullptr;
}

Json FieldCodec<const Template*>::Write(const Template* t) {
  return t ? Json(t->name) : Json(nullptr);
}

namespace {
const Project* ProjectOf(const LoadContext& ctx) {
  const Content* content = ctx.world ? ctx.world->content() : nullptr;
  return content ? &content->project() : nullptr;
}

bool ReadLayer(const Json& j, const Project* project, int& out, std::string& err) {
  if (!j.is_string())
    return err = "expected a layer name, got " + JsonKindName(j), false;
  const std::string name = j.get<std::string>();
  // Without a project a name fails just as an unknown one does. The number is negative then, so
  // callers go by the result.
  out = project ? project->LayerByName(name) : -1;
  if (out < 0)
    return err = "no layer '" + name + "' in project.json", false;
  return true;
}
}  // namespace

bool AsLayer::Read(const Json& j, int& out, LoadContext& ctx, std::string& err) {
  return ReadLayer(j, ProjectOf(ctx), out, err);
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx,
                                 std::string& err) {
  if (!j.is_array())
    return err = "expected a list of layer names, got " + JsonKindName(j), false;
  LayerMask mask;
  for (size_t i = 0; i < j.size(); ++i) {
    int layer = -1;
    if (!ReadLayer(j[i], ProjectOf(ctx), layer, err))
      return err = "item " + std::to_string(i) + ": " + err, false;
    // One bit per layer: layers 3 and 5 give 8 + 32 = 40, and a name listed twice changes nothing.
    mask.bits |= 1 << layer;
  }
  out = mask;
  return true;
}

bool FieldCodec<SceneRef>::Read(const Json& j, SceneRef& out, LoadContext& ctx, std::string& err) {
  if (j.is_null())
    return out.clear(), true;
  if (!j.is_string())
    return err = "expected a scene name, got " + JsonKindName(j), false;
  std::string name = j.get<std::string>();
  const Content* content = ctx.world ? ctx.world->content() : nullptr;
  // An empty name, like null, means no scene and needs no content.
  if (!name.empty()) {
    if (!content)
      return err = "no content to find scene '" + name + "' in", false;
    // binary_search relies on SceneNames giving its names sorted.
    if (const auto scenes = content->SceneNames();
        !std::binary_search(scenes.begin(), scenes.end(), name))
      return err = "no scene '" + name + "' in scenes", false;
  }
  out = std::move(name);
  return true;
}

// --- LoadContext

GameObject* LoadContext::Resolve(std::string_view path, std::string& error) const {
  GameObject* found = nullptr;
  // "/Gate" is looked up from the scene even inside a template, "Gate" from the template's root;
  // without a root both go to the world.
  const bool fromScene = path.starts_with('/');
  if (root && !fromScene) {
    found = root->Find(path);
  } else if (world) {
    if (fromScene)
      path.remove_prefix(1);
    found = world->Find(path);
  }
  if (!found)
    error = std::string(fromScene ? kNoScenePath : "no object at path '") + std::string(path) + "'";
  return found;
}

const Template* LoadContext::FindTemplate(std::string_view name, std::string& error) const {
  Content* content = world ? world->content() : nullptr;
  if (!content)
    return error = "no content to find template '" + std::string(name) + "' in", nullptr;
  // Gathered locally, since the caller takes a single text: the first error becomes the reason.
  std::vector<LoadError> errors;
  const Template* t = content->FindTemplate(name, errors);
  if (!t) {
    error = "template '" + std::string(name) + "' cannot be loaded";
    if (!errors.empty())
      error += ": " + errors.front().message;
  }
  return t;
}

}  // namespace gb
