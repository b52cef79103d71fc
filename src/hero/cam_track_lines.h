#pragma once
// The area's camera follow: every physics tick the camera blends toward the hero, never below
// the floor line. Framing on top of that (all off at 0 or unset): a vertical dead zone so an
// ordinary jump leaves the camera still, a ceiling that keeps the ground in view while the hero
// is within a jump of it, headroom that keeps the hero's head in view, a look-ahead that puts
// the hero behind the middle so what it shoots at stands in the open middle of the screen,
// between the thumbs' controls, and the level's ends, past which the camera shows nothing.
#include "engine/object.h"

class PlayerMovement;

class CamTrackLines : public gb::Component {
 public:
  /// The camera (or its rig) that is moved.
  gb::Handle<gb::GameObject> cameraPosition;
  /// Its y is the lowest target height.
  gb::Handle<gb::GameObject> minPosition;
  gb::Handle<gb::GameObject> maxPosition;
  /// Share of the remaining distance covered per physics tick.
  float smoothSpeed = 0.125f;
  /// Added after the blend at every tick: a still camera settles at offset / smoothSpeed.
  gb::Vec3 offsetValue;

  /// Metres the hero may rise above where it last stood before the camera aims higher.
  float deadZone = 0;
  /// Highest the camera stands above the floor line while the hero is less than `jumpReach`
  /// above the line, so the ground and the spawn pads stay on screen.
  float floorView = 0;
  float jumpReach = 0;
  /// Metres above the hero's feet that are always in view (its head, with a margin).
  float headroom = 0;
  /// Metres ahead of the hero, in the way it faces, that the camera aims at.
  float lookAhead = 0;
  /// Metres above the ground the hero last stood on that are always in view: with the panels
  /// along the screen's top, a hero and its enemies on a high platform stay clear of them.
  float standRoom = 0;
  /// The level's left and right ends (its walls): the view stops at their outer faces.
  gb::Handle<gb::GameObject> levelStart;
  gb::Handle<gb::GameObject> levelEnd;

  void Start() override;
  void FixedUpdate() override;

 private:
  GB_REFLECT_FRIEND(CamTrackLines);
  // The height the camera aims at, with the dead zone over the last footing.
  float TargetY(float heroY);
  // Keeps the ground, the hero's head, its footing's room and the level's ends in view.
  gb::Vec3 Framed(gb::Vec3 at, gb::Vec3 hero) const;
  // The outer face of a level end: its collider's far side, or its position.
  static float OuterFace(const gb::GameObject& end, float side);
  // Half the view's width and height, in metres.
  gb::Vec2 HalfView() const;

  gb::Handle<gb::GameObject> player;
  PlayerMovement* m_movement = nullptr;
  float m_footing = 0;
  bool m_hasFooting = false;
};
