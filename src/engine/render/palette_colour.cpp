/*
 * Takes a string without a leading "#" as a palette name and leaves other values to the Color
 * codec; an unknown name leaves `out` untouched.
 */
#include "engine/render/palette_colour.h"

#include "engine/field_codec.h"

namespace gb {

bool ReadPaletteColour(const nlohmann::json& j, const Palette& palette, Color& out,
                       std::string& err) {
  if (j.is_string() && !j.get<std::string>().starts_with("#")) {
    auto it = palette.find(j.get<std::string>());
    if (it == palette.end())
      return err = "no colour '" + j.get<std::string>() + "' in the palette", false;
    out = it->second;
    return true;
  }
  LoadContext ctx;
  return FieldCodec<Color>::Read(j, out, ctx, err);
}

}  // namespace gb
