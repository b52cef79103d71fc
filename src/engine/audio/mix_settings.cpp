/*
 * Turns the project's "mix" object into settings and hands them to the mixer. Reading and applying
 * are separate steps: the first only fills a struct and collects errors, so one bad entry leaves
 * the others usable. Both walk the buses by index, relying on the same order throughout.
 */
#include "engine/audio/mix_settings.h"

#include <string>

#include "engine/core/json_read_range.h"

namespace gb {

namespace {

// A number from `low` to `high` at `key` of `section`, or the default with an error.
void ReadNumber(const Json& section, const char* key, float low, float high, float& out,
                const std::string& file, const std::string& path, std::vector<LoadError>& errors) {
  std::string why;
  if (!ReadNumberIn(section, key, low, high, out, why))
    errors.push_back({file, path + "." + key, why});
}

}  // namespace

MixSettings ReadMixSettings(const Json& project, const std::string& file,
                            std::vector<LoadError>& errors) {
  MixSettings out;
  // No "mix" at all is valid and gives the defaults without an error.
  if (!project.is_object() || !project.contains("mix"))
    return out;
  const Json& mix = project["mix"];
  if (!mix.is_object()) {
    errors.push_back({file, "mix", "expected an object of bus levels and \"limiter\""});
    return out;
  }
  // Must keep the order of the Bus enum: the index here picks the level, which ApplyMixSettings
  // casts back to a Bus.
  static constexpr const char* kBuses[kBusCount] = {"effects", "music", "interface"};
  for (auto& [key, value] : mix.items()) {
    bool known = key == "limiter";
    for (const char* bus : kBuses)
      known = known || key == bus;
    // Reported only; the known keys are still read below.
    if (!known)
      errors.push_back({file, "mix." + key,
                        "unknown key: the mix has \"effects\", \"music\", \"interface\" and "
                        "\"limiter\""});
  }
  for (int b = 0; b < kBusCount; ++b)
    ReadNumber(mix, kBuses[b], 0, 1, out.level[b], file, "mix", errors);
  if (auto it = mix.find("limiter"); it != mix.end()) {
    if (!it->is_object()) {
      errors.push_back({file, "mix.limiter", "expected {threshold, attack, release}"});
      return out;
    }
    ReadNumber(*it, "threshold", 0.1f, 1, out.limiter.threshold, file, "mix.limiter", errors);
    // An attack of 0 takes full effect on the same sample: with threshold 0.8, a peak of 1.6 sets
    // the gain to 0.5 at once.
    ReadNumber(*it, "attack", 0, 0.1f, out.limiter.attack, file, "mix.limiter", errors);
    ReadNumber(*it, "release", 0.001f, 5, out.limiter.release, file, "mix.limiter", errors);
  }
  return out;
}

void ApplyMixSettings(const MixSettings& settings, Mixer& mixer) {
  // Each setter locks the mixer separately, so a block may be mixed between two of them. The
  // player's own bus volumes stay untouched.
  for (int b = 0; b < kBusCount; ++b)
    mixer.SetBusLevel(static_cast<Bus>(b), settings.level[b]);
  mixer.SetLimiter(settings.limiter);
}

}  // namespace gb
