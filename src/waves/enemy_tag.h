#pragma once
// Marks an enemy on the field: while a scene object carries one, the wave spawner neither
// advances a checkpoint nor opens a gate. Also plays the enemy's death cry.
#include "engine/audio.h"
#include "engine/object.h"

class Life_Attributes;

class EnemyTag : public gb::Component {
 public:
  /// The enemy's death cry.
  gb::ClipRef dieCryClip = nullptr;
  /// Seconds of game time after its death after which a dead enemy whose death clip has not
  /// removed it is removed: a tag left for ever would lock the checkpoint and the gate.
  float removeDeadAfter = 4;

  void Awake() override;
  void Update() override;

  /// Animation event of the death clip.
  void dieCryHasSound();

 private:
  GB_REFLECT_FRIEND(EnemyTag);
  gb::Handle<Life_Attributes> life;
  float m_deadFor = 0;
};
