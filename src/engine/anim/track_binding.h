#pragma once
// Clip tracks tied to the objects and components they write. Targets are weak handles: a
// child destroyed while its parent animates is skipped, not written through.
#include <vector>

#include "engine/anim/clip.h"
#include "engine/handle.h"

namespace gb {

class Component;
class GameObject;
class SpriteRenderer;
struct AnimatorController;

struct TrackBinding {
  Handle<GameObject> object;
  Handle<SpriteRenderer> renderer;  // sprite, color and alpha tracks
  Handle<Component> component;      // reflected field tracks
  bool ok = false;
};

/// Finds each track's target under `root`. A missing one warns once per controller and its
/// track is left out.
std::vector<TrackBinding> BindTracks(GameObject& root, const AnimatorController& controller,
                                     const AnimationClip& clip);

/// Writes every bound track's value at `time` (seconds into the clip).
void ApplyTracks(const AnimatorController& controller, const AnimationClip& clip,
                 std::vector<TrackBinding>& bindings, float time);

}  // namespace gb
