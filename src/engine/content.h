#pragma once
// The game's data: project settings, scene files and templates, all JSON with a version field.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace gb {

using Json = nlohmann::json;

/// What is wrong with a piece of content: the file, the object path in it and what.
struct LoadError {
  std::string file;
  std::string path;
  std::string message;
  std::string ToString() const;
};

/// Runs one step of loading. Every reader names a wrong value itself; a JSON type error that
/// slips past one becomes a load error of `file` instead of ending the program. False then.
template <class Step>
bool GuardedLoad(std::vector<LoadError>& errors, const std::string& file, Step step) {
  try {
    step();
    return true;
  } catch (const nlohmann::json::exception& e) {
    errors.push_back({file, "", std::string("a value of the wrong kind: ") + e.what()});
    return false;
  }
}

/// The one version of scene, template and project files this build reads.
inline constexpr int kContentVersion = 1;

/// content/project.json.
struct Project {
  /// Scene names by build index; index 0 is the main menu.
  std::vector<std::string> buildList;
  /// Layer names to numbers 0..31.
  std::map<std::string, int, std::less<>> layers;
  /// collides[a] has bit b set when layer a collides with layer b.
  std::vector<unsigned> collides = std::vector<unsigned>(32, 0xffffffffu);
  /// Seconds of game time per physics tick, from kMinFixedStep to kMaxFixedStep.
  float fixedStep = 0.02f;
  static constexpr double kMinFixedStep = 0.001;
  static constexpr double kMaxFixedStep = 0.1;
  /// The physics pull in metres per second squared ("gravity"), each part within kMaxGravity.
  Vec2 gravity{0, -9.81f};
  static constexpr double kMaxGravity = 1000;
  /// Size of the interface canvas in reference pixels.
  Vec2 referenceResolution{1280, 720};
  /// Everything else of the file, for the engine services that read their own settings.
  Json raw;

  int LayerByName(std::string_view name) const;
  int BuildIndex(std::string_view scene) const;
};

/// A template object: an object description copied into a scene at a position.
struct Template {
  std::string name;
  std::string file;
  Json data;  // the root object description
};

/// Names of the JSON files below `dir` (any depth), without ".json", with "/" between folders,
/// sorted: the names content files are known by ("music/zone1"). None for a missing folder.
std::vector<std::string> JsonFileNames(const std::string& dir);

/// Finds and caches content files under one folder.
class Content {
 public:
  explicit Content(std::string dir);

  const std::string& dir() const { return m_dir; }
  /// Reads project.json; false with errors added when it is missing or broken.
  bool LoadProject(std::vector<LoadError>& errors);
  const Project& project() const { return m_project; }

  /// Parses a JSON content file and checks its version. nullopt with an error added.
  std::optional<Json> ReadFile(const std::string& path, std::vector<LoadError>& errors) const;
  std::string ScenePath(std::string_view scene) const;
  std::string TemplatePath(std::string_view name) const;
  /// A template by name, read once; nullptr with errors added when it is missing or broken.
  const Template* FindTemplate(std::string_view name, std::vector<LoadError>& errors);

  /// A template made in place by a field value {"template": base, "overrides": {...}}, read in
  /// `file`: built as the base, then the overrides. The same value in the same file gives the
  /// same template. nullptr with an error when the value is not of that form.
  const Template* InlineTemplate(const Json& value, const std::string& file, std::string& error);

  /// Calls `visit` with every template read so far, a loaded scene's own among them.
  template <class Visit>
  void ForEachTemplate(Visit visit) const {
    for (const auto& [name, t] : m_templates)
      visit(*t);
    for (const auto& [key, t] : m_inlineTemplates)
      visit(*t);
  }

  /// Names of every scene file and template file, sorted.
  std::vector<std::string> SceneNames() const;
  std::vector<std::string> TemplateNames() const;

  /// Where the content of this build lives: share/gatebreaker beside the program's bin/ (an
  /// installed tree), content/ beside the program or its bin/, else the source tree.
  static std::string DefaultDir();

 private:
  std::string m_dir;
  Project m_project;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_templates;
  std::map<std::string, std::vector<LoadError>, std::less<>> m_failedTemplates;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_inlineTemplates;  // by file+value
};

}  // namespace gb
