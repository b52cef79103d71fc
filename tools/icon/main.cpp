// gatebreaker-icon: draws the game's icon, the sprite icon/app of content/art/icon.json, into
// PNG files at the sizes desktops ask for and into one SVG file, laid out as an icon theme folder
// (NxN/apps/NAME.png, scalable/apps/NAME.svg), so packages carry the game's own look.
// Exit code 0 on success and 1 on failure; errors go to stderr.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/content.h"
#include "engine/render/art.h"
#include "engine/render/png.h"
#include "svg.h"

namespace {
namespace fs = std::filesystem;

// Sprites are drawn with one sample a pixel; the icon is drawn this many times larger and
// averaged down, so its small sizes keep clean edges.
constexpr int kSupersample = 8;
// The art's most pixels a metre; the icon is one metre square.
constexpr int kMaxSide = 1024;

// The average of each `factor` x `factor` block, weighted by alpha so that transparent pixels
// lend no colour to the edge.
gb::Image Shrink(const gb::Image& big, int factor) {
  gb::Image small(big.width / factor, big.height / factor);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const gb::Rgba8& p = big.at(x * factor + dx, y * factor + dy);
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
        }
      gb::Rgba8& out = small.at(x, y);
      if (a > 0) {
        out.r = static_cast<uint8_t>(r / a + 0.5);
        out.g = static_cast<uint8_t>(g / a + 0.5);
        out.b = static_cast<uint8_t>(b / a + 0.5);
      }
      out.a = static_cast<uint8_t>(a / (factor * factor) + 0.5);
    }
  return small;
}

// The sprite `sprite` of `file` drawn `side` pixels a side (the sprite is one metre square).
std::optional<gb::Image> Draw(const std::string& artDir, const fs::path& file,
                              const std::string& sprite, int side, const fs::path& scratch) {
  const int factor = std::max(1, std::min(kSupersample, kMaxSide / side));
  std::vector<gb::LoadError> errors;
  std::optional<gb::Json> data =
      gb::Content(file.parent_path().string()).ReadFile(file.string(), errors);
  if (data) {
    (*data)["pixelsPerMetre"] = side * factor;
    for (gb::Json& s : (*data)["sprites"])
      s.erase("pixelsPerMetre");
    std::ofstream(scratch) << data->dump();
  }
  gb::Art art;
  if (data && art.LoadPalette(artDir + "/palette.json", errors))
    art.LoadFile(scratch.string(), "icon", errors);
  std::error_code code;
  fs::remove(scratch, code);
  for (const gb::LoadError& e : errors)
    std::cerr << "error: " << e.ToString() << "\n";
  const gb::SpriteArt* drawn = art.Find("icon/" + sprite);
  if (!errors.empty() || !drawn || drawn->image.width != side * factor ||
      drawn->image.height != side * factor) {
    std::cerr << "gatebreaker-icon: " << file.string() << " has no one-metre square sprite '"
              << sprite << "'\n";
    return std::nullopt;
  }
  return Shrink(drawn->image, factor);
}

bool WriteSvg(const std::string& content, const fs::path& file, const std::string& sprite,
              const fs::path& folder, const std::string& name) {
  std::vector<gb::LoadError> errors;
  gb::Art art;
  art.LoadPalette(content + "/art/palette.json", errors);
  const std::optional<gb::Json> data =
      gb::Content(file.parent_path().string()).ReadFile(file.string(), errors);
  std::string error = errors.empty() ? "" : errors.front().ToString();
  std::optional<std::string> svg;
  for (const gb::Json& s : data&& errors.empty() ? (*data)["sprites"] : gb::Json::array())
    if (s.value("name", "") == sprite)
      svg = gbicon::SpriteSvg(s, art.palette(), error);
  std::error_code code;
  fs::create_directories(folder, code);
  std::ofstream out(folder / (name + ".svg"));
  if (!svg || !(out << *svg)) {
    std::cerr << "gatebreaker-icon: cannot make the scalable icon" << (error.empty() ? "" : ": ")
              << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the game's icon into PNG files, one folder per size (NxN/apps/NAME.png)."};
  std::string content, out, name;
  std::string sprite = "app";
  std::vector<int> sizes;
  app.add_option("content", content, "The game's content folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("out", out, "The folder to fill")->required();
  app.add_option("name", name, "The icon's file name, without .png")->required();
  app.add_option("sizes", sizes, "Sizes in pixels")->required()->check(CLI::Range(8, 1024));
  app.add_option("--sprite", sprite, "The sprite of content/art/icon.json to draw");
  CLI11_PARSE(app, argc, argv);

  const fs::path file = fs::path(content) / "art" / "icon.json";
  for (int side : sizes) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const fs::path folder = fs::path(out) / size / "apps";
    std::error_code code;
    fs::create_directories(folder, code);
    std::optional<gb::Image> image =
        Draw(content + "/art", file, sprite, side, folder / (name + ".json.tmp"));
    if (!image || !gb::SavePng((folder / (name + ".png")).string(), *image)) {
      std::cerr << "gatebreaker-icon: cannot make the " << size << " icon\n";
      return 1;
    }
  }
  return WriteSvg(content, file, sprite, fs::path(out) / "scalable" / "apps", name) ? 0 : 1;
}
