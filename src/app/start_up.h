#pragma once
// The one start-up sequence of every runner (window, headless, browser): the project, the
// first scene's name, the services over the runner's device, the language, the input scripts,
// the field settings and the first scene. Each runner adds only its device around it.
#include <functional>
#include <memory>
#include <string>

#include "app/field_set.h"
#include "app/options.h"
#include "app/run_input.h"
#include "app/services.h"
#include "engine/content.h"

namespace gb {

class StartUp {
 public:
  explicit StartUp(const Options& options);
  ~StartUp();
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  /// Reads project.json and picks the first scene (--scene, else the build list's first).
  /// 0, else the exit code with the errors printed: 1 for broken content or an empty build list.
  int LoadProject();
  /// Makes the services over `target` (silent: no sound), puts --language in force, opens the
  /// input scripts and the field settings, runs `beforeScene` (the runner's own devices) and
  /// loads the first scene. 0, else the exit code with the message printed: 2 for a bad option,
  /// 1 for a scene that cannot be read (errors in its pieces are logged).
  int Start(bool silent, std::unique_ptr<Renderer> target,
            const std::function<void(GameServices&)>& beforeScene = {});

  Content& content() { return m_content; }
  const std::string& scene() const { return m_scene; }
  /// After Start: the running game and its input.
  GameServices& game() { return *m_game; }
  World& world() { return m_game->world; }
  RunInput& scripts() { return m_scripts; }

 private:
  const Options& m_options;
  Content m_content;
  std::string m_scene;
  // The services go last: the input and the field settings hold on to their world.
  std::unique_ptr<GameServices> m_game;
  RunInput m_scripts;
  std::unique_ptr<FieldSets> m_sets;
};

}  // namespace gb
