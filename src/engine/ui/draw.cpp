#include "engine/ui/draw.h"

#include <algorithm>
#include <cmath>

#include "engine/painter.h"
#include "engine/render/render_system.h"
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

Rect Overlap(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Share of a sliced sprite's length, about its middle, stretched between its two ends.
constexpr float kMiddleStrip = 0.02f;

// A sliced sprite of width over height `aspect` in `r`: drawn at its own shape to the box's
// shorter side, its halves at the box's two ends, and the strip across its middle stretched
// between them. Whole pixels part the pieces, so no seam shows.
void DrawSliced(const UiImage& image, Rect r, float aspect, Color c, const Rect* clip,
                Painter& painter) {
  const bool wide = r.w > r.h * aspect;
  // Along the box's long side: its start, its length, and the sprite's length drawn at shape.
  const float start = wide ? r.x : r.y, length = wide ? r.w : r.h;
  const float piece = wide ? r.h * aspect : r.w / aspect;
  const float cut0 = std::round(start + piece / 2), cut1 = std::round(start + length - piece / 2);
  const float middle = cut1 - cut0;
  const float strip = middle / kMiddleStrip;
  struct Piece {
    float from, to;         // the part of the box, along its long side
    float drawAt, drawLen;  // where the whole sprite is drawn for it
  };
  const Piece pieces[] = {{std::floor(start), cut0, start, piece},
                          {cut0, cut1, cut0 + middle / 2 - strip / 2, strip},
                          {cut1, std::ceil(start + length), start + length - piece, piece}};
  for (const Piece& p : pieces) {
    if (p.to <= p.from)
      continue;
    Rect part = wide ? Rect{p.from, r.y - 1, p.to - p.from, r.h + 2}
                     : Rect{r.x - 1, p.from, r.w + 2, p.to - p.from};
    if (clip)
      part = Overlap(part, *clip);
    if (part.w <= 0 || part.h <= 0)
      continue;
    painter.SetClip(part);
    painter.DrawSpriteRef(
        image.sprite,
        wide ? Rect{p.drawAt, r.y, p.drawLen, r.h} : Rect{r.x, p.drawAt, r.w, p.drawLen}, c);
  }
  painter.ClearClip();
}

// The width over height to slice a sprite at; 0 draws it whole.
float SliceAspect(const UiImage& image, Rect r, const UiLooks* looks, const Art* art) {
  Vec2 size, pivot;
  if (!looks || !art || image.sprite.empty() || r.w <= 0 || r.h <= 0 ||
      !looks->IsSliced(image.sprite) || !art->Measure(image.sprite, size, pivot) || size.y <= 0)
    return 0;
  const float aspect = size.x / size.y;
  // Near its own shape a sliced sprite is drawn whole.
  return std::abs(r.w / r.h / aspect - 1) < 0.01f ? 0 : aspect;
}

void DrawImage(const UiImage& image, const UiButton* button, const UiElement& e, Painter& painter,
               const UiLooks* looks, const Art* art) {
  const float fill = image.fillAmount;
  if (fill <= 0)
    return;
  Color c = image.color;
  if (button && button->enabled())
    c = Multiply(c, button->tint());
  const bool clip = fill < 1;
  const Rect filled = FilledPart(e.rect, fill, image.fillDirection);
  if (const float aspect = SliceAspect(image, e.rect, looks, art); aspect > 0)
    return DrawSliced(image, e.rect, aspect, c, clip ? &filled : nullptr, painter);
  if (clip)
    painter.SetClip(filled);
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
  const UiSystem* ui = world.service<UiSystem>();
  const UiLooks* looks = ui ? &ui->looks() : nullptr;
  RenderSystem* render = world.service<RenderSystem>();
  const Art* art = render ? &render->art() : nullptr;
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
        DrawImage(*image, button, e, painter, looks, art);
    for (const auto& c : components)
      if (const UiText* text = As<UiText>(*c); text && text->enabled() && !text->text.empty())
        DrawLabel(*text, e, painter, language);
  }
}

}  // namespace gb
