// bench_walkers N M [RUNS [engine|box2d]]: the walkers workload on the engine and on Box2D
// alone, in one run. Prints the workload's line for the engine, the same for Box2D alone, and
// their ratio; each figure is the median of RUNS runs (default 3). Naming one side runs only it
// (for a profiler).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "walkers.h"

namespace {

bool ReadCount(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end || v < 1 || v > 100000)
    return false;
  out = static_cast<int>(v);
  return true;
}

walkers::Result Median(std::vector<walkers::Result> all) {
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.msPerFrame < b.msPerFrame; });
  return all[all.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int n = 0, m = 0, runs = 3;
  const std::string only = argc == 5 ? argv[4] : "";
  if (argc < 3 || argc > 5 || !ReadCount(argv[1], n) || !ReadCount(argv[2], m) ||
      (argc >= 4 && !ReadCount(argv[3], runs)) ||
      !(only.empty() || only == "engine" || only == "box2d")) {
    std::fprintf(stderr,
                 "usage: %s N M [RUNS [engine|box2d]]  (walkers, shots, runs: 1 to 100000)\n",
                 argv[0]);
    return 2;
  }
  // Taken in turns, so a change in the machine's load falls on both sides alike.
  std::vector<walkers::Result> box2dRuns, ourRuns;
  for (int r = 0; r < runs; ++r) {
    if (only != "engine")
      box2dRuns.push_back(walkers::RunBox2D(n, m));
    if (only != "box2d")
      ourRuns.push_back(walkers::RunEngine(n, m));
  }
  const walkers::Result box2d = box2dRuns.empty() ? walkers::Result{} : Median(box2dRuns);
  const walkers::Result ours = ourRuns.empty() ? walkers::Result{} : Median(ourRuns);
  if (!only.empty()) {
    const walkers::Result& r = only == "engine" ? ours : box2d;
    std::printf("%s N=%d M=%d frames=%d ms_per_frame=%.4f hits=%ld\n",
                only == "engine" ? "walkers" : "box2d-alone", n, m, walkers::kTimedFrames,
                r.msPerFrame, r.hits);
    return 0;
  }
  std::printf("walkers N=%d M=%d frames=%d ms_per_frame=%.4f hits=%ld\n", n, m,
              walkers::kTimedFrames, ours.msPerFrame, ours.hits);
  std::printf("box2d-alone N=%d M=%d frames=%d ms_per_frame=%.4f hits=%ld\n", n, m,
              walkers::kTimedFrames, box2d.msPerFrame, box2d.hits);
  std::printf("ratio N=%d M=%d engine/box2d=%.3f\n", n, m, ours.msPerFrame / box2d.msPerFrame);
  return 0;
}
