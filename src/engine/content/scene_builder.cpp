/*
 * Turns JSON descriptions into objects in three steps, called in this order: Build or
 * BuildTemplate, then ApplyFields, then Wake. Building recurses through children, templates and
 * layout lines, creating objects and components at once but only queueing field values, as
 * pointers into the descriptions. ApplyFields reads the queue when all objects exist and then fits
 * box colliders to their sprites; Wake starts the recorded roots. Descriptions must therefore stay
 * alive and unmoved until ApplyFields has run. Errors are collected in the caller's list, and the
 * build goes on past most of them, so one run reports many.
 */
#include "engine/content/scene_builder.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/content/layout.h"
#include "engine/core/text_file.h"
#include "engine/physics.h"
#include "engine/render/render_system.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace gb {
namespace {
// Bounds both the walk along a template's bases and the nesting of templates during a build.
constexpr size_t kMaxTemplateDepth = 16;

std::string ChildPath(const GameObject* parent, const std::string& name) {
  return parent ? parent->path() + "/" + name : name;
}

// A template's root description after its bases: the first value found walking from the
// variant down to the base. `get` returns null where a level says nothing.
template <class Get>
Json FromTemplateChain(const Template* t, Content& content, Get get) {
  // The depth limit also ends the walk when templates name each other in a circle. A base that
  // cannot be found ends it too; its error is dropped here because building the piece looks the
  // base up again and reports it.
  for (size_t depth = 0; t && depth < kMaxTemplateDepth; ++depth) {
    if (Json v = get(t->data); !v.is_null())
      return v;
    auto base = t->data.find("template");
    if (base == t->data.end() || !base->is_string())
      break;
    std::vector<LoadError> ignored;
    t = content.FindTemplate(base->get<std::string>(), ignored);
  }
  return nullptr;
}

Json TemplateRootName(const Template* t, Content& content) {
  return FromTemplateChain(t, content, [](const Json& d) { return d.value("name", Json()); });
}

// Within one level an override is asked before the components, as the build applies it after them.
// A SpriteRenderer whose fields name no sprite gives null, which sends the walk on to the base.
Json TemplateSprite(const Template* t, Content& content) {
  return FromTemplateChain(t, content, [](const Json& d) {
    if (auto o = d.find("overrides"); o != d.end() && o->is_object())
      if (auto s = o->find("SpriteRenderer.sprite"); s != o->end())
        return *s;
    if (auto cs = d.find("components"); cs != d.end() && cs->is_array())
      for (const Json& c : *cs)
        if (c.is_object() && c.contains("type") && c["type"] == "SpriteRenderer")
          if (auto f = c.find("fields"); f != c.end() && f->is_object())
            return f->value("sprite", Json());
    return Json();
  });
}
}  // namespace

// The world's wake flag is saved before it is cleared, so that nothing created during the build
// wakes with its fields still unread. Wake or the destructor puts the saved value back, which lets
// builders nest.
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

// Only the outermost object is recorded as a root. Children go through BuildAny instead, or Wake
// would reach them both by themselves and through their parent.
GameObject* SceneBuilder::Build(const Json& desc, GameObject* parent, const LoadContext& ctx) {
  GameObject* obj = BuildAny(desc, parent, ctx);
  if (obj)
    m_roots.push_back(obj);
  return obj;
}

// Handles three shapes: a bare layout entry, a plain object (passed to Create) and an instance of
// a template. `templateRoot` is true when the description is itself a template's, a variant of
// another one. Null means that no single object came of it, which for a bare layout is no error.
GameObject* SceneBuilder::BuildAny(const Json& desc, GameObject* parent, const LoadContext& ctx,
                                   bool templateRoot) {
  if (!desc.is_object()) {
    Error(ctx, "an object description must be a JSON object, got " + JsonKindName(desc));
    return nullptr;
  }
  auto tmpl = desc.find("template");
  if (tmpl == desc.end() && desc.contains("layout") && !desc.contains("name")) {
    // A bare layout entry: its pieces stand where the entry stands.
    for (auto& [key, value] : desc.items())
      if (key != "layout")
        Error(ctx, "a layout entry without a name takes only \"layout\", not '" + key + "'");
    AddLayout(parent, desc["layout"], ctx);
    return nullptr;
  }
  if (tmpl == desc.end())
    return Create(desc, parent, ctx, false);

  // No object exists yet, so errors get a path put together from the instance's own name, else the
  // template's name, else "?".
  LoadContext here = ctx;
  const auto ownName = desc.find("name");
  const bool named = ownName != desc.end() && ownName->is_string();
  here.objectPath = ChildPath(parent, named               ? ownName->get<std::string>()
                                      : tmpl->is_string() ? tmpl->get<std::string>()
                                                          : "?");
  if (!tmpl->is_string()) {
    Error(here, "\"template\" must be a template name");
    return nullptr;
  }
  if (ownName != desc.end() && !named)
    Error(here, "\"name\" must be a text, got " + JsonKindName(*ownName));
  const std::string name = tmpl->get<std::string>();
  std::vector<LoadError> found;
  // A world without content finds no template, and the message then carries no further cause.
  const Template* t = m_world.content() ? m_world.content()->FindTemplate(name, found) : nullptr;
  if (!t) {
    Error(here, "template '" + name + "' cannot be loaded" +
                    (found.empty() ? std::string() : ": " + found.front().ToString()));
    return nullptr;
  }
  // The template is built in full first and the instance's description is laid over it. The order
  // matters for fields: both queue values, and the one queued later wins.
  GameObject* obj = BuildTemplateAny(*t, parent, here);
  if (!obj)
    return nullptr;
  // The instance's own description overrides the template's root. A variant's additions name
  // paths from its root, as the template they extend does.
  here.objectPath = obj->path();
  if (templateRoot)
    here.root = obj;
  ApplyObjectProperties(*obj, desc, here);
  // Errors of what follows name the instance by its own name, not its template's.
  here.objectPath = obj->path();
  if (auto it = desc.find("components"); it != desc.end())
    AddComponents(*obj, *it, here);
  if (auto it = desc.find("children"); it != desc.end())
    AddChildren(*obj, *it, here);
  // Laid out before the overrides, which may name the pieces.
  if (auto it = desc.find("layout"); it != desc.end())
    AddLayout(obj, *it, here);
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

// Keeps the names of the templates now being built on a stack. Asking for one already there is a
// cycle: with "a" and "b" on the stack, another "a" reports "template cycle: a -> b -> a" and
// builds nothing.
GameObject* SceneBuilder::BuildTemplateAny(const Template& tmpl, GameObject* parent,
                                           const LoadContext& outer) {
  const bool cycle =
      std::find(m_templateStack.begin(), m_templateStack.end(), tmpl.name) != m_templateStack.end();
  if (cycle || m_templateStack.size() >= kMaxTemplateDepth) {
    std::string chain;
    for (const std::string& s : m_templateStack)
      chain += s + " -> ";
    // Named where the chain began: that is the place a reader can mend.
    Error(m_cycleStart, (cycle ? "template cycle: "
                               : "templates nested too deep (more than " +
                                     std::to_string(kMaxTemplateDepth) + "): ") +
                            chain + tmpl.name);
    return nullptr;
  }
  // Only the outermost template sets this, so an error found levels deeper still points at the
  // place that started the chain.
  if (m_templateStack.empty())
    m_cycleStart = outer;
  m_templateStack.push_back(tmpl.name);
  // What the template holds is no line of the layout that placed it.
  const std::string line = std::exchange(m_linePrefix, std::string());
  // A fresh context, not a copy of the outer one: errors inside the template name the template's
  // file, and its root is set once the root object exists.
  LoadContext inner;
  inner.world = &m_world;
  inner.file = tmpl.file;
  // A template may itself be an instance of another template, with its own overrides.
  GameObject* obj = tmpl.data.contains("template") ? BuildAny(tmpl.data, parent, inner, true)
                                                   : Create(tmpl.data, parent, inner, true);
  // Popped when done, so the same template may be used many times side by side; only a template
  // inside itself counts as a cycle.
  m_templateStack.pop_back();
  m_linePrefix = line;
  return obj;
}

// A missing or bad name is reported but does not stop the build: the object is created as
// "GameObject", so errors in its components and children come out in the same run.
GameObject* SceneBuilder::Create(const Json& desc, GameObject* parent, const LoadContext& ctx,
                                 bool templateRoot) {
  LoadContext here = ctx;
  std::string name = "GameObject";
  if (auto it = desc.find("name"); it != desc.end() && it->is_string()) {
    name = it->get<std::string>();
  } else if (it != desc.end()) {
    // A template root may go unnamed (its instances name it), but not misnamed.
    here.objectPath = ChildPath(parent, "?");
    Error(here, "\"name\" must be a text, got " + JsonKindName(*it));
  } else if (!templateRoot) {
    here.objectPath = ChildPath(parent, "?");
    Error(here, "an object needs a \"name\"");
  }
  // Paths join names with '/', so a name holding one could not be told from a child's path.
  if (name.empty() || name.find('/') != std::string::npos) {
    here.objectPath = ChildPath(parent, name);
    Error(here, "object name '" + name + "' must be non-empty and have no '/'");
    name = "GameObject";
  }
  // From here on errors use the object's real path instead of the one put together from the
  // description.
  GameObject& obj = m_world.CreateObject(name, parent);
  here.objectPath = obj.path();
  if (templateRoot)
    here.root = &obj;
  ApplyObjectProperties(obj, desc, here);
  if (auto it = desc.find("components"); it != desc.end())
    AddComponents(obj, *it, here);
  if (auto it = desc.find("children"); it != desc.end())
    AddChildren(obj, *it, here);
  if (auto it = desc.find("layout"); it != desc.end())
    AddLayout(&obj, *it, here);
  return &obj;
}

// Shared by plain objects and template instances. A key that is absent changes nothing, so an
// instance keeps whatever its template set and it does not mention.
void SceneBuilder::ApplyObjectProperties(GameObject& obj, const Json& desc,
                                         const LoadContext& ctx) {
  static const char* kKnown[] = {"name",       "template",  "layer", "active",
                                 "position",   "rotation",  "scale", "children",
                                 "components", "overrides", "layout"};
  // By name, not a structured binding: clang 14 (the fuzz and browser builds) cannot capture
  // those.
  for (const auto& item : desc.items()) {
    const std::string& key = item.key();
    if (std::none_of(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return key == k; }))
      Error(ctx, "unknown object property '" + key + "'");
  }

  if (auto it = desc.find("name");
      it != desc.end() && it->is_string() && !it->get<std::string>().empty())
    obj.SetName(it->get<std::string>());
  // Anything but a string, or a world without content, gives -1 and so falls into the same error
  // as an unknown name. Valid layers are 0 to 31.
  if (auto it = desc.find("layer"); it != desc.end()) {
    // Layers are named in project.json: a number in content is a layer nobody can read.
    const int layer = it->is_string() && m_world.content()
                          ? m_world.content()->project().LayerByName(it->get<std::string>())
                          : -1;
    if (layer < 0 || layer > 31)
      Error(ctx, "unknown layer " + it->dump() +
                     (it->is_string() ? "" : " (a layer is a name from project.json)"));
    else
      obj.SetLayer(layer);
  }
  if (auto it = desc.find("active"); it != desc.end()) {
    if (it->is_boolean())
      obj.SetActive(it->get<bool>());
    else
      Error(ctx, "\"active\" must be true or false");
  }
  // Takes two or three numbers. The array starts at zero, so a position of [3, 4] becomes (3, 4,
  // 0).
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
    const auto s = desc.find("scale");
    // The lookup above cannot miss, as this runs only after `vec` found the same key. Without the
    // size check a 2D scale would flatten z to 0.
    t.SetLocalScale(s->size() == 2 ? Vec3{v.x, v.y, 1} : v);
  });
}

// A broken entry is reported and skipped, and the rest of the list is still added.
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
    // Each box is remembered, whether from a scene or a template, for FitColliders to size at the
    // end.
    if (auto* box = dynamic_cast<BoxCollider2D*>(comp))
      m_boxes.push_back(box);
    for (auto& [key, value] : c.items()) {
      if (key == "type")
        continue;
      // Takes effect at once, unlike the values under "fields", which wait for ApplyFields.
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

// "Door/Panel/SpriteRenderer.sprite" splits at its last '/' into the path "Door/Panel" and the
// rest, which splits at its first '.' into type and field. Cutting the path off first lets a
// child's name contain dots.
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
      Error(ctx, m_linePrefix + "override '" + key + "' must name \"Type.field\"");
      continue;
    }
    // The path is looked up among objects already built, so children and layout must be in place
    // before this runs.
    GameObject* target = path.empty() ? &obj : obj.Find(path);
    if (!target) {
      Error(ctx, m_linePrefix + "override '" + key + "': no child '" + path + "' in the template");
      continue;
    }
    const std::string typeName = rest.substr(0, dot);
    Component* comp = nullptr;
    // The first component of the type is taken; with two of the same type on one object, an
    // override cannot reach the second.
    for (const auto& c : target->components())
      if (c->type().name == typeName) {
        comp = c.get();
        break;
      }
    if (!comp) {
      Error(ctx, m_linePrefix + "override '" + key + "': '" + target->path() + "' has no " +
                     typeName + " component");
      continue;
    }
    QueueField(*comp, rest.substr(dot + 1), value, ctx, m_linePrefix);
  }
}

// Checks the field's name now but leaves its value unread. `value` is kept by address and must not
// be a temporary.
void SceneBuilder::QueueField(Component& c, const std::string& name, const Json& value,
                              const LoadContext& ctx, const std::string& where) {
  const FieldInfo* field = c.type().FindField(name);
  if (!field) {
    Error(ctx, where + "unknown field '" + name + "' of " + c.type().name);
    return;
  }
  // Writing either size or offset exempts the box from fitting altogether, so a hand-set size also
  // keeps its offset. A value replaced later still counts.
  if (dynamic_cast<BoxCollider2D*>(&c) && (name == "size" || name == "offset"))
    m_sizedBoxes.insert(&c);
  // A later value of the same field (an instance's over its template's) is the one read: the
  // earlier one may name what only another scene has (a template's "/Hero").
  const auto [slot, fresh] = m_pendingIndex.try_emplace({&c, field}, m_pending.size());
  // Say a template queued a size in slot 3 and the instance now queues its own as slot 7: slot 3
  // is emptied and the index points to 7. Emptying instead of erasing keeps the other stored slot
  // numbers right.
  if (!fresh) {
    m_pending[slot->second].value = nullptr;
    slot->second = m_pending.size();
  }
  m_pending.push_back({&c, field, &value, ctx, where + c.type().name + "." + name});
}

// Each line stands alone: a broken one is reported and the next is read. Lines are numbered from
// 1, with blanks and comments counted, so the number matches the place in the array.
void SceneBuilder::AddLayout(GameObject* parent, const Json& lines, const LoadContext& ctx) {
  if (!lines.is_array())
    return Error(ctx, "\"layout\" must be an array of lines");
  std::map<std::string, int> counts;  // running numbers of unnamed pieces, by kind
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = "layout line " + std::to_string(i + 1) + ": ";
    if (!lines[i].is_string()) {
      Error(ctx, where + "must be a string, got " + JsonKindName(lines[i]));
      continue;
    }
    const std::string& line = lines[i].get_ref<const std::string&>();
    std::optional<LayoutPiece> piece;
    std::string err;
    if (!ReadLayoutLine(line, piece, err)) {
      Error(ctx, where + err + " in '" + line + "'");
      continue;
    }
    if (!piece)
      continue;
    // The counter starts at zero when a kind first appears, and each layout array counts for
    // itself.
    Json desc = LayoutDescription(*piece, counts[piece->kind], err);
    if (desc.is_null()) {
      Error(ctx, where + err + " in '" + line + "'");
      continue;
    }
    // Fields are read after the whole build: the description must outlive this call.
    m_layoutDescs.push_back(std::move(desc));
    // The piece's own overrides came from this line: their errors name it.
    const std::string outer = std::exchange(m_linePrefix, where);
    // The piece's template may have a layout of its own, which appends to m_layoutDescs while this
    // entry is still being read. The container must therefore keep its elements in place as it
    // grows.
    BuildAny(m_layoutDescs.back(), parent, ctx);
    m_linePrefix = outer;
  }
}

// Writes the piece as an ordinary object description, so BuildAny treats it like one written by
// hand. Returns null with `err` set when the template is missing or a width has no sprite to apply
// to.
Json SceneBuilder::LayoutDescription(const LayoutPiece& piece, int& count, std::string& err) {
  Json desc = {{"position", {piece.x, piece.y}}};
  std::string name = LayoutTemplate(piece.kind);
  // Only a mark has no template. ReadLayoutLine has made sure that it has a name, which Create
  // needs.
  if (name.empty()) {
    desc["name"] = piece.name;
    return desc;
  }
  // The "level/" template is tried first and wins when both files exist.
  Content* content = m_world.content();
  // A kind with a folder that is no level piece names its template whole: a menu lays out
  // its buttons as "menus/area_button -300 135".
  if (content && piece.kind.find('/') != std::string::npos &&
      !PathExists(content->TemplatePath(name)) && PathExists(content->TemplatePath(piece.kind)))
    name = piece.kind;
  std::vector<LoadError> found;
  const Template* t = content ? content->FindTemplate(name, found) : nullptr;
  if (!t) {
    err = "no piece '" + piece.kind + "' (template '" + name + "')";
    return nullptr;
  }
  desc["template"] = name;
  if (!piece.name.empty()) {
    desc["name"] = piece.name;
  } else {
    // An unnamed piece takes the root name found along its template's bases, or else its kind,
    // plus a number: with the root name "Ground" the third one is "Ground03". Named pieces do not
    // use up numbers.
    const Json root = TemplateRootName(t, *content);
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++count);
    desc["name"] = (root.is_string() ? root.get<std::string>() : piece.kind) + number;
  }
  Json overrides = piece.overrides;
  if (!piece.width.empty()) {
    // The width picks another sprite instead of scaling the object: for "ground 8 0 20" and the
    // template sprite "level/ground_4" the override is "level/ground_20". It also replaces a
    // sprite override written on the same line.
    const Json sprite = TemplateSprite(t, *content);
    if (!sprite.is_string()) {
      err = "'" + piece.kind + "' has no sprite to size to " + piece.width + " m";
      return nullptr;
    }
    overrides["SpriteRenderer.sprite"] = SizedSprite(sprite.get<std::string>(), piece.width);
  }
  if (!overrides.empty())
    desc["overrides"] = std::move(overrides);
  return desc;
}

// Gives boxes without a written size or offset the measures of the sprite beside them. It must
// follow the reading of fields, as it relies on the final sprite name. A box without a
// SpriteRenderer or measurable sprite keeps its values.
void SceneBuilder::FitColliders() {
  auto* render = m_world.service<RenderSystem>();
  for (BoxCollider2D* box : m_boxes) {
    if (m_sizedBoxes.count(box))
      continue;
    const auto* r = box->gameObject().GetComponent<SpriteRenderer>();
    // The sprite's measures only: its picture is drawn with the scene's others once it loads.
    Vec2 size, pivot;
    if (!r || !render || !render->art().Measure(r->sprite, size, pivot))
      continue;
    // The box covers the sprite: its centre lies half a size from the pivot.
    box->size = size;
    // For a 4 by 2 sprite with its pivot at (0.5, 0), the bottom middle, the offset is (0, 1): the
    // box centre lies one unit above the pivot.
    box->offset = {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  }
  m_boxes.clear();
  m_sizedBoxes.clear();
}

// Runs after the whole build, so a field can refer to an object created later than its own, and
// before Wake, so components wake with their values set. One failed field does not hold up the
// others.
void SceneBuilder::ApplyFields() {
  for (PendingField& p : m_pending) {
    // A slot emptied by QueueField because a later value took its place.
    if (!p.value)
      continue;
    std::string err;
    if (!p.field->read(*p.component, *p.value, p.ctx, err))
      Error(p.ctx, p.label + ": " + err);
  }
  // Drops the pointers into the descriptions, so a further build starts with an empty queue.
  m_pending.clear();
  m_pendingIndex.clear();
  FitColliders();
}

void SceneBuilder::Wake() {
  // Restored before anything wakes, so objects created by a waking component follow the world's
  // usual rule. The roots move to a local list, so calling Wake again does not wake them twice;
  // inactive ones are passed over.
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
