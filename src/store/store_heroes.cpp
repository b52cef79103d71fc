#include "store/store_heroes.h"

#include "progress/player.h"

void StoreHeroes::RewardUser() {
  // The board, the sound and the delayed save come with the store screen.
  Player::gold += 10 * Player::playerLevel;
}

GB_REFLECT(StoreHeroes) {
  gb::Reflect<StoreHeroes>("StoreHeroes")
      .Field("adEnabled", &StoreHeroes::adEnabled)
      .Message("RewardUser", &StoreHeroes::RewardUser);
}
