/*
 * Takes a run from its options to a loaded first scene in two steps: LoadProject picks the scene's
 * name, and Start needs it to build the services and load that scene. Each step returns 0 or an
 * exit code, with the fatal message already on stderr, so a caller goes on only after 0.
 */
#include "app/start_up.h"

#include <iostream>

#include "engine/log.h"

namespace gb {
namespace {

void PrintErrors(const std::vector<LoadError>& errors) {
  for (const LoadError& e : errors)
    std::cerr << "error: " << e.ToString() << "\n";
}

}  // namespace

// The options are kept by reference, so the caller's object must outlive this one.
StartUp::StartUp(const Options& options) : m_options(options), m_content(options.contentDir) {}

StartUp::~StartUp() = default;

int StartUp::LoadProject() {
  std::vector<LoadError> errors;
  if (!m_content.LoadProject(errors)) {
    PrintErrors(errors);
    std::cerr << "gatebreaker: the content in " << m_options.contentDir << " is broken\n";
    return 1;
  }
  const std::vector<std::string>& list = m_content.project().buildList;
  // An empty list gives an empty name, as front() on it would be undefined; the check below then
  // returns 1.
  m_scene = !m_options.scene.empty() ? m_options.scene : list.empty() ? "" : list.front();
  if (m_scene.empty()) {
    std::cerr << "gatebreaker: the build list in project.json is empty\n";
    return 1;
  }
  return 0;
}

int StartUp::Start(bool silent, std::unique_ptr<Renderer> target,
                   const std::function<void(GameServices&)>& beforeScene) {
  m_game = std::make_unique<GameServices>(m_content, silent, std::move(target));
  if (std::string why;
      !m_options.language.empty() && !m_game->UseLanguage(m_options.language, why)) {
    std::cerr << "gatebreaker: --language: " << why << "\n";
    return 2;
  }
  std::string error;
  if (!m_scripts.Open(m_options, m_game->settings, m_game->world, error)) {
    std::cerr << "gatebreaker: " << error << "\n";
    return 2;
  }
  m_sets = std::make_unique<FieldSets>(m_game->world, m_options.sets, m_scene);
  // The runner's hook finds the services and input scripts ready but no scene loaded yet; an empty
  // function is skipped.
  if (beforeScene)
    beforeScene(*m_game);
  // A scene that cannot be read stops the run; its broken pieces are left out and logged, as
  // the engine does for every load, so a player's game and a bot's run start alike.
  std::vector<LoadError> errors;
  if (!m_game->LoadFirstScene(m_scene, errors)) {
    PrintErrors(errors);
    std::cerr << "gatebreaker: --scene: cannot load scene '" << m_scene << "'\n";
    return 1;
  }
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  // Asked after the load, so a problem the field settings meet while the scene loads also ends the
  // start.
  if (!m_sets->error().empty()) {
    std::cerr << "gatebreaker: --set: " << m_sets->error() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace gb
