#include "app/headless.h"

#include <fstream>
#include <iostream>
#include <set>

#include "app/headless_target.h"
#include "app/start_up.h"
#include "engine/content/dump.h"
#include "engine/input.h"
#include "engine/log.h"

namespace gb {
namespace {

bool Done(const Options& o, const World& world, long frames) {
  if (o.frames && frames >= *o.frames)
    return true;
  // Summed steps can fall just short of the limit: ten times 0.1 in doubles gives
  // 0.9999999999999999. The tolerance keeps that from costing an extra frame.
  if (o.seconds && world.time().time + 1e-9 >= *o.seconds)
    return true;
  // Tested before the first frame too, so a run that starts in this scene plays none.
  if (!o.untilScene.empty() && world.sceneName() == o.untilScene)
    return true;
  return false;
}

// A screenshot is due once game time reaches it, on the frame that gets there.
bool Due(const Screenshot& shot, const World& world) {
  return shot.time <= world.time().time + 1e-9;
}

// Screenshots need pixels: an offscreen surface of the screen's size, drawn only on the frames
// a screenshot is due (drawing in software costs far more than the game). Otherwise nothing
// draws.
std::unique_ptr<Renderer> MakeTarget(const Options& o, const World*& world,
                                     const std::set<size_t>& taken, std::string& error) {
  if (o.screenshots.empty())
    // Still of the screen's size: the camera's framing and the controls' layout depend on it.
    return std::make_unique<NullRenderer>(
        Vec2{static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});
  std::unique_ptr<Renderer> surface = SdlRenderer::Offscreen(o.screenWidth, o.screenHeight, error);
  if (!surface)
    return nullptr;
  return std::make_unique<OnDemandRenderer>(std::move(surface), [&o, &world, &taken] {
    for (size_t i = 0; i < o.screenshots.size(); ++i)
      if (world && !taken.count(i) && Due(o.screenshots[i], *world))
        return true;
    return false;
  });
}

}  // namespace

int RunHeadless(const Options& o) {
  if (!o.frames && !o.seconds && o.untilScene.empty()) {
    std::cerr << "gatebreaker: --headless needs --frames, --seconds or --until-scene\n";
    return 2;
  }
  StartUp start(o);
  if (const int code = start.LoadProject(); code != 0)
    return code;
  const std::string& scene = start.scene();
  std::string error;
  const World* drawn = nullptr;
  std::set<size_t> taken;
  std::unique_ptr<Renderer> target = MakeTarget(o, drawn, taken, error);
  if (!target) {
    std::cerr << "gatebreaker: --screenshot: no offscreen surface: " << error << "\n";
    return 1;
  }
  if (const int code = start.Start(/*silent=*/true, std::move(target),
                                   [&](GameServices& game) { drawn = &game.world; });
      code != 0)
    return code;
  GameServices& game = start.game();
  World& world = game.world;
  // No keyboard or pad here: the game is seen and played as on a phone, its controls shown.
  game.input.SetDeviceInUse(InputDevice::Touch);
  RunInput& scripts = start.scripts();

  Log::Info("Headless run of '" + scene + "'");
  long frames = 0;
  // A run that only waits for a scene that never comes still ends: an hour of real time at
  // most. --frames and --seconds bound a run themselves, however long they ask for.
  const bool onlyUntilScene = !o.frames && !o.seconds;
  const long maxFrames = static_cast<long>(3600.0 / o.dt);
  while (!Done(o, world, frames)) {
    if (onlyUntilScene && frames >= maxFrames) {
      std::cerr << "gatebreaker: --until-scene: '" << o.untilScene
                << "' did not load within an hour of run time\n";
      return 1;
    }
    scripts.Pump(world);
    world.Frame(o.dt);
    ++frames;
    for (size_t i = 0; i < o.screenshots.size(); ++i) {
      const Screenshot& shot = o.screenshots[i];
      if (!Due(shot, world) || taken.count(i))
        continue;
      taken.insert(i);
      if (!game.render.SaveFrame(shot.file)) {
        std::cerr << "gatebreaker: --screenshot: cannot write " << shot.file << "\n";
        return 1;
      }
    }
  }
  std::vector<std::string> unwritten;
  if (!game.render.FinishScreenshots(&unwritten)) {
    for (const std::string& file : unwritten)
      std::cerr << "gatebreaker: --screenshot: cannot write " << file << "\n";
    return 1;
  }
  for (size_t i = 0; i < o.screenshots.size(); ++i) {
    if (taken.count(i))
      continue;
    std::cerr << "gatebreaker: --screenshot: the run ended at " << world.time().time
              << " s, before " << o.screenshots[i].time << " s\n";
    return 1;
  }
  if (!o.dumpFile.empty()) {
    std::ofstream out(o.dumpFile);
    if (!out) {
      std::cerr << "gatebreaker: --dump: cannot write to " << o.dumpFile << "\n";
      return 1;
    }
    out << DumpWorld(world).dump(2) << "\n";
  }
  Log::Info("Headless run ended after " + std::to_string(frames) + " frames in '" +
            world.sceneName() + "'");
  // --frames or --seconds ended a run that was to reach a scene: it did not.
  if (!o.untilScene.empty() && world.sceneName() != o.untilScene) {
    std::cerr << "gatebreaker: --until-scene: '" << o.untilScene
              << "' did not load within the run\n";
    return 1;
  }
  return 0;
}

}  // namespace gb
