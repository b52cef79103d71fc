#pragma once
// A blade thrown in an arc: lands, runs along the ground, turns at walls a set number of times
// and slashes when it touches a target.
#include "engine/anim.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/physics.h"

class RazorBlade : public gb::Component {
 public:
  int attackPower = 0;
  /// Radius of the slash, metres.
  float attackRange = 0;
  /// Forward speed in the air, metres per second; set by the thrower.
  float thrownSpeed = 0;
  /// Forward speed once landed.
  float groundSpeed = 0;
  bool moveRight = true;
  gb::LayerMask whatIsGround;
  gb::Handle<gb::GameObject> groundCheck;
  const gb::AudioClip* razorSound = nullptr;
  /// True: no forward move in the air.
  bool enemyAirTouch = false;
  /// Turns left before a wall or floor contact makes it slash.
  int wallBounce = 0;
  int enemyLayerId01 = 0;
  int enemyLayerId02 = 0;
  gb::LayerMask enemyMask;
  int wallLayerId = 0;
  int floorLayerId = 0;
  /// Turns the blade without using up a bounce (it runs into an enemy of its thrower).
  int enemyLayerID = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(gb::Collider2D& other) override;

  void GoodForNothing();
  gb::Routine RazorSlash();
  /// Animation events of the slash.
  void Explosion();
  void RazorHasSound();
  void BoomByeBye();

 private:
  GB_REFLECT_FRIEND(RazorBlade);
  gb::Handle<gb::Rigidbody2D> rigid;
  float moveSpeed = 0;
  gb::Handle<gb::Animator> animator;
  float checkRadius = 0.3f;
  bool isGrounded = false;
  bool razoredHead = false;
  bool crashed = false;

  void Slash();
  bool Overlaps(int mask) const;
};
