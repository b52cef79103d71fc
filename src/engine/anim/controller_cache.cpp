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
  const fs::path dir = fs::path(content.dir()) / "anims";
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    return errors;
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json")
      continue;
    fs::path rel = fs::relative(it->path(), dir, ec);
    rel.replace_extension();
    names.push_back(rel.generic_string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    ReadController(content, name, errors);
  return errors;
}

}  // namespace gb
