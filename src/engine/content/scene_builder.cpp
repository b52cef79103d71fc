#include "engine/content/scene_builder.h"

#include <algorithm>

#include "engine/world.h"

namespace gb {
namespace {
constexpr size_t kMaxTemplateDepth = 16;

std::string ChildPath(const GameObject* parent, const std::string& name) {
  return parent ? parent->path() + "/" + name : name;
}
}  // namespace

SceneBuilder::SceneBuilder(World& world, std::vector<LoadError>& errors)
    : m_world(world), m_errors(errors), m_savedWake(world.m_wakeNew) {
  world.m_wakeNew = false;
}

SceneBuilder::~SceneBuilder() {
  m_world.m_wakeNew = m_savedWake;
}

void SceneBuilder::Error(const LoadContext& ctx, std::string message) {
  m_errors.push_back({ctx.file, ctx.objectPath, std::move(message)});
}

GameObject* SceneBuilder::Build(const Json& desc, GameObject* parent, const LoadContext& ctx) {
  GameObject* obj = BuildAny(desc, parent, ctx);
  if (obj)
    m_roots.push_back(obj);
  return obj;
}

GameObject* SceneBuilder::BuildAny(const Json& desc, GameObject* parent, const LoadContext& ctx) {
  if (!desc.is_object()) {
    Error(ctx, "an object description must be a JSON object, got " + JsonKindName(desc));
    return nullptr;
  }
  auto tmpl = desc.find("template");
  if (tmpl == desc.end())
    return Create(desc, parent, ctx, false);

  LoadContext here = ctx;
  here.objectPath =
      ChildPath(parent, desc.value("name", tmpl->is_string() ? tmpl->get<std::string>() : "?"));
  if (!tmpl->is_string()) {
    Error(here, "\"template\" must be a template name");
    return nullptr;
  }
  const std::string name = tmpl->get<std::string>();
  std::vector<LoadError> found;
  const Template* t = m_world.content() ? m_world.content()->FindTemplate(name, found) : nullptr;
  if (!t) {
    Error(here, "template '" + name + "' cannot be loaded" +
                    (found.empty() ? std::string() : ": " + found.front().ToString()));
    return nullptr;
  }
  GameObject* obj = BuildTemplateAny(*t, parent, here);
  if (!obj)
    return nullptr;
  // The instance's own description overrides the template's root.
  here.objectPath = obj->path();
  ApplyObjectProperties(*obj, desc, here);
  if (auto it = desc.find("components"); it != desc.end())
    AddComponents(*obj, *it, here);
  if (auto it = desc.find("children"); it != desc.end())
    AddChildren(*obj, *it, here);
  if (auto it = desc.find("overrides"); it != desc.end())
    AddOverrides(*obj, *it, here);
  return obj;
}

GameObject* SceneBuilder::BuildTemplate(const Template& tmpl, GameObject* parent,
                                        const LoadContext& outer) {
  GameObject* obj = BuildTemplateAny(tmpl, parent, outer);
  if (obj)
    m_roots.push_back(obj);
  return obj;
}

GameObject* SceneBuilder::BuildTemplateAny(const Template& tmpl, GameObject* parent,
                                           const LoadContext& outer) {
  if (std::find(m_templateStack.begin(), m_templateStack.end(), tmpl.name) !=
          m_templateStack.end() ||
      m_templateStack.size() >= kMaxTemplateDepth) {
    std::string chain;
    for (const std::string& s : m_templateStack)
      chain += s + " -> ";
    // Named where the chain began: that is the place a reader can mend.
    Error(m_cycleStart, "template cycle: " + chain + tmpl.name);
    return nullptr;
  }
  if (m_templateStack.empty())
    m_cycleStart = outer;
  m_templateStack.push_back(tmpl.name);
  LoadContext inner;
  inner.world = &m_world;
  inner.file = tmpl.file;
  // A template may itself be an instance of another template, with its own overrides.
  GameObject* obj = tmpl.data.contains("template") ? BuildAny(tmpl.data, parent, inner)
                                                   : Create(tmpl.data, parent, inner, true);
  m_templateStack.pop_back();
  return obj;
}

GameObject* SceneBuilder::Create(const Json& desc, GameObject* parent, const LoadContext& ctx,
                                 bool templateRoot) {
  LoadContext here = ctx;
  std::string name = "GameObject";
  if (auto it = desc.find("name"); it != desc.end() && it->is_string()) {
    name = it->get<std::string>();
  } else if (!templateRoot) {
    here.objectPath = ChildPath(parent, "?");
    Error(here, "an object needs a \"name\"");
  }
  if (name.empty() || name.find('/') != std::string::npos) {
    here.objectPath = ChildPath(parent, name);
    Error(here, "object name '" + name + "' must be non-empty and have no '/'");
    name = "GameObject";
  }
  GameObject& obj = m_world.CreateObject(name, parent);
  here.objectPath = obj.path();
  if (templateRoot)
    here.root = &obj;
  ApplyObjectProperties(obj, desc, here);
  if (auto it = desc.find("components"); it != desc.end())
    AddComponents(obj, *it, here);
  if (auto it = desc.find("children"); it != desc.end())
    AddChildren(obj, *it, here);
  return &obj;
}

void SceneBuilder::ApplyObjectProperties(GameObject& obj, const Json& desc,
                                         const LoadContext& ctx) {
  static const char* kKnown[] = {"name",     "template", "layer",    "active",     "position",
                                 "rotation", "scale",    "children", "components", "overrides"};
  for (auto& [key, value] : desc.items())
    if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; }))
      Error(ctx, "unknown object property '" + key + "'");

  if (auto it = desc.find("name");
      it != desc.end() && it->is_string() && !it->get<std::string>().empty())
    obj.SetName(it->get<std::string>());
  if (auto it = desc.find("layer"); it != desc.end()) {
    int layer = -1;
    if (it->is_number_integer())
      layer = it->get<int>();
    else if (it->is_string() && m_world.content())
      layer = m_world.content()->project().LayerByName(it->get<std::string>());
    if (layer < 0 || layer > 31)
      Error(ctx, "unknown layer " + it->dump());
    else
      obj.SetLayer(layer);
  }
  if (auto it = desc.find("active"); it != desc.end()) {
    if (it->is_boolean())
      obj.SetActive(it->get<bool>());
    else
      Error(ctx, "\"active\" must be true or false");
  }
  auto vec = [&](const char* key, auto set) {
    auto it = desc.find(key);
    if (it == desc.end())
      return;
    float v[3] = {};
    std::string err;
    if (ReadFloats(*it, v, 2, 3, err))
      set(Vec3{v[0], v[1], v[2]});
    else
      Error(ctx, std::string(key) + ": " + err);
  };
  Transform& t = obj.transform();
  vec("position", [&](Vec3 v) { t.SetLocalPosition(v); });
  vec("rotation", [&](Vec3 v) { t.SetLocalEulerAngles(v); });
  vec("scale", [&](Vec3 v) {
    // A 2D scale [x, y] keeps z at 1.
    const auto& s = desc["scale"];
    t.SetLocalScale(s.size() == 2 ? Vec3{v.x, v.y, 1} : v);
  });
}

void SceneBuilder::AddComponents(GameObject& obj, const Json& list, const LoadContext& ctx) {
  if (!list.is_array())
    return Error(ctx, "\"components\" must be an array");
  for (const Json& c : list) {
    const auto type = c.is_object() ? c.find("type") : c.end();
    if (!c.is_object() || type == c.end() || !type->is_string()) {
      Error(ctx, "a component needs a \"type\"");
      continue;
    }
    const std::string typeName = type->get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || !info->factory) {
      Error(ctx, "unknown component type '" + typeName + "'");
      continue;
    }
    Component* comp = obj.AddComponent(*info);
    if (!comp)
      continue;
    for (auto& [key, value] : c.items()) {
      if (key == "type")
        continue;
      if (key == "enabled") {
        if (value.is_boolean())
          comp->SetEnabled(value.get<bool>());
        else
          Error(ctx, typeName + ".enabled must be true or false");
      } else if (key == "fields") {
        if (!value.is_object()) {
          Error(ctx, typeName + ": \"fields\" must be an object");
          continue;
        }
        for (auto& [field, v] : value.items())
          QueueField(*comp, field, v, ctx);
      } else {
        Error(ctx, typeName + ": unknown component property '" + key + "'");
      }
    }
  }
}

void SceneBuilder::AddChildren(GameObject& obj, const Json& list, const LoadContext& ctx) {
  if (!list.is_array())
    return Error(ctx, "\"children\" must be an array");
  for (const Json& child : list)
    BuildAny(child, &obj, ctx);
}

void SceneBuilder::AddOverrides(GameObject& obj, const Json& overrides, const LoadContext& ctx) {
  if (!overrides.is_object())
    return Error(ctx, "\"overrides\" must be an object");
  // Keys are "Type.field" for the instance root, "Child/Path/Type.field" below it.
  for (auto& [key, value] : overrides.items()) {
    const size_t slash = key.rfind('/');
    const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
    const std::string rest = slash == std::string::npos ? key : key.substr(slash + 1);
    const size_t dot = rest.find('.');
    if (dot == std::string::npos) {
      Error(ctx, "override '" + key + "' must name \"Type.field\"");
      continue;
    }
    GameObject* target = path.empty() ? &obj : obj.Find(path);
    if (!target) {
      Error(ctx, "override '" + key + "': no child '" + path + "' in the template");
      continue;
    }
    const std::string typeName = rest.substr(0, dot);
    Component* comp = nullptr;
    for (const auto& c : target->components())
      if (c->type().name == typeName) {
        comp = c.get();
        break;
      }
    if (!comp) {
      Error(ctx,
            "override '" + key + "': '" + target->path() + "' has no " + typeName + " component");
      continue;
    }
    QueueField(*comp, rest.substr(dot + 1), value, ctx);
  }
}

void SceneBuilder::QueueField(Component& c, const std::string& name, const Json& value,
                              const LoadContext& ctx) {
  const FieldInfo* field = c.type().FindField(name);
  if (!field) {
    Error(ctx, "unknown field '" + name + "' of " + c.type().name);
    return;
  }
  m_pending.push_back({&c, field, &value, ctx, c.type().name + "." + name});
}

void SceneBuilder::ApplyFields() {
  for (PendingField& p : m_pending) {
    std::string err;
    if (!p.field->read(*p.component, *p.value, p.ctx, err))
      Error(p.ctx, p.label + ": " + err);
  }
  m_pending.clear();
}

void SceneBuilder::Wake() {
  m_world.m_wakeNew = m_savedWake;
  // Children wake with their roots. A woken component may build more (Instantiate in Awake):
  // that goes through a builder of its own.
  std::vector<GameObject*> roots = std::move(m_roots);
  m_roots.clear();
  for (GameObject* obj : roots)
    if (obj->activeInHierarchy())
      obj->WakeTree();
}

}  // namespace gb
