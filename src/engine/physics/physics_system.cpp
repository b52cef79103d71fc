/*
 * Connects one world to its Box2D scene. Construction takes the starting gravity from the project
 * data and registers the object with the world as a system and as its physics service. Each step
 * then matches bodies to objects, advances them and makes the trigger calls, in that order, so the
 * solver sees moves made in code and triggers are tested at the new positions.
 */
#include "engine/log.h"
#include "engine/physics/scene.h"
#include "engine/world.h"

namespace gb {
namespace {

// Earth's pull; project.json's "gravity" overrides it.
constexpr Vec2 kDefaultGravity{0, -9.81f};

Vec2 GravityOf(const Content* content) {
  if (!content || !content->project().raw.is_object())
    return kDefaultGravity;
  const Json& raw = content->project().raw;
  auto it = raw.find("gravity");
  if (it == raw.end())
    return kDefaultGravity;
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  Log::Error(LoadError{content->dir() + "/project.json", "gravity",
                       "expected [x, y] in metres per second squared, got " + it->dump()}
                 .ToString());
  return kDefaultGravity;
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
