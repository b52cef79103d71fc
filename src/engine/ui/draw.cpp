#include "engine/ui/draw.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/text/language.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace gb {

namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rect FilledPart(Rect r, float f, FillDirection d) {
  switch (d) {
    case FillDirection::LeftToRight:
      return {r.x, r.y, r.w * f, r.h};
    case FillDirection::RightToLeft:
      return {r.x + r.w * (1 - f), r.y, r.w * f, r.h};
    case FillDirection::BottomToTop:
      return {r.x, r.y + r.h * (1 - f), r.w, r.h * f};
    case FillDirection::TopToBottom:
      return {r.x, r.y, r.w, r.h * f};
  }
  return r;
}

// The components of one element, by their registered type: no casts to find out.
template <class T>
T* As(Component& c) {
  return c.type().IsA(TypeOf<T>()) ? static_cast<T*>(&c) : nullptr;
}

void DrawImage(const UiImage& image, const UiButton* button, const UiElement& e, Painter& painter) {
  const float fill = image.fillAmount;
  if (fill <= 0)
    return;
  Color c = image.color;
  if (button && button->enabled())
    c = Multiply(c, button->tint());
  const bool clip = fill < 1;
  if (clip)
    painter.SetClip(FilledPart(e.rect, fill, image.fillDirection));
  if (image.sprite.empty())
    painter.FillRect(e.rect, c);
  else
    painter.DrawSpriteRef(image.sprite, e.rect, c);
  if (clip)
    painter.ClearClip();
}

void DrawLabel(const UiText& text, const UiElement& e, Painter& painter, const Language* lang) {
  const std::string_view shown = lang ? lang->Show(text.text) : std::string_view(text.text);
  float size = text.fontSize * e.scale.y;
  // No letter of the game's font is wider than it is tall: most labels fit without measuring.
  const bool mayOverflow = static_cast<float>(shown.size()) * size > e.rect.w && e.rect.w > 0;
  if (mayOverflow)
    size *= TextShrink(painter.MeasureText(shown, size).x, e.rect.w);
  painter.DrawText(shown, e.rect, size, text.color, text.alignment);
}

// A frame nobody sees: no layout (pointer tests lay the interface out themselves), only the
// look-ups drawing makes, so a missing sprite or translation is reported as when drawn.
void LookUpInterface(World& world, Painter& painter, const Language* language) {
  world.ForEachObjectOfType<UiImage>([&](UiImage& image) {
    if (image.enabled() && image.fillAmount > 0 && !image.sprite.empty())
      painter.DrawSpriteRef(image.sprite, {}, image.color);
  });
  if (!language || language->code() == kSourceLanguage)
    return;
  world.ForEachObjectOfType<UiText>([&](UiText& text) {
    if (text.enabled())
      language->Show(text.text);
  });
}

}  // namespace

float TextShrink(float textWidth, float boxWidth) {
  return textWidth > boxWidth && textWidth > 0 ? std::max(kMinTextShrink, boxWidth / textWidth)
                                               : 1.0f;
}

void DrawInterface(World& world, Painter& painter) {
  const Vec2 screen = painter.size();
  if (UiSystem* ui = world.service<UiSystem>())
    ui->SetScreenSize(screen);
  const Language* language = world.service<Language>();
  if (!painter.drawing())
    return LookUpInterface(world, painter, language);
  // Kept between frames: the interface is laid out every frame without allocating.
  static thread_local std::vector<UiElement> elements;
  LayOutInterface(world, screen, elements);
  for (const UiElement& e : elements) {
    const auto& components = e.object->components();
    const UiButton* button = nullptr;
    for (const auto& c : components)
      if ((button = As<UiButton>(*c)))
        break;
    // Images first, then texts, each in the order the object has them.
    for (const auto& c : components)
      if (const UiImage* image = As<UiImage>(*c); image && image->enabled())
        DrawImage(*image, button, e, painter);
    for (const auto& c : components)
      if (const UiText* text = As<UiText>(*c); text && text->enabled() && !text->text.empty())
        DrawLabel(*text, e, painter, language);
  }
}

}  // namespace gb
