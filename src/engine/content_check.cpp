#include "engine/content_check.h"

#include <filesystem>

#include "engine/anim/controller_cache.h"
#include "engine/audio.h"
#include "engine/render/art.h"
#include "engine/world.h"

namespace gb {

std::vector<LoadError> CheckContent(const std::string& dir) {
  std::vector<LoadError> errors;
  Content content(dir);
  if (!content.LoadProject(errors) && content.project().buildList.empty())
    return errors;
  for (const std::string& scene : content.SceneNames()) {
    World world(&content);
    world.LoadSceneNow(scene, errors, {.wake = false});
  }
  for (const std::string& name : content.TemplateNames()) {
    World world(&content);
    std::vector<LoadError> found;
    // A template that cannot even be read reports through FindTemplate; once per template.
    const Template* t = content.FindTemplate(name, found);
    errors.insert(errors.end(), found.begin(), found.end());
    if (t)
      world.Instantiate(t, {}, {}, errors, {.wake = false});
  }
  std::vector<LoadError> anims = CheckAnimations(content);
  errors.insert(errors.end(), anims.begin(), anims.end());
  CheckSounds(content.dir(), errors);
  // A content folder without art (tests, tools) has nothing to draw, not a broken sprite.
  if (std::filesystem::is_directory(content.dir() + "/art")) {
    Art art;
    art.LoadDir(content.dir() + "/art", errors);
  }
  return errors;
}

}  // namespace gb
