/*
 * Splits one layout line into words and reads them left to right: kind, optional name, two
 * numbers, optional width, then overrides. An optional word is told from the next part by whether
 * it reads as a number and whether it holds '='. The two functions at the end turn a kind into a
 * template name, and a sprite name with a width into the sprite of that width.
 */
#include "engine/content/layout.h"

#include <sstream>
#include <vector>

#include "engine/core/json_read.h"
#include "engine/core/std_compat.h"

namespace gb {
namespace {

// The whole text must be the number: "4x" stops short of the end and fails, as does an empty text.
bool ReadNumber(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A value as JSON where it reads as JSON (numbers, true, [1, 2]), else as a string ("#8090b0").
Json ReadValue(const std::string& text) {
  std::string ignored;
  std::optional<Json> j = ParseJson(text, ignored);
  return j ? *j : Json(text);
}

}  // namespace

bool ReadLayoutLine(const std::string& line, std::optional<LayoutPiece>& out, std::string& err) {
  out.reset();
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  if (words.empty() || words[0].starts_with('#'))
    return true;

  LayoutPiece piece;
  piece.kind = words[0];
  size_t i = 1;
  float unused = 0;
  // In "ground 8 0" the second word is a number, so the piece stays unnamed.
  if (i < words.size() && !ReadNumber(words[i], unused) && words[i].find('=') == std::string::npos)
    piece.name = words[i++];
  if (piece.name.find('/') != std::string::npos)
    return err = "name '" + piece.name + "' must have no '/'", false;
  if (i + 2 > words.size())
    return err = "'" + piece.kind + "' needs a position: x y", false;
  if (!ReadNumber(words[i], piece.x) || !ReadNumber(words[i + 1], piece.y))
    return err = "position '" + words[i] + " " + words[i + 1] + "' is not two numbers", false;
  i += 2;
  if (i < words.size() && words[i].find('=') == std::string::npos) {
    float w = 0;
    // The parsed value only proves the width; the text itself is kept, since it becomes part of a
    // sprite name.
    if (!ReadNumber(words[i], w) || w <= 0)
      return err = "width '" + words[i] + "' is not a positive number", false;
    piece.width = words[i++];
  }
  for (; i < words.size(); ++i) {
    // Split at the first '=', so a value may hold more of them.
    const size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size())
      return err = "'" + words[i] + "' is not Type.field=value", false;
    const std::string key = words[i].substr(0, eq);
    if (key.find('.') == std::string::npos)
      return err = "'" + key + "' must name Type.field", false;
    piece.overrides[key] = ReadValue(words[i].substr(eq + 1));
  }
  if (piece.kind == "mark" &&
      (piece.name.empty() || !piece.width.empty() || !piece.overrides.empty()))
    return err = "a mark is 'mark Name x y': a name, a position and nothing else", false;
  // Set only here: a broken line leaves `out` empty.
  out = std::move(piece);
  return true;
}

std::string LayoutTemplate(const std::string& kind) {
  return kind == "mark" ? std::string() : "level/" + kind;
}

std::string SizedSprite(const std::string& sprite, const std::string& width) {
  // "level/ground_4" loses its "_4", while "level/ground_top" has no number at its end and becomes
  // "level/ground_top_20" for width "20".
  size_t cut = sprite.rfind('_');
  if (cut != std::string::npos) {
    float unused = 0;
    if (!ReadNumber(sprite.substr(cut + 1), unused) || sprite.find('/', cut) != std::string::npos)
      cut = std::string::npos;
  }
  return (cut == std::string::npos ? sprite : sprite.substr(0, cut)) + "_" + width;
}

}  // namespace gb
