/*
 * Finds the content folder, reads its JSON files and turns what is wrong in them into LoadError
 * entries, not exceptions of its own. LoadProject and FindTemplate both read through ReadFile,
 * which lets through only a top-level object of the supported version; InlineTemplate in turn
 * relies on FindTemplate for its base. Paths are built from m_dir, so the constructor's folder
 * decides what is found. Named templates, failed names and inline templates are cached in three
 * maps that own what the returned pointers refer to.
 */
#include "engine/content.h"

#include "engine/core/json_read.h"
#include "engine/core/text_file.h"
#include "engine/field_codec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gb {
namespace fs = std::filesystem;

// An empty path is left out, so an error about a whole file reads "file: message".
std::string LoadError::ToString() const {
  std::string out = file;
  if (!path.empty())
    out += ": " + path;
  return out + ": " + message;
}

// The result is -1 for an unknown name, so test it before using it as an index or a shift count.
int Project::LayerByName(std::string_view name) const {
  auto it = layers.find(name);
  return it == layers.end() ? -1 : it->second;
}

// If a scene is listed twice, its first position is the one returned.
int Project::BuildIndex(std::string_view scene) const {
  auto it = std::find(buildList.begin(), buildList.end(), scene);
  return it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin());
}

Content::Content(std::string dir) : m_dir(std::move(dir)) {}

std::string Content::DefaultDir() {
  std::error_code ec;
  // The link names the running program; where it cannot be read, the source tree's folder at the
  // end is the answer.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // An installed program finds its content where the install put it from its bin/
    // (../share/gatebreaker); an unpacked folder has content/ beside the program or its bin/.
    const fs::path bin = exe.parent_path();
    const fs::path installed = (bin / GB_INSTALLED_CONTENT).lexically_normal();
    // Order matters: the installed place wins over the two unpacked ones, and a folder counts only
    // if it holds project.json.
    for (const fs::path& candidate : {installed, bin / "content", bin.parent_path() / "content"})
      if (fs::exists(candidate / "project.json", ec))
        return candidate.string();
    // An installed program whose content is gone says so where it looked: reading the tree
    // it was built from would hide the broken install (and vanish with that tree).
    if (!fs::equivalent(bin, GB_BUILD_BIN_DIR, ec))
      return installed.string();
  }
  return GB_CONTENT_DIR;
}

std::optional<Json> Content::ReadFile(const std::string& path,
                                      std::vector<LoadError>& errors) const {
  std::string error;
  const std::optional<std::string> text = ReadTextFile(path, kMaxContentFileBytes, error);
  if (!text) {
    errors.push_back({path, "", error == "cannot be read" ? "cannot open the file" : error});
    return std::nullopt;
  }
  std::string parseError;
  std::optional<Json> parsed = ParseJson(*text, parseError, /*ignoreComments=*/true);
  if (!parsed) {
    errors.push_back({path, "", parseError});
    return std::nullopt;
  }
  Json j = std::move(*parsed);
  if (!j.is_object()) {
    errors.push_back({path, "", "expected a JSON object at the top"});
    return std::nullopt;
  }
  // Checked before anything else is read, so callers never interpret the fields of another format
  // version.
  auto version = j.find("version");
  if (version == j.end()) {
    errors.push_back({path, "", "missing \"version\""});
    return std::nullopt;
  }
  // Compared as the number written: 4294967297 is no version 1.
  if (!version->is_number_integer() || *version != kContentVersion) {
    errors.push_back({path, "",
                      "unsupported version " + version->dump() + " (this build reads " +
                          std::to_string(kContentVersion) + ")"});
    return std::nullopt;
  }
  return j;
}

bool Content::LoadProject(std::vector<LoadError>& errors) {
  const std::string path = m_dir + "/project.json";
  // The list may already hold errors from earlier steps, so success means that it did not grow,
  // not that it is empty.
  const size_t before = errors.size();
  std::optional<Json> j = ReadFile(path, errors);
  if (!j)
    return false;
  // Filled aside and moved into m_project at the end. A bad value is reported and its default
  // kept, so the project is replaced even when the result is false; only a failure in ReadFile
  // leaves the old one in place.
  Project p;
  p.raw = *j;
  auto bad = [&](const std::string& what) { errors.push_back({path, "", what}); };

  if (auto it = j->find("buildList"); it != j->end() && it->is_array()) {
    for (const Json& s : *it) {
      if (s.is_string())
        p.buildList.push_back(s.get<std::string>());
      else
        bad("buildList: every entry must be a scene name");
    }
  } else {
    bad("missing \"buildList\" (an array of scene names)");
  }
  if (auto it = j->find("layers"); it != j->end() && it->is_object()) {
    for (auto& [name, number] : it->items()) {
      int layer = -1;
      std::string unused;
      // The range keeps a layer usable both as an index into the 32 entries of collides and as a
      // bit number in each.
      if (ReadWholeNumber(number, layer, unused) && layer >= 0 && layer <= 31)
        p.layers[name] = layer;
      else
        bad("layers: layer '" + name + "' needs a number from 0 to 31");
    }
  }
  // Must come after the layers are read: the pairs are looked up by name in p.layers.
  if (auto it = j->find("ignoreCollisions"); it != j->end()) {
    if (!it->is_array())
      bad("ignoreCollisions must be a list of pairs of layer names");
    // A value that is not a list was reported just above; the empty array makes the loop do
    // nothing.
    for (const Json& pair : it->is_array() ? *it : Json::array()) {
      const int a = pair.is_array() && pair.size() == 2 && pair[0].is_string()
                        ? p.LayerByName(pair[0].get<std::string>())
                        : -1;
      const int b = pair.is_array() && pair.size() == 2 && pair[1].is_string()
                        ? p.LayerByName(pair[1].get<std::string>())
                        : -1;
      if (a < 0 || b < 0) {
        bad("ignoreCollisions: " + pair.dump() + " is not a pair of known layer names");
        continue;
      }
      // Both sides are cleared to keep the table symmetric: layers 3 and 5 clear bit 5 of
      // collides[3] and bit 3 of collides[5]. A pair naming one layer twice stops it colliding
      // with itself.
      p.collides[a] &= ~(1u << b);
      p.collides[b] &= ~(1u << a);
    }
  }
  if (auto it = j->find("fixedStep"); it != j->end()) {
    // A tiny step asks for millions of ticks a frame; a long one lets shots pass walls.
    const double step = it->is_number() ? it->get<double>() : 0.0;
    // A value that is not a number became 0 above, which is below the minimum, so both mistakes
    // end in the same message.
    if (step >= Project::kMinFixedStep && step <= Project::kMaxFixedStep)
      p.fixedStep = static_cast<float>(step);
    else
      bad("fixedStep must be a number of seconds from 0.001 to 0.1, not " + it->dump());
  }
  if (auto it = j->find("referenceResolution"); it != j->end()) {
    float size[2] = {};
    std::string unused;
    if (ReadFloats(*it, size, 2, 2, unused) && size[0] >= 1 && size[1] >= 1 && size[0] <= 1e6f &&
        size[1] <= 1e6f)
      p.referenceResolution = {size[0], size[1]};
    else
      bad("referenceResolution must be [width, height], each from 1 to 1000000 pixels");
  }
  if (auto it = j->find("gravity"); it != j->end()) {
    // Read as doubles: 1e39 is no float, and a pull beyond any game's throws Box2D out.
    const auto within = [](const Json& v) {
      return v.is_number() && std::abs(v.get<double>()) <= Project::kMaxGravity;
    };
    // The size is tested first, so the two elements are looked at only when they exist.
    if (it->is_array() && it->size() == 2 && within((*it)[0]) && within((*it)[1]))
      p.gravity = {static_cast<float>((*it)[0].get<double>()),
                   static_cast<float>((*it)[1].get<double>())};
    else
      bad("gravity must be [x, y] in metres per second squared, each from -1000 to 1000, not " +
          it->dump());
  }
  for (const std::string& scene : p.buildList)
    if (!PathExists(ScenePath(scene)))
      bad("buildList: no scene file for '" + scene + "'");
  m_project = std::move(p);
  return errors.size() == before;
}

std::string Content::ScenePath(std::string_view scene) const {
  return m_dir + "/scenes/" + std::string(scene) + ".json";
}

std::string Content::TemplatePath(std::string_view name) const {
  return m_dir + "/templates/" + std::string(name) + ".json";
}

const Template* Content::FindTemplate(std::string_view name, std::vector<LoadError>& errors) {
  if (auto it = m_templates.find(name); it != m_templates.end())
    return it->second.get();
  // A failed name is not read again: each later request repeats the stored errors, even if the
  // file has changed since.
  if (auto it = m_failedTemplates.find(name); it != m_failedTemplates.end()) {
    errors.insert(errors.end(), it->second.begin(), it->second.end());
    return nullptr;
  }
  std::vector<LoadError> found;
  const std::string path = TemplatePath(name);
  // Names are folders and files under templates/, never a way out of it.
  const bool safe =
      !name.empty() && name.find("..") == std::string_view::npos && !name.starts_with('/');
  std::optional<Json> j;
  if (!safe)
    found.push_back({path, "", "'" + std::string(name) + "' is not a template name"});
  else if (!PathExists(path))
    found.push_back({path, "", "no template named '" + std::string(name) + "'"});
  else
    j = ReadFile(path, found);
  // Dropping the parsed file here sends this case through the same failure path as an unreadable
  // one.
  if (j && (!j->contains("object") || !(*j)["object"].is_object())) {
    found.push_back({path, "", "missing \"object\" (the template's root object)"});
    j.reset();
  }
  if (!j) {
    // Copied to the caller before the next line moves the list into the cache.
    errors.insert(errors.end(), found.begin(), found.end());
    m_failedTemplates.emplace(std::string(name), std::move(found));
    return nullptr;
  }
  auto t = std::make_unique<Template>();
  t->name = std::string(name);
  t->file = path;
  t->data = std::move((*j)["object"]);
  // Taken before ownership moves into the map; the object itself stays where it is, so the pointer
  // holds as long as its entry.
  const Template* out = t.get();
  m_templates.emplace(std::string(name), std::move(t));
  return out;
}

const Template* Content::InlineTemplate(const Json& value, const std::string& file,
                                        std::string& error) {
  // An array is refused here too, since its first key is "0"; an empty one passes the loop and
  // fails for want of a base.
  for (auto& [key, v] : value.items())
    if (key != "template" && key != "overrides")
      return error = "an inline template takes \"template\" and \"overrides\", not '" + key + "'",
             nullptr;
  const auto base = value.find("template");
  if (base == value.end() || !base->is_string())
    return error = "an inline template needs \"template\": the name of its base", nullptr;
  const auto overrides = value.find("overrides");
  if (overrides != value.end() && !overrides->is_object())
    return error = "\"overrides\" must be an object", nullptr;
  // The base is loaded only to prove that it can be; of its errors, just the first message is
  // passed on.
  std::vector<LoadError> errors;
  if (!FindTemplate(base->get<std::string>(), errors))
    return error = "template '" + base->get<std::string>() + "' cannot be loaded" +
                   (errors.empty() ? std::string() : ": " + errors.front().message),
           nullptr;
  // Json objects keep their keys sorted, so the order in which the two members were written does
  // not matter. The file is part of the key because the template's name and file depend on it.
  const std::string key = file + "\n" + value.dump();
  // A new key gets an empty pointer, which is the sign that the template has still to be made.
  auto& slot = m_inlineTemplates[key];
  if (!slot) {
    slot = std::make_unique<Template>();
    slot->name =
        base->get<std::string>() + " (tuned in " + fs::path(file).filename().string() + ")";
    slot->file = file;
    // The whole value is stored, base name and overrides together; nothing is merged here, unlike
    // FindTemplate, which stores only the root object.
    slot->data = value;
  }
  return slot.get();
}

std::vector<std::string> JsonFileNames(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    return out;
  // An error while walking ends the loop, and the names gathered up to then are still returned.
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json")
      continue;
    // Below "content/sound", the file "content/sound/music/zone1.json" becomes "music/zone1", with
    // forward slashes on every platform.
    fs::path rel = fs::relative(it->path(), dir, ec);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  // Directory order is unspecified; sorting gives the same list on each machine.
  std::sort(out.begin(), out.end());
  return out;
}

// The names have the form ScenePath takes, which puts the folder and ".json" back on.
std::vector<std::string> Content::SceneNames() const {
  return JsonFileNames(m_dir + "/scenes");
}
std::vector<std::string> Content::TemplateNames() const {
  return JsonFileNames(m_dir + "/templates");
}

}  // namespace gb
