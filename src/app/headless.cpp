#include "app/headless.h"

#include <fstream>
#include <iostream>

#include "app/services.h"
#include "engine/dump.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"

namespace gb {
namespace {

bool Done(const Options& o, const World& world, long frames) {
  if (o.frames && frames >= *o.frames)
    return true;
  if (o.seconds && world.time().time + 1e-9 >= *o.seconds)
    return true;
  if (!o.untilScene.empty() && world.sceneName() == o.untilScene)
    return true;
  return false;
}

}  // namespace

int RunHeadless(const Options& o) {
  Content content(o.contentDir);
  std::vector<LoadError> errors;
  if (!content.LoadProject(errors)) {
    for (const LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    std::cerr << "gatebreaker: the content in " << o.contentDir << " is broken\n";
    return 1;
  }
  std::string scene = o.scene;
  if (scene.empty()) {
    if (content.project().buildList.empty()) {
      std::cerr << "gatebreaker: the build list in project.json is empty\n";
      return 1;
    }
    scene = content.project().buildList.front();
  }
  GameServices game(content, /*silent=*/true);
  World& world = game.world;
  ScriptSource replay;
  if (!o.replayFile.empty()) {
    if (!replay.Load(o.replayFile, errors)) {
      for (const LoadError& e : errors)
        std::cerr << "error: " << e.ToString() << "\n";
      std::cerr << "gatebreaker: --replay: cannot read " << o.replayFile << "\n";
      return 2;
    }
    // Bad lines are reported and left out; the rest replays.
    for (const LoadError& e : errors)
      Log::Error(e.ToString());
    errors.clear();
  }
  std::unique_ptr<InputRecorder> recorder;
  if (!o.recordFile.empty()) {
    recorder = std::make_unique<InputRecorder>(world, o.recordFile);
    if (!recorder->ok()) {
      std::cerr << "gatebreaker: --record: cannot write to " << o.recordFile << "\n";
      return 2;
    }
  }
  if (!world.LoadSceneNow(scene, errors) || !errors.empty()) {
    for (const LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    std::cerr << "gatebreaker: --scene: cannot load scene '" << scene << "'\n";
    return 1;
  }
  if (!o.frames && !o.seconds && o.untilScene.empty()) {
    std::cerr << "gatebreaker: --headless needs --frames, --seconds or --until-scene\n";
    return 2;
  }
  Log::Info("Headless run of '" + scene + "'");
  long frames = 0;
  // A run that waits for a scene that never comes still ends: an hour of game time at most.
  const long maxFrames = static_cast<long>(3600.0 / o.dt);
  while (!Done(o, world, frames)) {
    if (frames >= maxFrames) {
      std::cerr << "gatebreaker: --until-scene: '" << o.untilScene
                << "' did not load within an hour of game time\n";
      return 1;
    }
    if (!o.replayFile.empty())
      replay.Pump(world);
    world.Frame(o.dt);
    ++frames;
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
  return 0;
}

}  // namespace gb
