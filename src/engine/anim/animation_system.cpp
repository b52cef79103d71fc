#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/world.h"

namespace gb {

void AnimationSystem::Animate(World& world, float dt) {
  const long frame = world.time().frameCount;
  // A copy of the list: events may create animators (they start next frame) or switch
  // others off (checked before each one).
  for (Animator* a : world.FindObjectsOfType<Animator>()) {
    if (!a->isActiveAndEnabled())
      continue;
    if (a->m_lastFrame >= 0 && a->m_lastFrame != frame - 1)
      a->Restart();
    a->m_lastFrame = frame;
    a->Advance(dt);
  }
}

AnimationSystem::AnimationSystem(World& world) : m_world(world) {
  world.AddSystem(this);
  world.SetService<AnimationSystem>(this);
}

AnimationSystem::~AnimationSystem() {
  m_world.RemoveSystem(this);
  m_world.RemoveService<AnimationSystem>(this);
}

}  // namespace gb
