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

}  // namespace gb
