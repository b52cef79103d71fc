#pragma once
// The thrown gadget capsule. On its first physics tick on the ground it decides once: with room
// (no gadget, and no other opened capsule, within gadgetCheckRange) and chips for the selected
// gadget it pays that gadget's price and opens, and its opening animation unpacks the gadget;
// otherwise it fizzles out with a sign of why and a buzz. A capsule still in the air after 3 s
// goes. Price and gadget come from the same id at the same moment, so a switch of the selected
// gadget in flight never buys one gadget at another's price.
#include <string>

#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"

class MatchInfo;

class GadgetSpawner : public gb::Component {
 public:
  /// Point under the capsule for the ground test.
  gb::Handle<gb::GameObject> groundCheck;
  /// Layers that count as ground.
  gb::LayerMask whatIsGround;

 private:
  GB_REFLECT_FRIEND(GadgetSpawner);
  float checkRadius = 0.3f;
  bool isGrounded = false;

 public:
  /// Where each kind of gadget is created: points of the capsule.
  gb::Handle<gb::GameObject> keyCrackerPos;
  gb::Handle<gb::GameObject> turretPosition;
  gb::Handle<gb::GameObject> shieldPosition;
  const gb::Template* kCPrefab = nullptr;
  const gb::Template* turretPrefab = nullptr;
  const gb::Template* shieldPrefab = nullptr;
  /// Layers of placed gadgets.
  gb::LayerMask gadgetMask;
  /// Metres around the capsule that must be free of gadgets.
  float gadgetCheckRange = 0;

 private:
  gb::Handle<MatchInfo> matchInfo;
  const gb::Template* thisGadget = nullptr;
  int thisGadgetId = -1;

 public:
  /// Facing of the capsule; set by the hero.
  bool moveRight = true;
  /// Speed given at the throw, metres per second: x along the facing, y up.
  gb::Vec2 throwVelocity;

 private:
  gb::Handle<gb::Animator> animator;
  bool canOpenThis = true;
  /// Opened and paid: other capsules count it as a gadget standing here.
  bool opened = false;

 public:
  /// Played when the gadget is created.
  const gb::AudioClip* spawnAudioClip = nullptr;
  /// Played when the capsule is refused (short of chips, a gadget too near, no such gadget).
  const gb::AudioClip* refusedAudioClip = nullptr;

  /// Seconds a refused capsule stays at most, when its animation does not remove it sooner.
  static constexpr float kRefusalSeconds = 1.5f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  /// Removes a capsule that never landed; 3 s after its start.
  void GoodForNothing();
  /// Animation events of the opening animation.
  void GadgetDeployment();
  void SpawnHasSound();
  void BoomByebye();

  /// The gadget template of a gadget id, nullptr for an id with none.
  const gb::Template* PrefabFor(int gadgetId) const;
  bool hasOpened() const { return opened; }

 private:
  void Decide();
  void Refuse(const char* trigger, const std::string& why);
  bool GadgetNear();
  gb::GameObject* PointFor(int gadgetId) const;
};
