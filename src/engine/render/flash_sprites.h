#pragma once
// The sprites a hit flash can light up, found when a scene loads so their white silhouettes are
// made ahead of the first hit: the frames of every animated body the scene has, and of every
// one its templates can bring in later (a wave's enemies).
#include <vector>

namespace gb {

class Art;
class World;

/// Indices in `art`, each once: the sprites of every SpriteRenderer with an Animator in `world`,
/// and the sprite keys of the animation controllers those animators and the templates read so
/// far use.
std::vector<int> FlashSprites(World& world, const Art& art);
/// Indices in `art`, each once: what `world` shows as it is, whose textures are made while it
/// loads: the sprite of every SpriteRenderer and UiImage, and the sprite keys of its animators'
/// controllers (what the templates bring in later is made when first drawn).
std::vector<int> SceneSprites(World& world, const Art& art);

}  // namespace gb
