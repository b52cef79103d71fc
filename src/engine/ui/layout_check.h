#pragma once
// Faults of an interface as it is laid out on one screen: what a player would see cut, crowded
// or unfinished. The layout check of the game (gatebreaker --check-layout) runs it over every
// scene, window, language and shape.
#include <functional>
#include <string>
#include <vector>

#include "engine/painter.h"

namespace gb {

class GameObject;
class UiImage;
class World;

enum class LayoutRule {
  /// Text wider or taller than its box as drawn, or shrunk below kMinLayoutShrink to fit.
  Text,
  /// Two siblings overlap where neither is a background of the other.
  Overlap,
  /// Part of an element lies outside the screen.
  OutsideScreen,
  /// Part of an element lies outside its board: the nearest element above it with an image.
  OutsideBoard,
  /// An image still shows what stands in until its real look is set.
  Placeholder,
  /// An image drawn wider or taller for its height than its sprite is, past kMaxStretch.
  Stretched,
};

/// "text", "overlap", "outside-screen", "outside-board", "placeholder", "stretched".
const char* LayoutRuleName(LayoutRule rule);

/// A label that would have to shrink below this share of its size to fit its box is a fault,
/// though the renderer still draws it (down to kMinTextShrink).
inline constexpr float kMinLayoutShrink = 0.8f;

/// An image's width over height may differ from its sprite's by this share, no more: a circle
/// drawn 8 % wider is not yet an egg.
inline constexpr float kMaxStretch = 0.08f;

struct LayoutFault {
  LayoutRule rule;
  /// The element at fault, and for an overlap or a board the other element.
  std::string path;
  std::string other;
  /// What is wrong, in the screen's pixels.
  std::string problem;
};

struct LayoutCheckOptions {
  /// Measures text as the renderer draws it (the game's font).
  Painter* measure = nullptr;
  /// Only faults of elements at or under this object (nullptr: all); the others still count as
  /// siblings and boards. This object itself is a window opened over its siblings: it may
  /// cover them.
  const GameObject* within = nullptr;
  /// What stand-in a shown image still has ("the sprite 'x', which the art lacks", "the state
  /// 'None' of boards/med_icon"), empty for its real look; nullptr checks no stand-ins.
  std::function<std::string(const UiImage&)> placeholder;
  /// The width over height an image's sprite is drawn at; 0 for one that may be drawn at any
  /// (a plain box, a stretchable plate). nullptr checks no stretching.
  std::function<float(const UiImage&)> aspect;
};

/// The faults of every active interface element on a screen of `screen` pixels, in the language
/// in force. An element drawn fully transparent counts as nothing drawn.
std::vector<LayoutFault> CheckLayout(const World& world, Vec2 screen,
                                     const LayoutCheckOptions& options);

}  // namespace gb
