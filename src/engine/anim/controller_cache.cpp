#include "engine/anim/controller_cache.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/log.h"

namespace gb {
namespace fs = std::filesystem;

std::string ControllerPath(const Content& content, std::string_view name) {
  return content.dir() + "/anims/" + std::string(name) + ".json";
}

std::shared_ptr<const AnimatorController> ReadController(const Content& content,
                                                         std::string_view name,
                                                         std::vector<LoadError>& errors) {
  const std::string path = ControllerPath(content, name);
  // Appended, not "'" + std::string(name): GCC 12 warns falsely (-Wrestrict) on that at -O2.
  std::string quoted = "'";
  quoted.append(name).append("'");
  // Names are files under anims/, never a way out of it.
  if (name.empty() || name.find("..") != std::string_view::npos || name.starts_with('/')) {
    errors.push_back({path, "", quoted + " is not a controller name"});
    return nullptr;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    errors.push_back({path, "", "no controller named " + quoted});
    return nullptr;
  }
  std::optional<Json> j = content.ReadFile(path, errors);
  if (!j)
    return nullptr;
  return ParseController(*j, std::string(name), path, errors);
}

std::shared_ptr<const AnimatorController> FindController(const Content& content,
                                                         std::string_view name) {
  // Keyed by folder and name: worlds over the same folder (scene loads, the content check)
  // share one copy.
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  const std::string key = content.dir() + '\n' + std::string(name);
  if (auto it = cache.find(key); it != cache.end())
    return it->second;
  std::vector<LoadError> errors;
  auto controller = ReadController(content, name, errors);
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  cache.emplace(key, controller);
  return controller;
}

std::vector<LoadError> CheckAnimations(const Content& content) {
  std::vector<LoadError> errors;
  for (const std::string& name : JsonFileNames(content.dir() + "/anims"))
    ReadController(content, name, errors);
  return errors;
}

}  // namespace gb
