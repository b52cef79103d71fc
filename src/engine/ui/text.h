#pragma once
// A text label of the interface, in the game's font (DejaVu). A disabled label is not drawn.
#include <string>

#include "engine/object.h"
#include "engine/painter.h"

namespace gb {

class UiText : public Component {
 public:
  std::string text;
  /// Height of the letters in reference pixels; scales with the canvas.
  float fontSize = 24;
  Color color;
  /// Horizontal place of the line in the element's box; it is always centred vertically.
  TextAlign alignment = TextAlign::Center;
};

/// "left", "center", "right".
template <>
struct FieldCodec<TextAlign> {
  static bool Read(const Json& j, TextAlign& out, LoadContext&, std::string& err);
  static Json Write(TextAlign a);
};

}  // namespace gb
