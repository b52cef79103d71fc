#pragma once
// The world: every live object, the per-type registries, the frame loop, scene loading.
//
// Frame order, with dt the frame's game time:
//   0. BeginFrame on every system (scripted input).
//   1. Start for components that have not started.
//   2. Physics ticks while the accumulator holds a fixed step: FixedUpdate on all, then the
//      physics system's step and its trigger calls. None while the time scale is 0.
//   3. Update on all.
//   4. Invokes and routines whose waits have run out, in start order.
//   5. Animators advance; their events call components by name.
//   6. LateUpdate on all.
//   7. Draw, then EndFrame on every system (a frame's input edges end, sound catches up).
//   8. Deferred destroys, then a pending scene load.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/object.h"
#include "engine/system.h"

namespace gb {

/// Options of a scene load.
struct LoadOptions {
  /// Wake the new components (Awake). The content check loads without waking anything.
  bool wake = true;
};

class World {
 public:
  /// A world over a content folder whose project.json has been read; nullptr: an empty project
  /// (tests that build objects in code).
  explicit World(Content* content = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects
  /// A new empty object, active, at the origin of its parent.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A copy of a template at a world position, awake at once; nullptr (with the errors logged)
  /// when the template is missing or broken.
  GameObject* Instantiate(const Template* tmpl, Vec3 position, Vec3 eulerAngles = {});
  /// Instantiate for tools and checks: errors are added to `errors`, not logged.
  GameObject* Instantiate(const Template* tmpl, Vec3 position, Vec3 eulerAngles,
                          std::vector<LoadError>& errors, LoadOptions options);
  /// Removes the object and its children at the end of the frame.
  void Destroy(GameObject& object);
  /// Keeps a root object (and its children) across scene loads.
  void KeepOnLoad(GameObject& object);
  /// An object by path from the scene roots, "Canvas/LifeBar".
  GameObject* Find(std::string_view path) const;
  /// Root objects, persistent ones included, in creation order.
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return m_objects.size(); }

  /// The first component of type T (or derived from it) on an active object.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : Registered(TypeOf<T>()))
      if (c->gameObject().activeInHierarchy())
        return static_cast<T*>(c);
    return nullptr;
  }
  /// Every component of type T on active objects, in creation order. Costs as many steps as
  /// there are components of the type, not as many as there are objects.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : Registered(TypeOf<T>()))
      if (c->gameObject().activeInHierarchy())
        out.push_back(static_cast<T*>(c));
    return out;
  }

  /// Calls `visit(T&)` for every component of type T on active objects, in creation order,
  /// without making a list. `visit` must not add or remove components.
  template <class T, class Visit>
  void ForEachObjectOfType(Visit visit) const {
    for (Component* c : Registered(TypeOf<T>()))
      if (c->gameObject().activeInHierarchy())
        visit(*static_cast<T*>(c));
  }
  /// Counts additions and removals of components and changes of parents: while it stays the
  /// same, the component a search up the parents finds stays the same.
  std::uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
  /// Counts layer changes of objects: while it stays the same, a layer read earlier holds.
  std::uint64_t layerChanges() const { return m_layerChanges; }

  // --- the frame loop
  /// Runs one frame of `realDt` seconds of real time.
  void Frame(float realDt);
  Time& time() { return m_time; }
  const Time& time() const { return m_time; }
  Scheduler& scheduler() { return m_scheduler; }

  // --- scenes
  /// Loads a scene by name at the end of this frame; the current scene's objects go first.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  /// Loads a scene at once (between frames: start-up, tests, the content check; never during a
  /// frame, where objects in use would be freed: use LoadScene there). Errors are
  /// added to `errors`; a scene file that cannot be read leaves the world unchanged and
  /// returns false. Pieces with errors are left out; the rest loads.
  bool LoadSceneNow(std::string_view name, std::vector<LoadError>& errors,
                    LoadOptions options = {});
  const std::string& sceneName() const { return m_sceneName; }
  int sceneIndex() const;
  /// The scene a LoadScene call asked for, until it loads.
  const std::optional<std::string>& pendingScene() const { return m_pendingScene; }
  Content* content() const { return m_content; }

  // --- engine services
  /// Systems and services are not owned. A service installs itself when it is made (its
  /// constructor takes the world) and removes itself when it goes. A dying world stops calling
  /// them before it destroys its objects, so they may be declared before or after it.
  void AddSystem(System* system) { m_systems.push_back(system); }
  void RemoveSystem(System* system);
  template <class T>
  void SetService(T* service) {
    const void* key = &detail::kTypeKey<T>;
    for (Service& s : m_services)
      if (s.key == key)
        return void(s.service = service);
    m_services.push_back({key, service});
  }
  /// Removes `service` as the T service, if it is the one installed.
  template <class T>
  void RemoveService(const T* service) {
    std::erase_if(m_services, [service](const Service& s) {
      return s.key == &detail::kTypeKey<T> && s.service == service;
    });
  }
  /// Asked many times a frame (every physics query): a short list of addresses, no hashing.
  template <class T>
  T* service() const {
    for (const Service& s : m_services)
      if (s.key == &detail::kTypeKey<T>)
        return static_cast<T*>(s.service);
    return nullptr;
  }

  /// Runs the deferred destroys now (tests and tools between frames).
  void FlushDestroys();

 private:
  friend class GameObject;
  friend class SceneBuilder;
  const std::vector<Component*>& Registered(const TypeInfo& type) const;
  void Register(Component& c);
  void Unregister(Component& c);
  void StartPending();
  void PhysicsTicks(float dt);
  template <class Call>
  void Tick(const std::vector<Component*>& list, Call call);
  void DestroyNow(GameObject& object);
  void CollectTree(GameObject& object, std::vector<GameObject*>& out);
  void EraseDestroyed();
  void ClearScene();

  Content* m_content;
  Time m_time;
  Scheduler m_scheduler;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<Component*> m_components;  // every component, creation order
  // The components whose types have their own Update, FixedUpdate, LateUpdate: creation order.
  std::vector<Component*> m_updating, m_fixedUpdating, m_lateUpdating;
  std::vector<Component*> m_unstarted;  // the ones with hooks that have not started yet
  std::vector<Component*> m_starting;   // StartPending's batch, kept between frames
  std::unordered_map<const TypeInfo*, std::vector<Component*>> m_registry;
  std::vector<GameObject*> m_pendingDestroy;
  std::vector<System*> m_systems;
  struct Service {
    const void* key;  // &detail::kTypeKey<T>
    void* service;
  };
  std::vector<Service> m_services;
  std::string m_sceneName;
  std::optional<std::string> m_pendingScene;
  double m_accumulator = 0;
  std::uint64_t m_hierarchyVersion = 1;
  std::uint64_t m_activations = 1;  // counts SetActive and SetParent calls
  std::uint64_t m_layerChanges = 0;
  bool m_wakeNew = true;  // off while a SceneBuilder sets fields
};

template <class T>
T* Component::FindObjectOfType() const {
  return world().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> Component::FindObjectsOfType() const {
  return world().FindObjectsOfType<T>();
}

}  // namespace gb
