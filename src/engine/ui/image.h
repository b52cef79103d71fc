#pragma once
// A coloured box or a sprite on the interface, optionally filled only in part (life bars,
// the hacking bar). A disabled image (Component::enabled) is not drawn.
#include <string>

#include "engine/object.h"

namespace gb {

/// A share from 0 to 1: values outside are clamped on assignment, NaN reads as 0.
class Fraction {
 public:
  constexpr Fraction(float v = 1) { *this = v; }
  constexpr Fraction& operator=(float v) {
    m_value = v >= 1 ? 1 : v > 0 ? v : 0;  // NaN fails both tests
    return *this;
  }
  constexpr operator float() const { return m_value; }

 private:
  float m_value = 1;
};

/// Which edge a partial fill grows from.
enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiImage : public Component {
 public:
  /// Tint of the sprite, or the box's colour when there is no sprite.
  Color color;
  /// A sprite of content/art; empty draws a plain box of `color`.
  SpriteRef sprite;
  /// Part of the image shown, from `fillDirection`'s starting edge; 1 shows it whole.
  Fraction fillAmount = 1;
  FillDirection fillDirection = FillDirection::LeftToRight;
};

template <>
struct FieldCodec<Fraction> {
  static bool Read(const Json& j, Fraction& out, LoadContext&, std::string& err);
  static Json Write(Fraction f) { return static_cast<float>(f); }
};

/// "leftToRight", "rightToLeft", "bottomToTop", "topToBottom".
template <>
struct FieldCodec<FillDirection> {
  static bool Read(const Json& j, FillDirection& out, LoadContext&, std::string& err);
  static Json Write(FillDirection d);
};

}  // namespace gb
