#include "engine/anim/controller_cache.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/field_codec.h"
#include "engine/log.h"

namespace gb {
namespace fs = std::filesystem;

std::string ControllerPath(const Content& content, std::string_view name) {
  return content.dir() + "/anims/" + std::string(name) + ".json";
}

namespace {

// Bases deep enough to be a mistake rather than a family of enemies.
constexpr size_t kMaxControllerDepth = 16;

bool SafeName(std::string_view name) {
  return !name.empty() && name.find("..") == std::string_view::npos && !name.starts_with('/');
}

// A variant's keys over its base's: objects merge key by key, anything else replaces.
void MergeOver(Json& base, const Json& variant) {
  for (const auto& item : variant.items()) {
    Json& slot = base[item.key()];
    if (slot.is_object() && item.value().is_object())
      MergeOver(slot, item.value());
    else
      slot = item.value();
  }
}

// The file `name` over its chain of bases, values not yet put in place.
std::optional<Json> ReadMerged(const Content& content, std::string_view name,
                               std::vector<std::string>& chain, std::vector<LoadError>& errors) {
  const std::string path = ControllerPath(content, name);
  // Appended, not "'" + std::string(name): GCC 12 warns falsely (-Wrestrict) on that at -O2.
  std::string quoted = "'";
  quoted.append(name).append("'");
  // Names are files under anims/, never a way out of it.
  if (!SafeName(name)) {
    errors.push_back({path, "", quoted + " is not a controller name"});
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    errors.push_back({path, "", "no controller named " + quoted});
    return std::nullopt;
  }
  std::optional<Json> j = content.ReadFile(path, errors);
  if (!j)
    return std::nullopt;
  const auto base = j->find("base");
  if (base == j->end())
    return j;
  if (!base->is_string() || !SafeName(base->get<std::string>())) {
    errors.push_back({path, "base", "must name the controller this one varies"});
    return std::nullopt;
  }
  const std::string baseName = base->get<std::string>();
  chain.emplace_back(name);
  std::string trail;
  for (const std::string& link : chain)
    trail += link + " -> ";
  trail += baseName;
  if (std::find(chain.begin(), chain.end(), baseName) != chain.end()) {
    errors.push_back({path, "base", "a cycle of bases: " + trail});
    return std::nullopt;
  }
  if (chain.size() >= kMaxControllerDepth) {
    errors.push_back(
        {path, "base",
         "bases too deep (more than " + std::to_string(kMaxControllerDepth) + "): " + trail});
    return std::nullopt;
  }
  std::optional<Json> merged = ReadMerged(content, baseName, chain, errors);
  if (!merged)
    return std::nullopt;
  j->erase("base");
  MergeOver(*merged, *j);
  return merged;
}

// Puts the named values in place: a text "${name}" becomes the value, and "${name}" inside a
// longer text becomes the (text) value. False with errors naming the path.
bool PutValues(Json& j, const Json& values, const std::string& path, const std::string& file,
               std::vector<LoadError>& errors) {
  if (j.is_object() || j.is_array()) {
    bool ok = true;
    size_t index = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++index) {
      const std::string here = j.is_object() ? (path.empty() ? "" : path + ".") + it.key()
                                             : path + "[" + std::to_string(index) + "]";
      ok = PutValues(*it, values, here, file, errors) && ok;
    }
    return ok;
  }
  if (!j.is_string())
    return true;
  std::string text = j.get<std::string>();
  if (text.find("${") == std::string::npos)
    return true;
  std::string out;
  size_t at = 0;
  for (size_t open; (open = text.find("${", at)) != std::string::npos;) {
    const size_t close = text.find('}', open);
    if (close == std::string::npos) {
      errors.push_back({file, path, "'" + text + "': \"${\" without a closing '}'"});
      return false;
    }
    const std::string name = text.substr(open + 2, close - open - 2);
    const auto value = values.find(name);
    if (value == values.end()) {
      errors.push_back({file, path, "no value '" + name + "' in \"values\""});
      return false;
    }
    if (open == 0 && close + 1 == text.size()) {
      j = *value;
      return true;
    }
    if (!value->is_string()) {
      errors.push_back({file, path,
                        "value '" + name + "' is " + JsonKindName(*value) +
                            ", so it must stand alone in its text"});
      return false;
    }
    out += text.substr(at, open - at) + value->get<std::string>();
    at = close + 1;
  }
  j = out + text.substr(at);
  return true;
}

}  // namespace

std::optional<Json> ReadControllerJson(const Content& content, std::string_view name,
                                       std::vector<LoadError>& errors, bool* isBase) {
  if (isBase)
    *isBase = false;
  std::vector<std::string> chain;
  std::optional<Json> j = ReadMerged(content, name, chain, errors);
  if (!j)
    return std::nullopt;
  const std::string path = ControllerPath(content, name);
  Json values = Json::object();
  if (const auto v = j->find("values"); v != j->end()) {
    if (!v->is_object()) {
      errors.push_back({path, "values", "must be an object of name: value"});
      return std::nullopt;
    }
    values = *v;
    j->erase(v);
  }
  // A value left unset is one every variant gives: the file is a base, played only through them.
  for (const auto& item : values.items())
    if (item.value().is_null()) {
      if (isBase)
        *isBase = true;
      errors.push_back({path, "values." + item.key(),
                        "is not given: this is a base controller, played through a variant "
                        "that names it in \"base\" and gives its values"});
      return std::nullopt;
    }
  if (!PutValues(*j, values, "", path, errors))
    return std::nullopt;
  return j;
}

std::shared_ptr<const AnimatorController> ReadController(const Content& content,
                                                         std::string_view name,
                                                         std::vector<LoadError>& errors) {
  std::optional<Json> j = ReadControllerJson(content, name, errors);
  if (!j)
    return nullptr;
  return ParseController(*j, std::string(name), ControllerPath(content, name), errors);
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
  for (const std::string& name : JsonFileNames(content.dir() + "/anims")) {
    // A base is checked through its variants, with their values in place.
    std::vector<LoadError> found;
    bool isBase = false;
    std::optional<Json> j = ReadControllerJson(content, name, found, &isBase);
    if (j)
      ParseController(*j, name, ControllerPath(content, name), found);
    if (!isBase)
      errors.insert(errors.end(), found.begin(), found.end());
  }
  return errors;
}

}  // namespace gb
