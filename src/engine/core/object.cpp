/*
 * Keeps the tree of objects: their places in the world, their activity, their components and the
 * messages and routines sent to these. A change to a transform marks its subtree stale, and
 * Refresh later computes the world values from the parent's. Activity is cached against a counter
 * of the world, so whatever can change it has to raise that counter. A component wakes once,
 * either when attached to an active object or later through WakeTree. Routines and delayed calls
 * go to the world's scheduler.
 */
#include "engine/object.h"

#include <cmath>
#include <unordered_set>

#include "engine/log.h"
#include "engine/world.h"

namespace gb {

// --- Transform

void Transform::Refresh() const {
  // The linear part carries rotation and scale, while rotation leaves scale out, so that angles
  // can be read back from it. Under an unrotated parent at x = 10 with scale 2, a local x of 3
  // lands at 10 + 2 * 3 = 16.
  const Mat3 turn = Mat3::Euler(m_euler);
  const Mat3 local = turn * Mat3::Scale(m_scale);
  if (m_parent) {
    const Cached& up = m_parent->cached();
    m_cached.position = up.position + up.linear * m_position;
    m_cached.linear = up.linear * local;
    m_cached.rotation = up.rotation * turn;
  } else {
    m_cached = {m_position, local, turn};
  }
  m_stale = false;
}

void Transform::Changed() {
  // Every change reaches the whole subtree: a descendant may have been read since it went stale.
  m_stale = true;
  ++m_version;
  for (Transform* child : m_children)
    child->Changed();
}

void Transform::SetParentRaw(Transform* parent) {
  m_parent = parent;
  Changed();
}

void Transform::SetPosition(Vec3 world) {
  if (!m_parent) {
    m_position = world;
  } else {
    const Cached& up = m_parent->cached();
    // The reverse of Refresh: under a parent at x = 10 with scale 2, world x 16 gives (16 - 10) /
    // 2 = 3.
    m_position = up.linear.Inverse() * (world - up.position);
  }
  Changed();
}

Vec3 Transform::eulerAngles() const {
  // Unrotated parents (the common case) leave the local angles exact.
  for (Transform* p = m_parent; p; p = p->m_parent)
    if (!(p->m_euler == Vec3{}))
      return worldRotation().ToEuler();
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 needs the added turn to become 270; 450 becomes 90.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(m_euler.x), wrap(m_euler.y), wrap(m_euler.z)};
}

void Transform::SetEulerAngles(Vec3 worldDegrees) {
  // Taking the parent's turn off first leaves the local angles; worldRotation holds no scale, as
  // ToEuler requires.
  m_euler = m_parent ? (m_parent->worldRotation().Inverse() * Mat3::Euler(worldDegrees)).ToEuler()
                     : worldDegrees;
  Changed();
}

void Transform::Translate(Vec3 ownAxes) {
  SetPosition(position() + TransformDirection(ownAxes));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // Empty parts and "." stay where they are, so "a//b" equals "a/b" and an empty path gives this
  // transform. Of children with the same name the first is taken, without going back to try
  // another.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".")
      continue;
    const Transform* next = nullptr;
    for (Transform* c : at->m_children)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next)
      return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// --- GameObject

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(*this) {
  m_slot = detail::ObjectTable::Get().Add(this);
}

GameObject::~GameObject() {
  detail::ObjectTable::Get().Remove(m_slot);
}

void GameObject::SetLayer(int layer) {
  // A layer is one bit of a LayerMask, hence the range; a number outside it leaves the old layer
  // in place.
  if (layer < 0 || layer > 31) {
    Log::Warning("Layer " + std::to_string(layer) + " of '" + path() + "' is outside 0..31");
    return;
  }
  if (m_layer != layer)
    ++m_world->m_layerChanges;
  m_layer = layer;
}

bool GameObject::activeInHierarchy() const {
  // Asked for every component at every tick; only a SetActive or a new parent anywhere
  // changes the answer.
  if (m_activeAt == m_world->m_activations)
    return m_activeInHierarchy;
  m_activeAt = m_world->m_activations;
  m_activeInHierarchy = true;
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (!t->gameObject().m_active) {
      m_activeInHierarchy = false;
      break;
    }
  return m_activeInHierarchy;
}

void GameObject::SetActive(bool active) {
  if (m_active == active)
    return;
  m_active = active;
  // Raised before activeInHierarchy is asked, or the answer cached while the object was off could
  // come back and nothing would wake.
  ++m_world->m_activations;
  if (active && activeInHierarchy())
    WakeTree();
}

void GameObject::WakeTree() {
  // An inactive object stops the walk for its whole subtree; its own SetActive(true) can wake that
  // part later.
  if (!m_active)
    return;
  // Components added while waking (an Awake that adds another) are woken too: index loop.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (!c->m_awoken) {
      // Marked before the call, so an Awake that leads back here does not run a second time.
      c->m_awoken = true;
      c->Awake();
    }
  }
  for (size_t i = 0; i < m_transform.children().size(); ++i)
    m_transform.children()[i]->gameObject().WakeTree();
}

GameObject* GameObject::parent() const {
  return m_transform.m_parent ? &m_transform.m_parent->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* newParent) {
  ++m_world->m_hierarchyVersion;
  ++m_world->m_activations;
  // Read while the old parent still counts; SetPosition at the end then finds the local position
  // that keeps the object in place. Local angles and scale stay as they are, so their world values
  // follow the new parent.
  const Vec3 worldPos = m_transform.position();
  if (Transform* old = m_transform.m_parent)
    std::erase(old->m_children, &m_transform);
  m_transform.SetParentRaw(newParent ? &newParent->m_transform : nullptr);
  if (newParent)
    newParent->m_transform.m_children.push_back(&m_transform);
  m_transform.SetPosition(worldPos);
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* t = m_transform.Find(path);
  return t ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
  std::string out = m_name;
  for (Transform* p = m_transform.parent(); p; p = p->parent())
    out = p->gameObject().name() + "/" + out;
  return out;
}

bool GameObject::persistent() const {
  const GameObject* root = this;
  while (root->parent())
    root = root->parent();
  // The topmost object's flag decides for the whole tree; one set further down has no effect while
  // that object has a parent.
  return root->m_persistent;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.factory) {
    Log::Error("Cannot add a component of type '" + type.name + "' to '" + path() + "'");
    return nullptr;
  }
  return Attach(type, type.factory());
}

Component* GameObject::Attach(const TypeInfo& type, std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before Register and Awake, which may already ask the component for its object or type.
  c->m_object = this;
  c->m_type = &type;
  m_components.push_back(std::move(component));
  m_found.clear();
  m_world->Register(*c);
  // While m_wakeNew is off the component stays unmarked, so a later WakeTree still wakes it.
  if (m_world->m_wakeNew && activeInHierarchy()) {
    c->m_awoken = true;
    c->Awake();
  }
  return c;
}

int GameObject::SendMessageOptional(std::string_view name, const Value& arg) {
  int called = 0;
  // A message may add components to this object: index loop over the ones present now.
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i)
    if (CallMessage(*m_components[i], name, arg))
      ++called;
  return called;
}

int GameObject::SendMessage(std::string_view name, const Value& arg) {
  const int called = SendMessageOptional(name, arg);
  if (called == 0) {
    // Once per object path and message: a looping clip's event must not flood the log.
    static std::unordered_set<std::string> warned;
    // The line break keeps path and message apart in the key.
    if (warned.insert(path() + "\n" + std::string(name)).second)
      Log::Warning("SendMessage " + std::string(name) + " has no receiver on '" + path() + "'");
  }
  return called;
}

// --- Component

const Time& Component::time() const {
  return world().time();
}

GameObject* Component::Instantiate(const Template* tmpl, Vec3 position, Vec3 eulerAngles) const {
  return world().Instantiate(tmpl, position, eulerAngles);
}

void Component::Destroy(GameObject* object) const {
  if (object)
    world().Destroy(*object);
}

void Component::StartRoutine(Routine routine) {
  // An object on its way out (its OnDestroy runs) starts nothing: the routine would outlive it.
  if (routine && !m_object->m_destroyed)
    world().scheduler().Start(std::move(routine), *this);
}

bool Component::StartRoutine(std::string_view name) {
  const RoutineInfo* info = m_type->FindRoutine(name);
  if (!info) {
    Log::Warning("No routine '" + std::string(name) + "' on " + m_type->name + " of '" +
                 m_object->path() + "'");
    return false;
  }
  // The false also tells CallMessage that the message was not received.
  if (m_object->m_destroyed)
    return false;
  world().scheduler().Start(info->make(*this), *this, std::string(name));
  return true;
}

void Component::StopRoutine(std::string_view name) {
  world().scheduler().StopByName(*this, name);
}
void Component::StopAllRoutines() {
  world().scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view name, float delay) {
  if (!m_object->m_destroyed)
    world().scheduler().Invoke(*this, std::string(name), delay);
}
void Component::CancelInvoke(std::string_view name) {
  world().scheduler().CancelInvokes(*this, name);
}
bool Component::IsInvoking(std::string_view name) const {
  return world().scheduler().IsInvoking(*this, name);
}

namespace detail {
// Goes through the component, so a destroyed object refuses the routine here too.
void StartRoutineOn(Component& c, gb::Routine r) {
  c.StartRoutine(std::move(r));
}
}  // namespace detail

}  // namespace gb
