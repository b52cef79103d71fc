#pragma once
// Drawing the interface over the game.
namespace gb {

class Painter;
class World;

/// Draws every active canvas, back to front, each element in hierarchy order: its image
/// (tinted by a button on the same object, cut by its fill amount), then its text (in the
/// language in force, shrunk when too long for its box). Call it after the world's sprites,
/// once per frame. Keeps the UiSystem's screen size (when there is one) equal to the painter's.
void DrawInterface(World& world, Painter& painter);

/// A label too long for its box shrinks to fit, but never below this share of its size (still
/// readable at arm's length); past that it runs over rather than vanish.
inline constexpr float kMinTextShrink = 0.6f;
/// The share of its size a label of `textWidth` pixels is drawn at in a box `boxWidth` wide.
float TextShrink(float textWidth, float boxWidth);

}  // namespace gb
