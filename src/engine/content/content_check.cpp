#include "engine/content/content_check.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

#include "engine/anim.h"
#include "engine/anim/controller_cache.h"
#include "engine/audio.h"
#include "engine/audio/mix_settings.h"
#include "engine/content/text_check.h"
#include "engine/physics.h"
#include "engine/render/art.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_names.h"
#include "engine/text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_looks.h"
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

void CollectAnimators(const GameObject& obj, std::vector<const Animator*>& out) {
  for (const auto& c : obj.components())
    if (const auto* a = dynamic_cast<const Animator*>(c.get()))
      out.push_back(a);
  for (const Transform* child : obj.transform().children())
    CollectAnimators(child->gameObject(), out);
}

// Whether `controller` has the declared name, with the kind the code uses.
bool Has(const AnimatorController& controller, const AnimName& name) {
  if (name.kind == AnimName::State)
    return controller.FindState(name.name) >= 0;
  const int p = controller.FindParameter(name.name);
  if (p < 0)
    return false;
  const ParamKind kind = controller.parameters[static_cast<size_t>(p)].kind;
  return (name.kind == AnimName::Trigger && kind == ParamKind::Trigger) ||
         (name.kind == AnimName::Bool && kind == ParamKind::Bool) ||
         (name.kind == AnimName::Int && kind == ParamKind::Int);
}

// Every name a component's code passes to an animator (its declared AnimNames) is in a
// controller it can reach: one on its own object, else any of the loaded template's.
void CheckAnimNames(const GameObject& obj, const std::vector<const Animator*>& all,
                    const std::string& file, std::vector<LoadError>& errors) {
  Content& content = *obj.world().content();
  std::vector<const Animator*> own;
  for (const auto& c : obj.components())
    if (const auto* a = dynamic_cast<const Animator*>(c.get()))
      own.push_back(a);
  for (const auto& c : obj.components())
    for (const TypeInfo* t = &c->type(); t; t = t->base)
      for (const AnimName* name : DeclaredAnimNames()) {
        if (t->name != name->user)
          continue;
        std::string lacking;
        int controllers = 0;
        bool found = false;
        for (const Animator* a : own.empty() ? all : own) {
          const auto controller =
              a->controller.empty() ? nullptr : FindController(content, a->controller);
          if (!controller)
            continue;
          ++controllers;
          found = found || Has(*controller, *name);
          lacking += (lacking.empty() ? "'" : ", '") + a->controller + "' (" +
                     ControllerPath(content, a->controller) + ")";
        }
        if (controllers == 0 || found)
          continue;
        const std::string uses = name->kind == AnimName::State ? " asks for animator state '"
                                                               : " sets animator parameter '";
        errors.push_back({file, obj.path(),
                          t->name + uses + name->name + "' (" + KindName(name->kind) + "), which " +
                              (controllers == 1 ? "controller " + lacking + " lacks"
                                                : "none of the controllers " + lacking + " has")});
      }
  for (const Transform* child : obj.transform().children())
    CheckAnimNames(child->gameObject(), all, file, errors);
}

void CheckAnimNames(const World& world, const std::string& file, std::vector<LoadError>& errors) {
  std::vector<const Animator*> all;
  for (const GameObject* root : world.roots())
    CollectAnimators(*root, all);
  for (const GameObject* root : world.roots())
    CheckAnimNames(*root, all, file, errors);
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
    return rel == "project.json" || rel == "settings.json" || rel == "particles.json" ? top : "";
  if (top == "scenes" || top == "templates" || top == "anims" || top == "sound" || top == "text" ||
      top == "ui")
    return ext == ".json" ? top : "";
  if (top == "art")
    return ext == ".json" || ext == ".bmp" ? top : "";
  // The game's own font travels with it: a browser has none to offer.
  if (top == "fonts")
    return ext == ".ttf" || rel.filename() == "LICENSE" ? top : "";
  // The notices of the works the game ships, installed beside its content: read by people.
  if (top == "licences")
    return ext == ".txt" ? top : "";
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
                      "not a file the game reads: content holds project.json, settings.json, "
                      "particles.json and .json files under scenes, templates, anims, sound, text, "
                      "ui and art (and .bmp images under art, .ttf fonts and their LICENSE under "
                      "fonts, the .txt notices under licences)"});
}

// Every effect's sprite is in the art, and every effect an animation event throws is in
// particles.json ("effect@Child" throws it at a child point).
void CheckParticles(const Content& content, const Art& art, std::vector<LoadError>& errors) {
  const ParticleEffects effects = ReadParticleEffects(content, art.palette(), errors);
  for (const auto& [name, effect] : effects)
    if (art.IndexOf(effect.sprite) < 0)
      errors.push_back({content.dir() + "/particles.json", "effects." + name + ".sprite",
                        "no sprite '" + effect.sprite + "' in the art"});
  const std::string anims = content.dir() + "/anims";
  for (const std::string& name : JsonFileNames(anims)) {
    std::vector<LoadError> unread;  // a broken controller is reported by its own check
    const std::optional<Json> j = ReadControllerJson(content, name, unread);
    if (!j || !j->is_object() || !j->contains("clips") || !(*j)["clips"].is_object())
      continue;
    for (auto& [clip, data] : (*j)["clips"].items()) {
      if (!data.is_object() || !data.contains("events") || !data["events"].is_array())
        continue;
      for (const Json& event : data["events"]) {
        if (!event.is_object() || event.value("message", Json()) != "Emit" ||
            !event.contains("string") || !event["string"].is_string())
          continue;
        const std::string what = event["string"].get<std::string>();
        const std::string effect = what.substr(0, what.find('@'));
        if (!effects.contains(effect))
          errors.push_back({anims + "/" + name + ".json", "clips." + clip + ".events",
                            "Emit: no particle effect '" + effect + "' in particles.json"});
      }
    }
  }
}

// What content/ui/looks.json says of the interface's images names sprites of the art and
// states of the animation controllers.
void CheckUiLooks(const Content& content, const Art* art, std::vector<LoadError>& errors) {
  const UiLooks looks = ReadUiLooks(content, errors);
  const std::string file = UiLooksPath(content);
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"standInSprites", &looks.standInSprites},
      {"stretchable", &looks.stretchable},
      {"sliced", &looks.sliced}};
  for (const auto& [key, names] : lists)
    for (size_t i = 0; art && i < names->size(); ++i)
      if (art->IndexOf((*names)[i]) < 0)
        errors.push_back({file, std::string(key) + "[" + std::to_string(i) + "]",
                          "no sprite '" + (*names)[i] + "' in the art"});
  for (size_t i = 0; i < looks.standInStates.size(); ++i) {
    const UiLooks::StandInState& s = looks.standInStates[i];
    const std::string where = "standInStates[" + std::to_string(i) + "]";
    std::vector<LoadError> unread;  // a broken controller is reported by its own check
    const auto controller = ReadController(content, s.controller, unread);
    std::error_code missing;
    if (!controller && !fs::exists(ControllerPath(content, s.controller), missing))
      errors.push_back({file, where, "no controller '" + s.controller + "' in anims"});
    else if (controller && controller->FindState(s.state) < 0)
      errors.push_back({file, where, "no state '" + s.state + "' in " + s.controller});
  }
}

// One error per fault: a fault inside a template is met once in the template's own check and
// again at every instance in a scene; it is told once, with the number of times it was met.
void MergeTemplateErrors(const std::string& templates, std::vector<LoadError>& errors) {
  std::vector<LoadError> out;
  std::vector<size_t> times;
  std::map<std::pair<std::string, std::string>, size_t> seen;
  for (LoadError& e : errors) {
    if (e.file.starts_with(templates)) {
      const auto [it, fresh] = seen.try_emplace({e.file, e.message}, out.size());
      if (!fresh) {
        ++times[it->second];
        continue;
      }
    }
    out.push_back(std::move(e));
    times.push_back(1);
  }
  for (size_t i = 0; i < out.size(); ++i)
    if (times[i] > 1)
      out[i].message += " (met at " + std::to_string(times[i]) + " places the template is built)";
  errors = std::move(out);
}

}  // namespace

std::vector<LoadError> CheckContent(const std::string& dir) {
  std::vector<LoadError> errors;
  Content content(dir);
  const bool loaded = content.LoadProject(errors);
  // The game starts in the build list's first scene: without one no run can start.
  const Json& raw = content.project().raw;
  if (const auto list = raw.is_object() ? raw.find("buildList") : raw.end();
      list != raw.end() && list->is_array() && list->empty())
    errors.push_back({content.dir() + "/project.json", "buildList",
                      "is empty: it needs the main menu first, then the areas"});
  if (!loaded && content.project().buildList.empty())
    return errors;
  // A content folder without art (tests, tools) has nothing to draw, not a broken sprite.
  Art art;
  std::error_code noArt;
  const bool hasArt = fs::is_directory(content.dir() + "/art", noArt);
  if (hasArt) {
    GuardedLoad(errors, content.dir() + "/art",
                [&] { art.LoadDir(content.dir() + "/art", errors); });
    GuardedLoad(errors, content.dir() + "/particles.json",
                [&] { CheckParticles(content, art, errors); });
  }
  GuardedLoad(errors, UiLooksPath(content),
              [&] { CheckUiLooks(content, hasArt ? &art : nullptr, errors); });
  const std::vector<StringTable> tables = ReadStringTables(content, errors);
  TextUses texts;
  for (const std::string& scene : content.SceneNames()) {
    World world(&content);
    // Bodies for the rules that look at where things stand in the level (spawn places), their
    // boxes fitted to their sprites as in a run.
    PhysicsSystem physics(world);
    RenderSystem render(world, std::make_unique<NullRenderer>());
    std::vector<LoadError> artAgain;  // told once, above
    if (hasArt)
      GuardedLoad(artAgain, content.dir() + "/art",
                  [&] { render.art().LoadDir(content.dir() + "/art", artAgain); });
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
    if (t && world.Instantiate(t, {}, {}, built, {.wake = false})) {
      CheckLoaded(world, t->file, texts, built);
      CheckAnimNames(world, t->file, built);
    }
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
  ReadMixSettings(content.project().raw, content.dir() + "/project.json", errors);
  CheckFileKinds(content.dir(), errors);
  texts.Report(tables, errors);
  MergeTemplateErrors(content.dir() + "/templates/", errors);
  return errors;
}

}  // namespace gb
