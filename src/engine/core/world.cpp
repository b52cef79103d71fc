/*
 * Owns the objects of the running game and drives them frame by frame. Registering a component
 * puts its pointer into shared lists, which Frame walks for physics ticks, Update and LateUpdate,
 * with the scheduler and the systems running in between. Destroying takes two steps because those
 * walks may still hold pointers: Destroy only queues an object, and FlushDestroys later unlinks it
 * and then frees it. A scene asked for with LoadScene replaces the old one after the flush that
 * ends the frame, while LoadSceneNow switches at once.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/content/scene_builder.h"
#include "engine/core/text_file.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace gb {

World::World(Content* content) : m_content(content), m_scheduler(m_time) {
  if (content)
    m_time.fixedDeltaTime = content->project().fixedStep;
}

World::~World() {
  // Services and systems may already be gone (declared after the world); a dying world tells
  // them nothing more.
  m_systems.clear();
  m_services.clear();
  std::vector<GameObject*> all = roots();
  for (GameObject* root : all)
    DestroyNow(*root);
  EraseDestroyed();
}

// --- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  // Objects are held by pointer, so the returned reference stays good while m_objects grows, until
  // EraseDestroyed frees the object.
  m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& obj = *m_objects.back();
  if (parent) {
    obj.m_transform.SetParentRaw(&parent->m_transform);
    ++m_activations;
    parent->m_transform.m_children.push_back(&obj.m_transform);
  }
  return obj;
}

GameObject* World::Instantiate(const Template* tmpl, Vec3 position, Vec3 eulerAngles) {
  std::vector<LoadError> errors;
  GameObject* obj = Instantiate(tmpl, position, eulerAngles, errors, {});
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  return obj;
}

GameObject* World::Instantiate(const Template* tmpl, Vec3 position, Vec3 eulerAngles,
                               std::vector<LoadError>& errors, LoadOptions options) {
  if (!tmpl) {
    errors.push_back({"", "", "Instantiate was given no template"});
    return nullptr;
  }
  SceneBuilder builder(*this, errors);
  LoadContext ctx;
  ctx.world = this;
  ctx.file = tmpl->file;
  GameObject* obj = nullptr;
  GuardedLoad(errors, tmpl->file, [&] { obj = builder.BuildTemplate(*tmpl, nullptr, ctx); });
  if (!obj)
    return nullptr;
  // The given placement replaces what the template's root had, and is set before ApplyFields and
  // Wake so that whatever they run finds the object already in place.
  obj->transform().SetLocalPosition(position);
  obj->transform().SetLocalEulerAngles(eulerAngles);
  GuardedLoad(errors, tmpl->file, [&] { builder.ApplyFields(); });
  if (options.wake)
    builder.Wake();
  if (Trace::On())
    TraceEvent(*this, "create",
               {{"template", tmpl->name},
                {"name", obj->name()},
                {"position", {position.x, position.y, position.z}}});
  return obj;
}

// Safe to call twice: the pending flag keeps an object from being queued again. Until the flush
// the object stays linked, and Find still returns it.
void World::Destroy(GameObject& object) {
  if (object.m_destroyPending)
    return;
  object.m_destroyPending = true;
  m_pendingDestroy.push_back(&object);
}

// ClearScene tests the flag on roots only, and a child is destroyed along with its root, so
// marking a child would not save it.
void World::KeepOnLoad(GameObject& object) {
  if (object.parent()) {
    Log::Warning("Only root objects survive scene loads; '" + object.path() + "' is a child");
    return;
  }
  object.m_persistent = true;
}

// For "/A/B" the first part, A, is matched against the roots and the rest, B, is looked up below.
// If several roots are called A, the search goes on until one of them has a B.
GameObject* World::Find(std::string_view path) const {
  if (path.starts_with('/'))
    path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& obj : m_objects) {
    if (obj->m_destroyed || obj->parent() || obj->name() != first)
      continue;
    if (slash == std::string_view::npos)
      return obj.get();
    if (GameObject* found = obj->Find(path.substr(slash + 1)))
      return found;
  }
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (const auto& obj : m_objects)
    if (!obj->parent() && !obj->m_destroyed)
      out.push_back(obj.get());
  return out;
}

// --- registries

const std::vector<Component*>& World::Registered(const TypeInfo& type) const {
  static const std::vector<Component*> kNone;
  auto it = m_registry.find(&type);
  return it == m_registry.end() ? kNone : it->second;
}

void World::Register(Component& c) {
  ++m_hierarchyVersion;
  m_components.push_back(&c);
  const unsigned hooks = c.m_type->hooks;
  if (hooks & kUpdateHook)
    m_updating.push_back(&c);
  if (hooks & kFixedUpdateHook)
    m_fixedUpdating.push_back(&c);
  if (hooks & kLateUpdateHook)
    m_lateUpdating.push_back(&c);
  // A type with no hook of its own has nothing to start: its start would be seen by nobody.
  if (hooks)
    m_unstarted.push_back(&c);
  // A component is listed under its own type and each base type, so asking Registered for a base
  // also finds the derived ones.
  for (const TypeInfo* t = c.m_type; t; t = t->base)
    m_registry[t].push_back(&c);
}

// Takes the component out of the lists by type only. The tick lists and m_components keep its
// pointer until EraseDestroyed.
void World::Unregister(Component& c) {
  ++m_hierarchyVersion;
  for (const TypeInfo* t = c.m_type; t; t = t->base) {
    auto it = m_registry.find(t);
    if (it != m_registry.end())
      std::erase(it->second, &c);
  }
}

// --- the frame loop

template <class Call>
void World::Tick(const std::vector<Component*>& list, Call call) {
  // Components added during this pass tick from the next frame on, after their Start.
  const size_t count = list.size();
  // Walks by index because a call may register components, and the growing list can move its
  // storage, which would break iterators.
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->m_started && c->m_enabled && c->m_object->activeInHierarchy())
      call(*c);
  }
}

void World::StartPending() {
  // A Start may add components; they start in the same step. Inactive or disabled ones wait,
  // after the ones those Starts added.
  for (int pass = 0; pass < 8 && !m_unstarted.empty(); ++pass) {
    // The waiting list is moved to m_starting first, so a component registered by a Start lands in
    // m_unstarted and not in the list being walked.
    m_starting.swap(m_unstarted);
    m_unstarted.clear();
    size_t waiting = 0;
    for (size_t i = 0; i < m_starting.size(); ++i) {
      Component* c = m_starting[i];
      if (!c->m_awoken || !c->m_enabled || !c->m_object->activeInHierarchy()) {
        // Components that cannot start yet are packed to the front in place; waiting never passes
        // i, so no unread entry is overwritten. With three components and the middle one disabled,
        // it ends up at index 0 and waiting is 1.
        m_starting[waiting++] = c;
        continue;
      }
      c->m_started = true;
      c->Start();
    }
    // Must be read before the waiting ones are put back, or a single disabled component would look
    // like a new one and use up all the passes.
    const bool added = !m_unstarted.empty();
    m_unstarted.insert(m_unstarted.end(), m_starting.begin(),
                       m_starting.begin() + static_cast<std::ptrdiff_t>(waiting));
    m_starting.clear();
    if (!added)
      break;
  }
}

void World::PhysicsTicks(float dt) {
  const float step = m_time.fixedDeltaTime;
  // Written as a negation so that NaN is caught too. A step of zero or less would never use up the
  // gathered time.
  if (!(step > 0) || !std::isfinite(step)) {
    m_accumulator = 0;
    m_time.physicsTicksThisFrame = 0;
    return;
  }
  m_accumulator += dt;
  // With the default limit of 1/3 s and a step of 0.02 s this is 17 + 1 = 18 ticks; a step of
  // 0.001 s would want 335 and is held to 100. The comparison is made in float, so a huge value is
  // not cast to int.
  const float wanted = std::ceil(m_time.maximumDeltaTime / step) + 1;
  const int maxTicks = std::max(1, wanted < static_cast<float>(m_time.maximumPhysicsTicks)
                                       ? static_cast<int>(wanted)
                                       : m_time.maximumPhysicsTicks);
  int ticks = 0;
  // The slack keeps a 0.02 s frame from missing its tick through rounding.
  while (m_accumulator + 1e-7 >= step && ticks < maxTicks) {
    m_time.deltaTime = step;
    Tick(m_fixedUpdating, [](Component& c) { c.FixedUpdate(); });
    // Two separate loops: all systems finish their step before the first one hears that the tick
    // has ended.
    for (System* s : m_systems)
      s->PhysicsStep(*this, step);
    for (System* s : m_systems)
      s->PhysicsTickEnded(*this);
    m_accumulator -= step;
    ++ticks;
  }
  // At the cap the time left over is dropped, not carried on, so the next frame does not have to
  // catch up.
  if (ticks == maxTicks)
    m_accumulator = 0;
  m_time.physicsTicksThisFrame = ticks;
  // A frame of 0.05 s from an empty accumulator runs two ticks of 0.02 s and leaves 0.01 s, a
  // fraction of 0.5. The clamp is needed because the slack can leave the accumulator just below
  // zero.
  m_time.physicsFraction = static_cast<float>(std::clamp(m_accumulator / step, 0.0, 1.0));
}

void World::Frame(float realDt) {
  realDt = std::max(0.0f, realDt);
  m_time.unscaledDeltaTime = realDt;
  m_time.unscaledTime += realDt;
  // A stall of 0.5 s at normal speed counts as 1/3 s of game time, while unscaledTime has taken
  // the full 0.5 s. A negative time scale acts as 0.
  const float dt = std::min(realDt, m_time.maximumDeltaTime) * std::max(0.0f, m_time.timeScale);
  m_time.deltaTime = dt;
  m_time.time += dt;
  ++m_time.frameCount;

  for (System* s : m_systems)
    s->BeginFrame(*this);
  // Comes before the ticks and Update, since Tick skips components that have not started.
  StartPending();
  PhysicsTicks(dt);
  // The physics ticks left the fixed step in deltaTime; Update and what follows need the frame's
  // own time.
  m_time.deltaTime = dt;
  Tick(m_updating, [](Component& c) { c.Update(); });
  m_scheduler.Run();
  for (System* s : m_systems)
    s->Animate(*this, dt);
  Tick(m_lateUpdating, [](Component& c) { c.LateUpdate(); });
  for (System* s : m_systems)
    s->Draw(*this);
  for (System* s : m_systems)
    s->EndFrame(*this);
  // Destroys wait for the end of the frame, so everything that ran this frame could still
  // reach the objects it was told about.
  FlushDestroys();
  if (m_pendingScene) {
    const std::string name = *m_pendingScene;
    // Cleared before loading, so a LoadScene called while the new scene is being built is kept for
    // the end of the next frame.
    m_pendingScene.reset();
    std::vector<LoadError> errors;
    LoadSceneNow(name, errors);
    for (const LoadError& e : errors)
      Log::Error(e.ToString());
  }
}

// --- destroying

void World::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
  // Parents come before their children, and DestroyNow calls OnDestroy in this order.
  out.push_back(&object);
  for (Transform* child : object.m_transform.children())
    CollectTree(child->gameObject(), out);
}

// Takes the object and all below it out of the world but leaves the memory alone; EraseDestroyed
// must follow. The flags are set on the whole tree before the first OnDestroy, so a nested call
// for one of these objects returns at once.
void World::DestroyNow(GameObject& object) {
  if (object.m_destroyed)
    return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* obj : tree) {
    obj->m_destroyed = true;
    obj->m_destroyPending = true;
    for (System* s : m_systems)
      s->ObjectDestroyed(*obj);
    m_scheduler.DropObject(*obj);
  }
  for (GameObject* obj : tree)
    for (const auto& c : obj->m_components)
      c->OnDestroy();
  // A loop of its own, so that each OnDestroy still finds the tree's components in the registry.
  for (GameObject* obj : tree)
    for (const auto& c : obj->m_components)
      Unregister(*c);
  if (Transform* parent = object.m_transform.m_parent)
    std::erase(parent->m_children, &object.m_transform);
  object.m_transform.SetParentRaw(nullptr);
  ++m_activations;
}

void World::EraseDestroyed() {
  auto gone = [](Component* c) { return c->m_object->m_destroyed; };
  // The pointers go first: the test reads each component's object, which the last line frees.
  for (auto* list : {&m_components, &m_updating, &m_fixedUpdating, &m_lateUpdating, &m_unstarted})
    std::erase_if(*list, gone);
  std::erase_if(m_objects, [](const auto& obj) { return obj->m_destroyed; });
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; those go in the same flush.
  bool any = false;
  while (!m_pendingDestroy.empty()) {
    std::vector<GameObject*> batch;
    // Swapping leaves m_pendingDestroy free to take what an OnDestroy queues while this batch is
    // walked.
    batch.swap(m_pendingDestroy);
    for (GameObject* obj : batch) {
      if (!obj->m_destroyed && Trace::On())
        TraceEvent(*this, "destroy", {{"name", obj->name()}, {"path", obj->path()}});
      DestroyNow(*obj);
    }
    any = true;
  }
  // Freed only after the last batch: when a parent and its child are both queued, the child's
  // pointer is still read after the parent's tree was destroyed.
  if (any)
    EraseDestroyed();
}

// --- scenes

void World::LoadScene(std::string_view name) {
  // Only notes the name; a second call in the same frame replaces the first.
  m_pendingScene = std::string(name);
}

void World::LoadScene(int buildIndex) {
  const auto& list = m_content ? m_content->project().buildList : std::vector<std::string>{};
  // Without content the list is empty, so even index 0 is refused.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("No scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(list[buildIndex]);
}

int World::sceneIndex() const {
  return m_content ? m_content->project().BuildIndex(m_sceneName) : -1;
}

void World::ClearScene() {
  FlushDestroys();
  for (GameObject* root : roots())
    if (!root->m_persistent)
      DestroyNow(*root);
  // OnDestroy of the scene's objects may ask to destroy more (a fighter its floating bar): those
  // go now, before the objects are freed, or the pending list would keep freed objects.
  FlushDestroys();
  // FlushDestroys frees objects only if something was queued, so the roots destroyed above need
  // this call.
  EraseDestroyed();
}

// A true result means the scene was switched, not that errors is empty: problems met while
// building are added to it and the load goes on.
bool World::LoadSceneNow(std::string_view name, std::vector<LoadError>& errors,
                         LoadOptions options) {
  if (!m_content) {
    errors.push_back({std::string(name), "", "no content folder to load scenes from"});
    return false;
  }
  const std::string path = m_content->ScenePath(name);
  const bool safe = !name.empty() && name.find('/') == std::string_view::npos &&
                    name.find("..") == std::string_view::npos;
  if (!safe) {
    errors.push_back({path, "", "'" + std::string(name) + "' is not a scene name"});
    return false;
  }
  if (!PathExists(path)) {
    errors.push_back({path, "", "no scene named '" + std::string(name) + "'"});
    return false;
  }
  std::optional<Json> scene = m_content->ReadFile(path, errors);
  if (!scene)
    return false;
  auto objects = scene->find("objects");
  if (objects == scene->end() || !objects->is_array()) {
    errors.push_back({path, "", "missing \"objects\" (an array of objects)"});
    return false;
  }
  // The checks that can refuse the load come before this point, so a refused load leaves the
  // current scene as it was.
  ClearScene();
  // A scene left from a paused moment (time scale 0) must not open frozen, whoever loads it.
  m_time.timeScale = 1;
  m_sceneName = std::string(name);
  SceneBuilder builder(*this, errors);
  LoadContext ctx;
  ctx.world = this;
  ctx.file = path;
  GuardedLoad(errors, path, [&] {
    for (const Json& desc : *objects)
      builder.Build(desc, nullptr, ctx);
  });
  // Runs after the loop over the whole array, so a field can refer to an object listed later in
  // the file.
  GuardedLoad(errors, path, [&] { builder.ApplyFields(); });
  if (options.wake)
    builder.Wake();
  TraceEvent(*this, "scene", {{"name", m_sceneName}});
  for (System* s : m_systems)
    s->SceneLoaded(*this);
  return true;
}

// Only forgets the pointer and does not delete the system. Not to be called from a system's
// callback, as the loops over m_systems would lose their place.
void World::RemoveSystem(System* system) {
  std::erase(m_systems, system);
}

}  // namespace gb
