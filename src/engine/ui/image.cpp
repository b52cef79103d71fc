/*
 * Converts fill fractions and fill directions between JSON and their C++ values, and registers the
 * image's fields for reflection.
 */
#include "engine/ui/image.h"

#include <array>
#include <utility>

namespace gb {

namespace {
// One table serves Read and Write, so a direction that is written out reads back as the same
// value.
constexpr std::array<std::pair<const char*, FillDirection>, 4> kDirections{{
    {"leftToRight", FillDirection::LeftToRight},
    {"rightToLeft", FillDirection::RightToLeft},
    {"bottomToTop", FillDirection::BottomToTop},
    {"topToBottom", FillDirection::TopToBottom},
}};
}  // namespace

bool FieldCodec<Fraction>::Read(const Json& j, Fraction& out, LoadContext&, std::string& err) {
  if (!j.is_number())
    return err = "expected a number from 0 to 1, got " + JsonKindName(j), false;
  // The assignment clamps: 1.5 is stored as 1 and -0.2 as 0, and neither is reported as an error.
  out = j.get<float>();
  return true;
}

bool FieldCodec<FillDirection>::Read(const Json& j, FillDirection& out, LoadContext&,
                                     std::string& err) {
  if (j.is_string())
    for (const auto& [name, dir] : kDirections)
      if (j.get<std::string>() == name)
        return out = dir, true;
  // A value that is not a string ends up here as well as an unknown name; `out` is left as it was.
  err = "expected leftToRight, rightToLeft, bottomToTop or topToBottom, got " + j.dump();
  return false;
}

Json FieldCodec<FillDirection>::Write(FillDirection d) {
  for (const auto& [name, dir] : kDirections)
    if (dir == d)
      return name;
  return nullptr;
}

}  // namespace gb

using gb::UiImage;

GB_REFLECT(UiImage) {
  gb::Reflect<UiImage>("UiImage")
      .Field("color", &UiImage::color)
      .Field("sprite", &UiImage::sprite)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("fillDirection", &UiImage::fillDirection);
}
