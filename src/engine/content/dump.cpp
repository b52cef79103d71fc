/*
 * Turns a loaded world into JSON by walking each root's tree and asking each component type's
 * reflected fields to write themselves. It only reads the world, and the result is one flat array
 * in which the path tells the nesting.
 */
#include "engine/content/dump.h"

#include "engine/world.h"

namespace gb {
namespace {

// The object is pushed before its children, so a parent precedes its descendants. "active" is the
// object's own flag, whatever its parents are.
void DumpObject(const GameObject& obj, Json& out) {
  const Vec3 p = obj.transform().position();
  const Vec3 r = obj.transform().eulerAngles();
  Json comps = Json::array();
  for (const auto& c : obj.components()) {
    Json fields = Json::object();
    for (const FieldInfo* f : c->type().AllFields())
      fields[f->name] = f->write(*c);
    comps.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  out.push_back({{"path", obj.path()},
                 {"name", obj.name()},
                 {"layer", obj.layer()},
                 {"active", obj.activeSelf()},
                 {"position", {p.x, p.y, p.z}},
                 {"rotation", {r.x, r.y, r.z}},
                 {"components", comps}});
  for (const Transform* child : obj.transform().children())
    DumpObject(child->gameObject(), out);
}

}  // namespace

Json DumpWorld(const World& world) {
  Json out = Json::array();
  for (const GameObject* root : world.roots())
    DumpObject(*root, out);
  return out;
}

}  // namespace gb
