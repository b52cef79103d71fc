/*
 * Reads and writes text alignment as a JSON name and registers the label's fields for reflection.
 */
#include "engine/ui/text.h"

namespace gb {

namespace {
// Indexed by the value of TextAlign, so the order must match the enum's; a new name also needs a
// higher loop bound in Read.
constexpr const char* kAlignNames[] = {"left", "center", "right"};
}

bool FieldCodec<TextAlign>::Read(const Json& j, TextAlign& out, LoadContext&, std::string& err) {
  if (j.is_string())
    for (int i = 0; i < 3; ++i)
      if (j.get<std::string>() == kAlignNames[i])
        return out = static_cast<TextAlign>(i), true;
  err = "expected left, center or right, got " + j.dump();
  return false;
}

Json FieldCodec<TextAlign>::Write(TextAlign a) {
  return kAlignNames[static_cast<int>(a)];
}

}  // namespace gb

using gb::UiText;

GB_REFLECT(UiText) {
  gb::Reflect<UiText>("UiText")
      .Field("text", &UiText::text)
      .Field("fontSize", &UiText::fontSize)
      .Field("color", &UiText::color)
      .Field("alignment", &UiText::alignment);
}
