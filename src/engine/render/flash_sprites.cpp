/*
 * Gathers sprite indices into an ordered set, so the result is ascending and free of duplicates.
 * FlashSprites starts from the animators and also walks the template data; SceneSprites starts
 * from the sprites and images in the world and leaves templates out. Both pass loaded controllers
 * to the same Collector, which follows clips and tracks down to the sprite keys.
 */
#include "engine/render/flash_sprites.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim.h"
#include "engine/anim/controller_cache.h"
#include "engine/render/art.h"
#include "engine/sprite.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace gb {
namespace {

class Collector {
 public:
  Collector(const Content* content, const Art& art) : m_content(content), m_art(art) {
    // TemplateData looks names up here by binary search, so the list has to be in sorted order.
    if (content)
      m_controllerNames = JsonFileNames(content->dir() + "/anims");
  }

  void Sprite(const std::string& name) { Index(m_art.IndexOf(name)); }
  // A negative index is dropped, so callers can pass a lookup's result on unchecked.
  void Index(int i) {
    if (i >= 0)
      m_sprites.insert(i);
  }

  void Controller(const AnimatorController& c) {
    // Controllers are remembered by address: one shared by many animators has its clips walked
    // once.
    if (!m_seen.insert(&c).second)
      return;
    for (const AnimationClip& clip : c.clips)
      for (const ClipTrack& track : clip.tracks)
        if (track.target == TrackProperty::Sprite)
          for (const ClipKey& key : track.keys)
            Sprite(key.text);
  }

  // Every text in a template that names a controller file: the animator's field, however the
  // template is laid out.
  void TemplateData(const Json& j) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (m_content && std::binary_search(m_controllerNames.begin(), m_controllerNames.end(), s))
        if (auto c = FindController(*m_content, s))
          Controller(*c);
    } else if (j.is_structured()) {
      // Iterating a JSON object yields its values, so keys are not tested as controller names,
      // while nesting of any depth is reached.
      for (const Json& e : j)
        TemplateData(e);
    }
  }

  std::vector<int> Result() const { return {m_sprites.begin(), m_sprites.end()}; }

 private:
  const Content* m_content;
  const Art& m_art;
  std::vector<std::string> m_controllerNames;
  std::set<const AnimatorController*> m_seen;
  std::set<int> m_sprites;
};

}  // namespace

std::vector<int> FlashSprites(World& world, const Art& art) {
  Collector found(world.content(), art);
  world.ForEachObjectOfType<Animator>([&](Animator& a) {
    if (const auto* r = a.GetComponent<SpriteRenderer>(); r && !r->sprite.empty())
      found.Sprite(r->sprite);
    if (const AnimatorController* c = a.loaded())
      found.Controller(*c);
  });
  if (const Content* content = world.content())
    content->ForEachTemplate([&](const gb::Template& t) { found.TemplateData(t.data); });
  return found.Result();
}

std::vector<int> SceneSprites(World& world, const Art& art) {
  Collector found(world.content(), art);
  world.ForEachObjectOfType<SpriteRenderer>([&](SpriteRenderer& r) {
    if (!r.sprite.empty())
      found.Index(art.Resolve(r.sprite));
  });
  world.ForEachObjectOfType<UiImage>([&](UiImage& image) {
    if (!image.sprite.empty())
      found.Index(art.Resolve(image.sprite));
  });
  world.ForEachObjectOfType<Animator>([&](Animator& a) {
    if (const AnimatorController* c = a.loaded())
      found.Controller(*c);
  });
  return found.Result();
}

}  // namespace gb
