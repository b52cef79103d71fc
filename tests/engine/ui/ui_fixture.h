#pragma once
// Small interface scenes built in code for the interface and input tests.
#include <string>

#include "engine/ui.h"
#include "engine/world.h"

namespace gbtest {

/// A root object with a canvas (matching the reference height).
inline gb::GameObject& MakeCanvas(gb::World& world, const std::string& name = "Canvas") {
  gb::GameObject& obj = world.CreateObject(name);
  obj.AddComponent<gb::Canvas>();
  return obj;
}

/// An element anchored at one point of its parent (0..1), its pivot at its centre, `offset`
/// and `size` in reference pixels.
inline gb::GameObject& MakeElement(gb::GameObject& parent, const std::string& name, gb::Vec2 anchor,
                                   gb::Vec2 offset, gb::Vec2 size) {
  gb::GameObject& obj = parent.world().CreateObject(name, &parent);
  auto* r = obj.AddComponent<gb::UiRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->SetAnchoredPosition(offset);
  return obj;
}

}  // namespace gbtest
