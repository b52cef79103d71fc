#include "app/services.h"

#include "engine/anim.h"
#include "engine/log.h"

namespace gb {

GameServices::GameServices(Content& c, bool silent) : content(c), world(&c), physics(world) {
  settings.Load(std::filesystem::path(content.dir()) / "settings.json", Settings::PlayerPath());
  std::vector<LoadError> errors;
  bindings = ReadInputBindings(settings.Section("input"), settings.FileOf("input"), errors);
  for (const LoadError& e : errors)
    Log::Error(e.ToString());
  input.Install(world);
  ui.Install(world);
  InstallAnimation(world);
  audio = InstallAudio(world, silent);
}

GameServices::~GameServices() = default;

}  // namespace gb
