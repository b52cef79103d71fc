// Sound costs: synthesising a tune at load, and mixing a busy moment of the game per block.
#include <benchmark/benchmark.h>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "engine/log.h"

namespace {

void BM_SynthesiseDemoLoop(benchmark::State& state) {
  gb::Log::SetConsole(false);
  std::vector<gb::LoadError> errors;
  gb::Content content(GB_CONTENT_DIR);
  auto data = content.ReadFile(std::string(GB_CONTENT_DIR) + "/sound/demo_loop.json", errors);
  gb::Sound sound;
  if (!data || !gb::ParseSound(*data, "demo_loop", sound, errors)) {
    state.SkipWithError("demo_loop does not load");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(gb::RenderSound(sound, gb::kSampleRate));
  state.counters["clip_seconds"] = sound.length;
}
BENCHMARK(BM_SynthesiseDemoLoop)->Unit(benchmark::kMillisecond);

// One block of the SDL callback with `voices` one-shots and one looping music voice.
void BM_MixBlock(benchmark::State& state) {
  gb::AudioClip clip;
  clip.samples.assign(gb::kSampleRate * 10, 1000);
  gb::Mixer mixer;
  gb::VoiceStart music{&clip, 0.8f, 1, 0, true, gb::Bus::Music, 0};
  mixer.Play(music);
  for (int i = 0; i < state.range(0); ++i)
    mixer.Play({&clip, 1, 0.5f, (i % 3 - 1) * 0.5f, true, gb::Bus::Effects, 0});
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), 512, 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBlock)->Arg(4)->Arg(16)->Arg(47);

}  // namespace
