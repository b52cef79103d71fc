#pragma once
// Builds objects from scene and template descriptions. Objects come first, then every field
// is set (so references may point forward), then the new objects wake.
#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/content.h"
#include "engine/field_codec.h"

namespace gb {

class BoxCollider2D;
class Component;
struct LayoutPiece;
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
  /// `templateRoot`: `desc` is a template's own root (a variant), whose paths start at it.
  GameObject* BuildAny(const Json& desc, GameObject* parent, const LoadContext& ctx,
                       bool templateRoot = false);
  GameObject* BuildTemplateAny(const Template& tmpl, GameObject* parent, const LoadContext& outer);
  GameObject* Create(const Json& desc, GameObject* parent, const LoadContext& ctx,
                     bool templateRoot);
  void ApplyObjectProperties(GameObject& obj, const Json& desc, const LoadContext& ctx);
  void AddComponents(GameObject& obj, const Json& list, const LoadContext& ctx);
  void AddChildren(GameObject& obj, const Json& list, const LoadContext& ctx);
  void AddOverrides(GameObject& obj, const Json& overrides, const LoadContext& ctx);
  /// `where` goes before its errors ("layout line 3: ").
  void QueueField(Component& c, const std::string& name, const Json& value, const LoadContext& ctx,
                  const std::string& where = {});
  /// Builds the pieces of layout lines under `parent`.
  void AddLayout(GameObject* parent, const Json& lines, const LoadContext& ctx);
  /// The object description of one piece; null with `err` set when its kind is unknown.
  Json LayoutDescription(const LayoutPiece& piece, int& count, std::string& err);
  /// A box collider given neither size nor offset covers its object's sprite.
  void FitColliders();

  World& m_world;
  std::vector<LoadError>& m_errors;
  std::vector<PendingField> m_pending;
  /// The pending entry of each component's field: a later value supersedes it.
  std::map<std::pair<const Component*, const FieldInfo*>, size_t> m_pendingIndex;
  std::deque<Json> m_layoutDescs;  // deque: references stay valid as it grows
  std::vector<BoxCollider2D*> m_boxes;
  std::unordered_set<const Component*> m_sizedBoxes;
  std::vector<GameObject*> m_roots;
  bool m_savedWake;
  std::vector<std::string> m_templateStack;
  LoadContext m_cycleStart;
  /// "layout line N: " while the piece of that line takes its overrides.
  std::string m_linePrefix;
};

}  // namespace gb
