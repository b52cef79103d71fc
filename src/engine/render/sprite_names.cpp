/*
 * Collects the sprite names declared by the JSON files below a content folder's art directory and
 * checks scene data against them. Reading a SpriteRef field asks SpriteNames for the folder's set,
 * which ReadNames builds from disk on the first request and a cache then keeps for the rest of the
 * run. The field is refused when the set has neither the exact name nor a stretchable base for it.
 */
#include "engine/render/sprite_names.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/content.h"
#include "engine/core/reflect.h"
#include "engine/render/stretch.h"
#include "engine/world.h"

namespace gb {
namespace {
namespace fs = std::filesystem;

// Names as Art::LoadDir gives them: "<file below art/ without .json>/<sprite name>".
std::unique_ptr<SpriteNameSet> ReadNames(const std::string& contentDir) {
  const fs::path dir = fs::path(contentDir) / "art";
  std::error_code ec;
  // Null rather than an empty set: the field reader skips its check on null, while an empty set
  // would refuse every name.
  if (!fs::is_directory(dir, ec))
    return nullptr;
  auto names = std::make_unique<SpriteNameSet>();
  const Content reader(dir.string());
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
        entry.path().filename() == "palette.json")
      continue;
    // A broken art file is the art check's to report; here it only has no names.
    std::vector<LoadError> ignored;
    const std::optional<Json> j = reader.ReadFile(entry.path().string(), ignored);
    const auto sprites = j ? j->find("sprites") : Json::const_iterator();
    if (!j || sprites == j->end() || !sprites->is_array())
      continue;
    // A sprite "top" in art/level/ground.json becomes "level/ground/top"; generic_string keeps the
    // slashes forward on every platform.
    const std::string prefix =
        fs::relative(entry.path(), dir, ec).replace_extension().generic_string();
    for (const Json& s : *sprites)
      if (s.is_object() && s.contains("name") && s["name"].is_string()) {
        const std::string name = prefix + "/" + s["name"].get<std::string>();
        names->names.insert(name);
        if (s.contains("stretch"))
          names->stretchable.insert(name);
      }
  }
  return names;
}

}  // namespace

bool SpriteNameSet::contains(std::string_view name) const {
  if (names.contains(name))
    return true;
  std::string base;
  double width = 0;
  return SplitSizedName(name, base, width) && stretchable.contains(base);
}

const SpriteNameSet* SpriteNames(const std::string& contentDir) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<SpriteNameSet>, std::less<>> cache;
  // Held while the folder is read, so two threads cannot both read it. The set sits behind a
  // unique_ptr and no entry is erased, so the returned pointer outlives the lock. A null result is
  // cached too.
  const std::lock_guard lock(mutex);
  auto it = cache.find(contentDir);
  if (it == cache.end())
    it = cache.emplace(contentDir, ReadNames(contentDir)).first;
  return it->second.get();
}

bool FieldCodec<SpriteRef>::Read(const Json& j, SpriteRef& out, LoadContext& ctx,
                                 std::string& err) {
  if (j.is_null())
    return out = SpriteRef(), true;
  if (!j.is_string())
    return err = "expected a sprite name, got " + JsonKindName(j), false;
  std::string name = j.get<std::string>();
  const Content* content = ctx.world ? ctx.world->content() : nullptr;
  const auto* names = content ? SpriteNames(content->dir()) : nullptr;
  if (names && !name.empty() && !names->contains(name))
    return err = "no sprite '" + name + "' in art", false;
  out = std::move(name);
  return true;
}

}  // namespace gb
