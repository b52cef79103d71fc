/*
 * Ties each track of a clip to the object or component it animates, then writes the tracks' values
 * for a given time. BindTracks runs first and returns one binding per track at the same index;
 * ApplyTracks walks both lists side by side on each call. Object properties are set directly,
 * while reflected fields go through WriteField, which both passes use. A track that cannot be
 * bound or written is marked not ok and skipped, so the others go on.
 */
#include "engine/anim/track_binding.h"

#include "engine/anim/controller.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace gb {
namespace {

// The flag lives on the clip's track, not on a binding, so everything that plays this same track
// shares one warning, whichever problem comes first.
void WarnTrack(const AnimatorController& controller, const AnimationClip& clip,
               const ClipTrack& track, const std::string& what) {
  if (track.warned)
    return;
  track.warned = true;
  Log::Warning("Animator controller '" + controller.name + "', clip '" + clip.name + "', track '" +
               (track.path.empty() ? "" : track.path + ":") + track.property + "': " + what);
}

// Gives the key the JSON shape scene data would have: one number, a flag, a text, or an array of
// the first track.count values, so a count of 3 over 1, 2, 3 gives [1,2,3].
Json KeyToJson(const ClipTrack& track, const ClipKey& key) {
  switch (track.kind) {
    case KeyKind::Number:
      return key.v[0];
    case KeyKind::Bool:
      return key.v[0] != 0;
    case KeyKind::Text:
      return key.text;
    case KeyKind::Floats:
      break;
  }
  Json a = Json::array();
  for (int i = 0; i < track.count; ++i)
    a.push_back(key.v[i]);
  return a;
}

// Field tracks go through the field's own codec, so any reflected field whose scene data is a
// number, an array of numbers, a flag or a text can be animated. False when it does not fit.
bool WriteField(Component& c, const ClipTrack& track, const ClipKey& key, std::string& err) {
  // Numbers go straight in, every frame; the codec's way makes scene data of them first.
  const bool numbers = track.kind == KeyKind::Number || track.kind == KeyKind::Floats;
  // A refusal by setFloats is not final: the value then takes the codec's way, which also supplies
  // the error text.
  if (numbers && track.field->setFloats) {
    const bool array = track.kind == KeyKind::Floats;
    if (track.field->setFloats(c, key.v, array ? track.count : 1, array))
      return true;
  }
  // The codec gets the world because some codecs look names up in its content, as the sound clip
  // codec does.
  LoadContext ctx;
  ctx.world = &c.world();
  return track.field->read(c, KeyToJson(track, key), ctx, err);
}

}  // namespace

std::vector<TrackBinding> BindTracks(GameObject& root, const AnimatorController& controller,
                                     const AnimationClip& clip) {
  // Sized up front so that index i is the same track in both lists; a track given up by a continue
  // below keeps its slot with ok false.
  std::vector<TrackBinding> out(clip.tracks.size());
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const ClipTrack& track = clip.tracks[i];
    TrackBinding& b = out[i];
    GameObject* target = track.path.empty() ? &root : root.Find(track.path);
    if (!target) {
      WarnTrack(controller, clip, track, "'" + root.path() + "' has no child '" + track.path + "'");
      continue;
    }
    b.object = target;
    switch (track.target) {
      case TrackProperty::Sprite:
      case TrackProperty::Color:
      case TrackProperty::Alpha:
        b.renderer = target->GetComponent<SpriteRenderer>();
        if (!b.renderer) {
          WarnTrack(controller, clip, track, "'" + target->path() + "' has no SpriteRenderer");
          continue;
        }
        break;
      case TrackProperty::Field: {
        Component* found = nullptr;
        // The first matching component in the object's order wins, and IsA lets a derived type
        // match too.
        for (const auto& c : target->components())
          if (c->type().IsA(*track.type))
            found = found ? found : c.get();
        if (!found) {
          WarnTrack(controller, clip, track,
                    "'" + target->path() + "' has no " + track.type->name + " component");
          continue;
        }
        std::string err;
        // A trial write of the first key shows a value that does not fit now, not in the middle of
        // playing. It is a real write: the field holds that key's value from binding on. The track
        // must have at least one key.
        if (!WriteField(*found, track, track.keys.front(), err)) {
          WarnTrack(controller, clip, track, err);
          continue;
        }
        b.component = found;
        break;
      }
      // Position, scale and active need only the object itself.
      default:
        break;
    }
    b.ok = true;
  }
  return out;
}

// The bindings must come from BindTracks for this same clip, since they are matched by index
// alone.
void ApplyTracks(const AnimatorController& controller, const AnimationClip& clip,
                 std::vector<TrackBinding>& bindings, float time) {
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const ClipTrack& track = clip.tracks[i];
    TrackBinding& b = bindings[i];
    // The handle is asked again on each call, because the object may have been destroyed since
    // binding.
    GameObject* object = b.ok ? b.object.get() : nullptr;
    if (!object)
      continue;
    // Sprite names are taken from a key as they are and never sampled, so this branch leaves
    // before Sample and the Sprite case below is not reached.
    if (track.target == TrackProperty::Sprite) {
      // The same name kept keeps its look-up in the art.
      const std::string& name = track.KeyAt(time).text;
      if (SpriteRenderer* r = b.renderer.get(); r && r->sprite != name)
        r->sprite = name;
      continue;
    }
    const ClipKey key = track.Sample(time);
    switch (track.target) {
      case TrackProperty::Sprite:
        break;
      case TrackProperty::Color:
        if (SpriteRenderer* r = b.renderer.get())
          r->color = {key.v[0], key.v[1], key.v[2], key.v[3]};
        break;
      // Only alpha is touched here, while a Color track writes all four channels. With both on one
      // renderer, the later track in the clip decides the alpha.
      case TrackProperty::Alpha:
        if (SpriteRenderer* r = b.renderer.get())
          r->color.a = key.v[0];
        break;
      case TrackProperty::Position:
        object->transform().SetLocalPosition({key.v[0], key.v[1], key.v[2]});
        break;
      case TrackProperty::Scale:
        object->transform().SetLocalScale({key.v[0], key.v[1], key.v[2]});
        break;
      case TrackProperty::Active:
        // Only a change: switching on wakes components.
        if (object->activeSelf() != (key.v[0] != 0))
          object->SetActive(key.v[0] != 0);
        break;
      case TrackProperty::Field:
        if (Component* c = b.component.get()) {
          std::string err;
          // A failed write switches the track off for this set of bindings; binding again gives it
          // another try.
          if (!WriteField(*c, track, key, err)) {
            WarnTrack(controller, clip, track, err);
            b.ok = false;
          }
        }
        break;
    }
  }
}

}  // namespace gb
