#include "engine/content/content_check.h"

#include <filesystem>
#include <optional>

#include "engine/anim.h"
#include "engine/anim/controller_cache.h"
#include "engine/audio.h"
#include "engine/render/art.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Names that scene data gives as plain text are checked against what they name, so a misspelt
// sprite or controller is a content error, not a magenta box or a still object at run time.
class NameCheck {
 public:
  NameCheck(const Content& content, const Art* art) : m_content(content), m_art(art) {}

  void Objects(const World& world, const std::string& file, std::vector<LoadError>& errors) const {
    for (const GameObject* root : world.roots())
      Object(*root, file, errors);
  }

 private:
  void Object(const GameObject& obj, const std::string& file,
              std::vector<LoadError>& errors) const {
    for (const auto& c : obj.components()) {
      if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
        Sprite(s->sprite, "SpriteRenderer.sprite", obj, file, errors);
      else if (const auto* i = dynamic_cast<const UiImage*>(c.get()))
        Sprite(i->sprite, "UiImage.sprite", obj, file, errors);
      else if (const auto* a = dynamic_cast<const Animator*>(c.get()))
        Controller(a->controller, obj, file, errors);
    }
    for (const Transform* child : obj.transform().children())
      Object(child->gameObject(), file, errors);
  }
  void Sprite(const std::string& name, const char* field, const GameObject& obj,
              const std::string& file, std::vector<LoadError>& errors) const {
    if (m_art && !name.empty() && m_art->IndexOf(name) < 0)
      errors.push_back(
          {file, obj.path(), std::string(field) + ": no sprite '" + name + "' in art"});
  }
  void Controller(const std::string& name, const GameObject& obj, const std::string& file,
                  std::vector<LoadError>& errors) const {
    if (!name.empty() && !fs::exists(m_content.dir() + "/anims/" + name + ".json"))
      errors.push_back(
          {file, obj.path(), "Animator.controller: no controller '" + name + "' in anims"});
  }

  const Content& m_content;
  const Art* m_art;
};

}  // namespace

std::vector<LoadError> CheckContent(const std::string& dir) {
  std::vector<LoadError> errors;
  Content content(dir);
  if (!content.LoadProject(errors) && content.project().buildList.empty())
    return errors;
  // A content folder without art (tests, tools) has nothing to draw, not a broken sprite.
  std::optional<Art> art;
  if (fs::is_directory(content.dir() + "/art")) {
    art.emplace();
    art->LoadDir(content.dir() + "/art", errors);
  }
  const NameCheck names(content, art ? &*art : nullptr);
  for (const std::string& scene : content.SceneNames()) {
    World world(&content);
    if (world.LoadSceneNow(scene, errors, {.wake = false}))
      names.Objects(world, content.ScenePath(scene), errors);
  }
  for (const std::string& name : content.TemplateNames()) {
    World world(&content);
    std::vector<LoadError> found;
    // A template that cannot even be read reports through FindTemplate; once per template.
    const Template* t = content.FindTemplate(name, found);
    errors.insert(errors.end(), found.begin(), found.end());
    std::vector<LoadError> built;
    if (t && world.Instantiate(t, {}, {}, built, {.wake = false}))
      names.Objects(world, t->file, built);
    // References into the scene ("/Hero") are checked where a scene instances the template.
    std::erase_if(built, [](const LoadError& e) {
      return e.message.find(kNoScenePath) != std::string::npos;
    });
    errors.insert(errors.end(), built.begin(), built.end());
  }
  std::vector<LoadError> anims = CheckAnimations(content);
  errors.insert(errors.end(), anims.begin(), anims.end());
  CheckSounds(content.dir(), errors);
  return errors;
}

}  // namespace gb
