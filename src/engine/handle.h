#pragma once
// Weak handles: references to objects and components that read as empty once the object is
// destroyed. Every object owns a slot in one process-wide table; a destroyed object's slot gets
// a new generation, so old handles to it no longer match.
#include <cstdint>
#include <vector>

namespace gb {

class GameObject;
class Component;

namespace detail {

struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
};

class ObjectTable {
 public:
  static ObjectTable& Get();
  SlotId Add(GameObject* object);
  void Remove(SlotId id);
  bool Alive(SlotId id) const {
    return id.generation != 0 && id.index < m_slots.size() &&
           m_slots[id.index].generation == id.generation;
  }

 private:
  struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
};

SlotId SlotOf(const GameObject* object);
SlotId SlotOf(const Component* component);

}  // namespace detail

/// A weak reference to a GameObject or a component; empty once its object is destroyed.
/// Costs one table look-up per read. Never dereference a handle you have not tested.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : m_target(target) {
    if (target)
      m_slot = detail::SlotOf(target);
  }

  T* get() const {
    return m_target && detail::ObjectTable::Get().Alive(m_slot) ? m_target : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  void reset() { *this = Handle(); }

 private:
  T* m_target = nullptr;
  detail::SlotId m_slot;
};

}  // namespace gb
