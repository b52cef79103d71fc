// Drawing cost: 2,000 sprites a frame into a 1280×720 offscreen target (the software renderer,
// the slowest backend we ship), at full size (about 12 layers of overdraw: fill-bound) and at a
// quarter size (per-sprite cost); the same scene with the null backend (collecting and sorting
// alone); a screenshot of it; and rasterising the shipped art at load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/log.h"
#include "engine/render.h"
#include "engine/world.h"

namespace {

const std::string kArt = std::string(GB_CONTENT_DIR) + "/art";

// 2,000 base sprites spread over the view of a camera 5 m high, a tenth of them mirrored and
// a tenth turned, across four sorting layers.
void Populate(gb::World& world, float scale) {
  world.CreateObject("Camera").AddComponent<gb::Camera>();
  const char* sprites[] = {"base/hero", "base/enemy", "base/crystal", "base/platform", "base/shot"};
  for (int i = 0; i < 2000; ++i) {
    auto& o = world.CreateObject(std::to_string(i));
    o.transform().SetPosition(
        {static_cast<float>(i % 97) * 0.18f - 8.7f, static_cast<float>(i % 53) * 0.19f - 5.0f, 0});
    if (i % 10 == 3)
      o.transform().SetLocalEulerAngles({0, -180, 0});
    if (i % 10 == 7)
      o.transform().SetLocalEulerAngles({0, 0, static_cast<float>(i % 360)});
    o.transform().SetLocalScale({scale, scale, 1});
    auto* r = o.AddComponent<gb::SpriteRenderer>();
    r->sprite = sprites[i % 5];
    r->sortingLayer = i % 4;
    r->order = i % 7;
  }
}

void RunFrames(benchmark::State& state, std::unique_ptr<gb::Renderer> renderer, float scale) {
  gb::Log::SetConsole(false);
  gb::World world;
  gb::RenderSystem system(world, std::move(renderer));
  std::vector<gb::LoadError> errors;
  if (!system.LoadArt(kArt, errors)) {
    state.SkipWithError("the shipped art does not load");
    return;
  }
  Populate(world, scale);
  system.Draw(world);  // textures are made on first use: not part of a frame
  for (auto _ : state)
    system.Draw(world);
  state.counters["sprites"] = system.spritesDrawn();
  state.SetItemsProcessed(state.iterations() * system.spritesDrawn());
}

void BM_Draw2000SpritesOffscreen(benchmark::State& state) {
  std::string err;
  auto target = gb::SdlRenderer::Offscreen(1280, 720, err);
  if (!target) {
    state.SkipWithError(err.c_str());
    return;
  }
  RunFrames(state, std::move(target), static_cast<float>(state.range(0)) / 100);
}
// The argument is the sprites' scale in percent.
BENCHMARK(BM_Draw2000SpritesOffscreen)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_Draw2000SpritesNull(benchmark::State& state) {
  RunFrames(state, std::make_unique<gb::NullRenderer>(), 1);
}
BENCHMARK(BM_Draw2000SpritesNull)->Unit(benchmark::kMicrosecond);

// A 1280×720 screenshot of the quarter-size scene: the main thread's share (reading the
// pixels back and handing them over) is the time; until the file is written (the PNG filter
// and zlib on the worker) is the counter "written_ms".
void BM_Screenshot(benchmark::State& state) {
  gb::Log::SetConsole(false);
  std::string err;
  auto target = gb::SdlRenderer::Offscreen(1280, 720, err);
  if (!target)
    return state.SkipWithError(err.c_str());
  gb::World world;
  gb::RenderSystem system(world, std::move(target));
  std::vector<gb::LoadError> errors;
  if (!system.LoadArt(kArt, errors))
    return state.SkipWithError("the shipped art does not load");
  Populate(world, 0.25f);
  system.Draw(world);
  const std::string path = std::filesystem::temp_directory_path() / "gb_bench_screenshot.png";
  double written = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    system.SaveFrame(path);
    const auto handed = std::chrono::steady_clock::now();
    system.FinishScreenshots();
    const auto done = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(handed - start).count());
    written += std::chrono::duration<double, std::milli>(done - start).count();
  }
  state.counters["written_ms"] = written / static_cast<double>(state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(BM_Screenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadShippedArt(benchmark::State& state) {
  for (auto _ : state) {
    gb::Art art;
    std::vector<gb::LoadError> errors;
    art.LoadDir(kArt, errors);
    benchmark::DoNotOptimize(art.count());
  }
}
BENCHMARK(BM_LoadShippedArt)->Unit(benchmark::kMillisecond);

}  // namespace
