// gatebreaker-sound: synthesises clips of content/sound to WAV files, or prints their length
// and levels, so music can be checked by ear on a desk and by numbers where there is no ear;
// and mixes a whole match offline (the game headless, played by an input script or the bot)
// to print how its music, effects and limiter behave.
// Exit code 0 on success and 1 when a clip is missing or broken, or the match could not run;
// errors go to stderr.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "app/app.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
#include "engine/audio/offline_backend.h"
#include "engine/audio/synth.h"
#include "engine/content.h"
#include "mix_report.h"

namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& file, const std::vector<int16_t>& samples, int channels = 1) {
  std::ofstream out(file, std::ios::binary);
  if (!out)
    return false;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, gb::kSampleRate, 4);
  Put(out, gb::kSampleRate * 2 * channels, 4);
  Put(out, 2 * channels, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (int16_t s : samples)
    Put(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

const gb::AudioClip* Load(gb::ClipLibrary& library, const std::string& name) {
  std::vector<gb::LoadError> errors;
  const gb::AudioClip* clip = library.Find(name, errors);
  for (const auto& e : errors)
    std::cerr << e.ToString() << "\n";
  return clip;
}

// The loudest `volume` the file could have before the synthesiser scales its mix down: the mix
// is rendered quietly enough never to be scaled, and its peak measured.
double LoudestVolume(gb::ClipLibrary& library, const std::string& name) {
  std::ifstream stream(library.PathOf(name), std::ios::binary);
  gb::Json data = gb::Json::parse(stream, nullptr, false);
  gb::Sound sound;
  std::vector<gb::LoadError> errors;
  if (data.is_discarded() || !gb::ParseSound(data, name, sound, errors))
    return 0;
  constexpr float kQuiet = 1.0f / 16;
  sound.volume = kQuiet;
  int peak = 0;
  for (int16_t s : gb::RenderSound(sound, gb::kSampleRate))
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak > 0 ? 32767.0 * kQuiet / peak : 0;
}

// Length, peak and RMS in dB of full scale; "full" warns that the synthesiser had to scale the
// mix down, which makes a clip quieter than its neighbours.
void PrintStats(const gb::AudioClip& clip, double loudest) {
  int peak = 0;
  double sum = 0;
  for (int16_t s : clip.samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  const double rms = std::sqrt(sum / std::max<size_t>(1, clip.samples.size())) / 32767;
  auto db = [](double v) { return v > 0 ? 20 * std::log10(v) : -200.0; };
  std::printf("%-28s %7.3f s  peak %6.1f dB  rms %6.1f dB  loudest volume %.2f%s\n",
              clip.name.c_str(), clip.length(), db(peak / 32767.0), db(rms), loudest,
              peak >= 32767 ? "  (full: scaled down)" : "");
}

// Runs the match headless with a mixer that really mixes, and prints its figures.
int MixMatch(const std::vector<std::string>& game, const std::string& wav) {
  MixReport report;
  std::vector<int16_t> samples;
  gb::OverrideAudioBackend([&] {
    return std::make_unique<gb::OfflineAudioBackend>(
        [&](const std::vector<float>& block, const gb::MixStats& stats) {
          report.Add(stats);
          if (!wav.empty())
            for (float x : block)
              samples.push_back(static_cast<int16_t>(std::lround(x * 32767)));
        });
  });
  std::vector<std::string> args = {"gatebreaker", "--headless"};
  args.insert(args.end(), game.begin(), game.end());
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  const int code = gb::RunApp(static_cast<int>(argv.size()), argv.data());
  gb::OverrideAudioBackend({});
  if (code != 0) {
    std::cerr << "the match did not run (exit code " << code << ")\n";
    return 1;
  }
  std::fputs(report.Summary().c_str(), stdout);
  if (!wav.empty() && !WriteWav(wav, samples, 2)) {
    std::cerr << wav << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sound clips"};
  std::string content = gb::Content::DefaultDir();
  app.add_option("--content", content, "Content folder");
  app.require_subcommand(1);

  auto* render = app.add_subcommand("render", "Write a clip as a 16-bit mono WAV file");
  std::string name, wav;
  render->add_option("clip", name, "Clip name, as \"music/battle_zone1\"")->required();
  render->add_option("wav", wav, "Output file")->required();

  auto* stats = app.add_subcommand("stats", "Print the length and levels of clips");
  std::vector<std::string> names;
  stats->add_option("clips", names, "Clip names; every clip when none is given");

  auto* mix = app.add_subcommand(
      "mix",
      "Play a match headless and print its mix: music and effects levels, the busiest second, "
      "how often the limiter works. The game's own options follow \"--\": a recorded input "
      "script (--replay FILE) or the bot (--autoplay --seed N, the run a seeded autoplay trace "
      "came from), with --scene and --seconds");
  std::string mixWav;
  std::vector<std::string> game;
  mix->add_option("--wav", mixWav, "Also write the mix as a 16-bit stereo WAV file");
  mix->add_option("game", game, "The game's options")->required();

  CLI11_PARSE(app, argc, argv);
  if (*mix) {
    game.insert(game.begin(), {"--content", content});
    return MixMatch(game, mixWav);
  }
  gb::ClipLibrary& library = gb::ClipLibrary::For(content);
  if (*render) {
    const gb::AudioClip* clip = Load(library, name);
    if (!clip)
      return 1;
    if (!WriteWav(wav, clip->samples)) {
      std::cerr << wav << ": cannot be written\n";
      return 1;
    }
    return 0;
  }
  if (names.empty())
    names = library.Names();
  int status = 0;
  for (const std::string& n : names) {
    if (const gb::AudioClip* clip = Load(library, n))
      PrintStats(*clip, LoudestVolume(library, n));
    else
      status = 1;
  }
  return status;
}
