// gatebreaker-sound: synthesises clips of content/sound to WAV files, or prints their length
// and levels, so music can be checked by ear on a desk and by numbers where there is no ear.
// Exit code 0 on success and 1 when a clip is missing or broken; errors go to stderr.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "engine/audio/clip.h"
#include "engine/audio/synth.h"
#include "engine/content.h"

namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& file, const std::vector<int16_t>& samples) {
  std::ofstream out(file, std::ios::binary);
  if (!out)
    return false;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, gb::kSampleRate, 4);
  Put(out, gb::kSampleRate * 2, 4);
  Put(out, 2, 2);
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

  CLI11_PARSE(app, argc, argv);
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
