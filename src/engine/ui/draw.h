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

}  // namespace gb
