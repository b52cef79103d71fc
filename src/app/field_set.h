#pragma once
// --set PATH:Component.field=VALUE: after a scene loads, sets a public field of a component
// on the object at PATH, read with the same type checks and messages as scene files.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system.h"

namespace gb {

struct FieldSet {
  std::string path;       // "Match", "Level/Ground01"
  std::string component;  // "EnemySpawnSys"
  std::string field;      // "factor"
  nlohmann::json value;   // JSON; a text that is not JSON is taken as a string
  std::string text;       // as given, for messages
};

/// Reads "PATH:Component.field=VALUE"; nullopt with `error` set when the form is wrong.
std::optional<FieldSet> ParseFieldSet(const std::string& text, std::string& error);

/// Sets one field on the loaded scene; false with `error` naming the bad path, component, field
/// or value.
bool ApplyFieldSet(World& world, const FieldSet& set, std::string& error);

/// Applies every --set after each scene load. The run's starting scene (the one --scene names,
/// even when the menu opens before it) must take every one of them; other scenes take those
/// whose object they hold (a match opened from the menu), and a value that does not fit there
/// is logged.
class FieldSets : public System {
 public:
  /// Installs itself on `world` until it goes.
  FieldSets(World& world, std::vector<FieldSet> sets, std::string startScene);
  ~FieldSets() override;
  FieldSets(const FieldSets&) = delete;
  FieldSets& operator=(const FieldSets&) = delete;
  void SceneLoaded(World& world) override;
  /// The starting scene's error, if any: the run should stop with exit code 2.
  const std::string& error() const { return m_error; }

 private:
  World& m_world;
  std::vector<FieldSet> m_sets;
  std::string m_startScene;
  std::string m_error;
  bool m_started = false;
};

}  // namespace gb
