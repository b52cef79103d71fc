#pragma once
// Scene objects and their components: the shape every game class stands on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/value.h"
#include "engine/handle.h"

namespace gb {

class Collider2D;
class Component;
class GameObject;
class World;
struct Template;

struct TypeInfo;

namespace detail {
/// One address per type, to tell types apart without comparing their names.
template <class T>
inline char kTypeKey = 0;  // not const: no two may share an address
}  // namespace detail

/// Position, rotation and scale of an object relative to its parent. A rotation of (0, -180, 0)
/// mirrors the object and every child point about the vertical axis.
///
/// The world matrix is kept from one read to the next: a change of the transform or of any
/// parent marks it and every descendant stale, so a position read is a load, and `version()`
/// tells the physics which transforms moved since it last looked.
class Transform {
 public:
  explicit Transform(GameObject& object) : m_object(&object) {}

  GameObject& gameObject() const { return *m_object; }
  Transform* parent() const { return m_parent; }
  const std::vector<Transform*>& children() const { return m_children; }

  Vec3 localPosition() const { return m_position; }
  void SetLocalPosition(Vec3 p) {
    m_position = p;
    Changed();
  }
  /// Euler angles in degrees relative to the parent.
  Vec3 localEulerAngles() const { return m_euler; }
  void SetLocalEulerAngles(Vec3 degrees) {
    m_euler = degrees;
    Changed();
  }
  Vec3 localScale() const { return m_scale; }
  void SetLocalScale(Vec3 s) {
    m_scale = s;
    Changed();
  }

  /// World position in metres.
  Vec3 position() const { return cached().position; }
  void SetPosition(Vec3 world);
  /// World rotation as Euler angles in degrees (0..360).
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 worldDegrees);

  /// The object's own axes in world space (unit length for unscaled chains).
  Vec3 right() const { return cached().rotation * Vec3{1, 0, 0}; }
  Vec3 up() const { return cached().rotation * Vec3{0, 1, 0}; }
  /// Moves along the object's own axes: a mirrored object moves left for a positive x.
  void Translate(Vec3 ownAxes);
  /// Moves in world space.
  void TranslateWorld(Vec3 delta) { SetPosition(position() + delta); }

  Vec3 TransformPoint(Vec3 local) const {
    const Cached& w = cached();
    return w.position + w.linear * local;
  }
  Vec3 TransformDirection(Vec3 local) const { return cached().rotation * local; }
  /// Rotation and scale to world space (the linear part of the world matrix).
  Mat3 worldLinear() const { return cached().linear; }
  /// True when the world x axis points left: sprites draw mirrored.
  bool mirrored() const { return right().x < 0; }

  /// Counts the changes of this transform and of its parents (a move, a turn, a new parent):
  /// equal counts mean the same world matrix.
  std::uint64_t version() const { return m_version; }

  /// A child (or deeper descendant) by path "Gun/Muzzle"; nullptr when there is none.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class World;
  struct Cached {
    Vec3 position;
    Mat3 linear;    // rotation and scale
    Mat3 rotation;  // rotation alone
  };
  const Cached& cached() const {
    if (m_stale)
      Refresh();
    return m_cached;
  }
  void Refresh() const;
  /// Marks this transform and every descendant stale.
  void Changed();
  void SetParentRaw(Transform* parent);
  Mat3 worldRotation() const { return cached().rotation; }

  GameObject* m_object;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vec3 m_position;
  Vec3 m_euler;
  Vec3 m_scale{1, 1, 1};
  std::uint64_t m_version = 0;
  mutable bool m_stale = true;
  mutable Cached m_cached;
};

/// An entity of a scene: name, layer, active flag, transform, components, child objects.
/// Made only by its World (scene loads, Instantiate, CreateObject); destroyed at frame end.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *m_world; }
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  /// Layer number 0..31; contact tests and query masks use it.
  int layer() const { return m_layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return m_active; }
  /// Active itself and every parent active: only such objects tick, draw and are found.
  bool activeInHierarchy() const;
  /// Shows or hides the object; a first activation wakes its components.
  void SetActive(bool active);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  GameObject* parent() const;
  /// Makes this object a child of `parent` (nullptr: a root); keeps the world position.
  void SetParent(GameObject* parent);
  /// A descendant by path "Gun/Muzzle".
  GameObject* Find(std::string_view path) const;
  /// Path from the scene root, "Hero/Gun/Muzzle".
  std::string path() const;

  /// True once Destroy has been asked; the object goes at the end of the frame.
  bool destroyPending() const { return m_destroyPending; }
  bool persistent() const;

  /// The first component that is a T. The answer is remembered per type until a component is
  /// added: game code asks for the same few types every tick.
  template <class T>
  T* GetComponent() const {
    const void* key = &detail::kTypeKey<T>;
    for (const Found& f : m_found)
      if (f.key == key)
        return static_cast<T*>(f.component);
    T* found = nullptr;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    m_found.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()))
        out.push_back(t);
    return out;
  }
  /// First T on this object or any descendant, depth first.
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>())
      return t;
    for (Transform* child : m_transform.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>())
        return t;
    return nullptr;
  }
  /// Adds a component; it wakes at once when the object is active.
  template <class T>
  T* AddComponent();
  /// Adds a component of a registered type; nullptr for a type without a factory.
  Component* AddComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  /// Calls the message `name` on every component that has it. Nobody having it logs a warning.
  /// Returns the number of components called.
  int SendMessage(std::string_view name, const Value& arg = {});
  /// Like SendMessage, but silent when nobody has it.
  int SendMessageOptional(std::string_view name, const Value& arg = {});

 private:
  friend class World;
  friend class Component;
  friend class SceneBuilder;
  friend detail::SlotId detail::SlotOf(const GameObject*);
  Component* Attach(const TypeInfo& type, std::unique_ptr<Component> component);
  void WakeTree();

  World* m_world;
  std::string m_name;
  int m_layer = 0;
  bool m_active = true;
  // activeInHierarchy as of the world's activation count m_activeAt.
  mutable bool m_activeInHierarchy = true;
  mutable std::uint64_t m_activeAt = 0;
  bool m_destroyPending = false;
  bool m_destroyed = false;  // its components have had OnDestroy; freed at the end of the flush
  bool m_persistent = false;
  detail::SlotId m_slot;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
  struct Found {
    const void* key;  // &detail::kTypeKey<T>
    void* component;  // the T*, or nullptr for none
  };
  mutable std::vector<Found> m_found;  // GetComponent answers, cleared when one is added
};

/// The base of every game class. The world calls the hooks in the order of the frame loop:
/// Awake at creation (once the object is active), Start before its first frame tick, then
/// FixedUpdate every physics tick, Update every frame tick and LateUpdate after all of them.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  /// Called once when the object goes, before the component is freed.
  virtual void OnDestroy() {}
  /// Physics contacts with a trigger collider: enter once, then stay every physics tick.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  GameObject& gameObject() const { return *m_object; }
  Transform& transform() const { return m_object->transform(); }
  World& world() const { return m_object->world(); }
  const Time& time() const;
  const TypeInfo& type() const { return *m_type; }

  /// A disabled component gets no frame or physics ticks.
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  /// Enabled and on an active object.
  bool isActiveAndEnabled() const { return m_enabled && m_object->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return m_object->GetComponent<T>();
  }
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;

  /// A copy of a template at a world position, awake at once. nullptr for a missing template.
  GameObject* Instantiate(const Template* tmpl, Vec3 position, Vec3 eulerAngles = {}) const;
  /// Removes an object (and its children) at the end of this frame.
  void Destroy(GameObject* object) const;

  /// Starts a routine run by this component; it runs at once up to its first wait.
  void StartRoutine(Routine routine);
  /// Starts a routine registered under `name` for this component's type; false if none is.
  bool StartRoutine(std::string_view name);
  /// Stops the routines of this component started by `name`.
  void StopRoutine(std::string_view name);
  /// Stops every routine this component runs.
  void StopAllRoutines();
  /// Calls the message `name` on this component after `delay` seconds of game time.
  void Invoke(std::string_view name, float delay);
  /// Cancels pending invokes of `name` on this component (all of them for an empty name).
  void CancelInvoke(std::string_view name = {});
  bool IsInvoking(std::string_view name) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* m_object = nullptr;
  const TypeInfo* m_type = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
};

namespace detail {
// A hook T leaves alone is still Component's own: `&T::Update` then names Component::Update.
// One T cannot reach (a private override) counts as its own.
template <class T>
constexpr unsigned HooksOf() {
  using Inherited = void (Component::*)();
  unsigned hooks = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), Inherited>; })
    hooks |= kStartHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Inherited>; })
    hooks |= kUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; })
    hooks |= kFixedUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; })
    hooks |= kLateUpdateHook;
  using Trigger = void (Component::*)(Collider2D&);
  if constexpr (!requires {
                  requires std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger> &&
                      std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger> &&
                      std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>;
                })
    hooks |= kTriggerHook;
  return hooks;
}
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo& type = TypeOf<T>();
  type.hooks = detail::HooksOf<T>();
  return static_cast<T*>(Attach(type, std::make_unique<T>()));
}

/// A reference to an object by path ("Hero/Muzzle"); null for none.
template <>
struct FieldCodec<Handle<GameObject>> {
  static bool Read(const Json& j, Handle<GameObject>& out, LoadContext& ctx, std::string& err) {
    if (j.is_null())
      return out = nullptr, true;
    if (!j.is_string())
      return err = "expected an object path, got " + JsonKindName(j), false;
    GameObject* target = ctx.Resolve(j.get<std::string>(), err);
    if (!target)
      return false;
    out = target;
    return true;
  }
  static Json Write(const Handle<GameObject>& h) { return h ? Json(h->path()) : Json(nullptr); }
};

/// A reference to a component by the path of its object; the first component of the field's
/// type on that object.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const Json& j, Handle<C>& out, LoadContext& ctx, std::string& err) {
    if (j.is_null())
      return out = nullptr, true;
    if (!j.is_string())
      return err = "expected an object path, got " + JsonKindName(j), false;
    GameObject* target = ctx.Resolve(j.get<std::string>(), err);
    if (!target)
      return false;
    C* c = target->GetComponent<C>();
    if (!c) {
      const std::string& name = TypeOf<C>().name;
      err = "object '" + j.get<std::string>() + "' has no " + (name.empty() ? "such" : name) +
            " component";
      return false;
    }
    out = c;
    return true;
  }
  static Json Write(const Handle<C>& h) { return h ? Json(h->gameObject().path()) : Json(nullptr); }
};

}  // namespace gb
