#include "engine/content/content_check.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

#include "engine/anim.h"
#include "engine/anim/controller_cache.h"
#include "engine/audio.h"
#include "engine/content/text_check.h"
#include "engine/render/art.h"
#include "engine/render/sprite_names.h"
#include "engine/text.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// A clip key a label shows.
bool IsLabelText(const ClipTrack& track) {
  return track.target == TrackProperty::Field && track.kind == KeyKind::Text && track.type &&
         track.field && track.type->name == "UiText" && track.field->name == "text";
}

// A text key of a field track goes through the field's codec when it plays, as scene data does
// at load: read it the same way, on an object that never wakes. The codec's error, or "".
std::string FieldKeyError(Content& content, const ClipTrack& track, const std::string& text) {
  if (!track.type || !track.field || !track.type->factory)
    return {};
  const Template probe{
      "clip key",
      "",
      {{"name", "Probe"},
       {"components", {{{"type", track.type->name}, {"fields", {{track.field->name, text}}}}}}}};
  World world(&content);
  std::vector<LoadError> found;
  world.Instantiate(&probe, {}, {}, found, {.wake = false});
  return found.empty() ? std::string() : found.front().message;
}

// Names in scene data are typed fields that loading checks; the names in clips (sprites, and
// any text a field track writes) are checked here, once per controller file rather than once
// per object that plays it.
void CheckClipNames(Content& content, TextUses& texts, std::vector<LoadError>& errors) {
  const auto* sprites = SpriteNames(content.dir());
  for (const std::string& name : JsonFileNames(content.dir() + "/anims")) {
    std::vector<LoadError> broken;  // reported by CheckAnimations
    const auto controller = ReadController(content, name, broken);
    if (!controller)
      continue;
    for (const AnimationClip& clip : controller->clips)
      for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const ClipTrack& track = clip.tracks[t];
        for (size_t k = 0; k < track.keys.size(); ++k) {
          const std::string& text = track.keys[k].text;
          std::string error;
          if (track.target == TrackProperty::Sprite && sprites && !text.empty() &&
              !sprites->contains(text))
            error = "no sprite '" + text + "' in art";
          else if (track.target == TrackProperty::Field && track.kind == KeyKind::Text)
            error = FieldKeyError(content, track, text);
          const std::string where = "clips." + clip.name + ".tracks[" + std::to_string(t) +
                                    "].keys[" + std::to_string(k) + "]";
          if (!error.empty())
            errors.push_back({ControllerPath(content, name), where, error});
          else if (IsLabelText(track))
            texts.Add(text, ControllerPath(content, name), where);
        }
      }
  }
}

// The state an animator starts in is named in scene data; the controller it names is known only
// once every field is set, so it is checked on the loaded objects.
void CheckStartStates(const GameObject& obj, const std::string& file,
                      std::vector<LoadError>& errors) {
  for (const auto& c : obj.components()) {
    const auto* a = dynamic_cast<const Animator*>(c.get());
    if (!a || a->state.empty() || a->controller.empty())
      continue;
    const auto controller = FindController(*obj.world().content(), a->controller);
    if (controller && controller->FindState(a->state) < 0)
      errors.push_back(
          {file, obj.path(),
           "Animator.state: no state '" + a->state + "' in controller '" + a->controller + "'"});
  }
  for (const Transform* child : obj.transform().children())
    CheckStartStates(child->gameObject(), file, errors);
}

void CheckStartStates(const World& world, const std::string& file, std::vector<LoadError>& errors) {
  for (const GameObject* root : world.roots())
    CheckStartStates(*root, file, errors);
}

// Rules a component type gives over its loaded settings (a spawner's factor in range).
void CheckSettings(const GameObject& obj, const std::string& file, std::vector<LoadError>& errors) {
  for (const auto& c : obj.components())
    for (const TypeInfo* t = &c->type(); t; t = t->base)
      if (t->check)
        for (const std::string& problem : t->check(*c))
          errors.push_back({file, obj.path(), t->name + ": " + problem});
  for (const Transform* child : obj.transform().children())
    CheckSettings(child->gameObject(), file, errors);
}

void CheckLoaded(const World& world, const std::string& file, TextUses& texts,
                 std::vector<LoadError>& errors) {
  texts.AddLoaded(world, file);
  CheckStartStates(world, file, errors);
  for (const GameObject* root : world.roots())
    CheckSettings(*root, file, errors);
}

// What a file is for, by where it lies; "" for a file the game never reads.
std::string KindOf(const fs::path& rel) {
  const std::string ext = rel.extension().string();
  const std::string top = rel.begin()->string();
  if (std::distance(rel.begin(), rel.end()) == 1)
    return rel == "project.json" || rel == "settings.json" ? top : "";
  if (top == "scenes" || top == "templates" || top == "anims" || top == "sound" || top == "text")
    return ext == ".json" ? top : "";
  if (top == "art")
    return ext == ".json" || ext == ".bmp" ? top : "";
  // The game's own font travels with it: a browser has none to offer.
  if (top == "fonts")
    return ext == ".ttf" || rel.filename() == "LICENSE" ? top : "";
  return {};
}

// Every file under the content folder is one the game reads, or a note: a scene saved under
// the wrong folder, or a sound saved as .wav, would be left out without a word.
void CheckFileKinds(const std::string& dir, std::vector<LoadError>& errors) {
  std::vector<fs::path> stray;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path rel = fs::relative(it->path(), dir, ec);
    if (!it->is_regular_file() || rel.extension() == ".md" ||
        rel.filename().string().starts_with('.'))
      continue;
    if (KindOf(rel).empty())
      stray.push_back(it->path());
  }
  std::sort(stray.begin(), stray.end());
  for (const fs::path& file : stray)
    errors.push_back({file.string(), "",
                      "not a file the game reads: content holds project.json, settings.json and "
                      ".json files under scenes, templates, anims, sound, text and art (and .bmp "
                      "images under art, .ttf fonts and their LICENSE under fonts)"});
}

}  // namespace

std::vector<LoadError> CheckContent(const std::string& dir) {
  std::vector<LoadError> errors;
  Content content(dir);
  if (!content.LoadProject(errors) && content.project().buildList.empty())
    return errors;
  // A content folder without art (tests, tools) has nothing to draw, not a broken sprite.
  if (fs::is_directory(content.dir() + "/art")) {
    Art art;
    GuardedLoad(errors, content.dir() + "/art",
                [&] { art.LoadDir(content.dir() + "/art", errors); });
  }
  const std::vector<StringTable> tables = ReadStringTables(content, errors);
  TextUses texts;
  for (const std::string& scene : content.SceneNames()) {
    World world(&content);
    if (world.LoadSceneNow(scene, errors, {.wake = false}))
      CheckLoaded(world, content.ScenePath(scene), texts, errors);
  }
  for (const std::string& name : content.TemplateNames()) {
    World world(&content);
    std::vector<LoadError> found;
    // A template that cannot even be read reports through FindTemplate; once per template.
    const Template* t = content.FindTemplate(name, found);
    errors.insert(errors.end(), found.begin(), found.end());
    std::vector<LoadError> built;
    if (t && world.Instantiate(t, {}, {}, built, {.wake = false}))
      CheckLoaded(world, t->file, texts, built);
    // References into the scene ("/Hero") are checked where a scene instances the template.
    std::erase_if(built, [](const LoadError& e) {
      return e.message.find(kNoScenePath) != std::string::npos;
    });
    errors.insert(errors.end(), built.begin(), built.end());
  }
  GuardedLoad(errors, content.dir() + "/anims", [&] {
    std::vector<LoadError> anims = CheckAnimations(content);
    errors.insert(errors.end(), anims.begin(), anims.end());
    CheckClipNames(content, texts, errors);
  });
  GuardedLoad(errors, content.dir() + "/sound", [&] { CheckSounds(content.dir(), errors); });
  CheckFileKinds(content.dir(), errors);
  texts.Report(tables, errors);
  return errors;
}

}  // namespace gb
