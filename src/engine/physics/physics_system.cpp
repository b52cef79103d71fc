#include "engine/log.h"
#include "engine/physics/scene.h"
#include "engine/world.h"

namespace gb {
namespace {

// Earth's pull, unless project.json's "gravity" (checked by the content check) says otherwise.
constexpr Vec2 kDefaultGravity{0, -9.81f};

Vec2 GravityOf(const Content* content) {
  return content ? content->project().gravity : kDefaultGravity;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : m_world(world),
      m_scene(
          std::make_unique<detail::PhysicsScene>(world, detail::ToB2(GravityOf(world.content())))) {
  world.AddSystem(this);
  world.SetService<PhysicsSystem>(this);
}

PhysicsSystem::~PhysicsSystem() {
  m_world.RemoveSystem(this);
  // Another PhysicsSystem may have taken the service slot since; clearing it then would unhook
  // that one.
  if (m_world.service<PhysicsSystem>() == this)
    m_world.SetService<PhysicsSystem>(nullptr);
}

void PhysicsSystem::PhysicsStep(World& /*world*/, float dt) {
  m_scene->Sync();
  m_scene->Step(dt);
  m_scene->RunTriggers();
}

// The object's components must still exist here, because Forget walks them.
void PhysicsSystem::ObjectDestroyed(GameObject& object) {
  m_scene->Forget(object);
}

Vec2 PhysicsSystem::gravity() const {
  return detail::FromB2(m_scene->box2d().GetGravity());
}

void PhysicsSystem::SetGravity(Vec2 g) {
  b2World& box2d = m_scene->box2d();
  box2d.SetGravity(detail::ToB2(g));
  // Resting bodies would float on under the old pull.
  for (b2Body* body = box2d.GetBodyList(); body; body = body->GetNext())
    body->SetAwake(true);
}

}  // namespace gb
