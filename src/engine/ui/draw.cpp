#include "engine/ui/draw.h"

#include "engine/painter.h"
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

void DrawImage(const UiImage& image, const UiElement& e, Painter& painter) {
  const float fill = image.fillAmount;
  if (fill <= 0)
    return;
  Color c = image.color;
  if (const UiButton* b = image.GetComponent<UiButton>(); b && b->enabled())
    c = Multiply(c, b->tint());
  const bool clip = fill < 1;
  if (clip)
    painter.SetClip(FilledPart(e.rect, fill, image.fillDirection));
  if (image.sprite.empty())
    painter.FillRect(e.rect, c);
  else
    painter.DrawSprite(image.sprite, e.rect, c);
  if (clip)
    painter.ClearClip();
}

}  // namespace

void DrawInterface(World& world, Painter& painter) {
  const Vec2 screen = painter.size();
  if (UiSystem* ui = world.service<UiSystem>())
    ui->SetScreenSize(screen);
  for (const UiElement& e : LayOutInterface(world, screen)) {
    for (const UiImage* image : e.object->GetComponents<UiImage>())
      if (image->enabled())
        DrawImage(*image, e, painter);
    for (const UiText* text : e.object->GetComponents<UiText>())
      if (text->enabled() && !text->text.empty())
        painter.DrawText(text->text, e.rect, text->fontSize * e.scale.y, text->color,
                         text->alignment);
  }
}

}  // namespace gb
