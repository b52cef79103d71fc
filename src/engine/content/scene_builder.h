#pragma once
// Builds objects from scene and template descriptions. Objects come first, then every field
// is set (so references may point forward), then the new objects wake.
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/field_codec.h"

namespace gb {

class Component;
class GameObject;
class World;
struct FieldInfo;

class SceneBuilder {
 public:
  /// New components do not wake while the builder lives, until Wake().
  SceneBuilder(World& world, std::vector<LoadError>& errors);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  /// Builds one object description (and its children) under `parent`. `ctx.file` names the
  /// file; `ctx.root` is the enclosing template instance, if any. nullptr when nothing could be
  /// built.
  GameObject* Build(const Json& desc, GameObject* parent, const LoadContext& ctx);
  /// Builds a template's root object: references inside it resolve from that root.
  GameObject* BuildTemplate(const Template& tmpl, GameObject* parent, const LoadContext& outer);
  /// Sets every field gathered by Build, in file order.
  void ApplyFields();
  /// Wakes what was built, in creation order.
  void Wake();

 private:
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    const Json* value;
    LoadContext ctx;
    std::string label;  // "Type.field"
  };

  void Error(const LoadContext& ctx, std::string message);
  GameObject* BuildAny(const Json& desc, GameObject* parent, const LoadContext& ctx);
  GameObject* BuildTemplateAny(const Template& tmpl, GameObject* parent, const LoadContext& outer);
  GameObject* Create(const Json& desc, GameObject* parent, const LoadContext& ctx,
                     bool templateRoot);
  void ApplyObjectProperties(GameObject& obj, const Json& desc, const LoadContext& ctx);
  void AddComponents(GameObject& obj, const Json& list, const LoadContext& ctx);
  void AddChildren(GameObject& obj, const Json& list, const LoadContext& ctx);
  void AddOverrides(GameObject& obj, const Json& overrides, const LoadContext& ctx);
  void QueueField(Component& c, const std::string& name, const Json& value, const LoadContext& ctx);

  World& m_world;
  std::vector<LoadError>& m_errors;
  std::vector<PendingField> m_pending;
  std::vector<GameObject*> m_roots;
  bool m_savedWake;
  std::vector<std::string> m_templateStack;
  LoadContext m_cycleStart;
};

}  // namespace gb
