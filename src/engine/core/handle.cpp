/*
 * Gives each object a slot, named by index and generation. Remove raises the generation before the
 * index is reused, so the slot's next object gets a different SlotId than the last one.
 */
#include "engine/handle.h"

#include "engine/object.h"

namespace gb::detail {

ObjectTable& ObjectTable::Get() {
  static ObjectTable table;
  return table;
}

SlotId ObjectTable::Add(GameObject* object) {
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  m_slots[index].object = object;
  return {index, m_slots[index].generation};
}

void ObjectTable::Remove(SlotId id) {
  // Freeing a slot twice would put its index in m_free twice, and two objects could then share it.
  if (!Alive(id))
    return;
  Slot& slot = m_slots[id.index];
  slot.object = nullptr;
  // Generation 0 is never live; skip it on wrap-around.
  if (++slot.generation == 0)
    slot.generation = 1;
  m_free.push_back(id.index);
}

SlotId SlotOf(const GameObject* object) {
  return object->m_slot;
}
SlotId SlotOf(const Component* component) {
  return SlotOf(&component->gameObject());
}

}  // namespace gb::detail
