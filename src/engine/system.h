#pragma once
// An engine service that the frame loop drives: physics, animation, drawing, sound.
namespace gb {

class GameObject;
class World;

class System {
 public:
  virtual ~System() = default;
  /// A frame begins: game time has advanced, nothing has ticked yet (scripted input lands here).
  virtual void BeginFrame(World& /*world*/) {}
  /// One physics step of `dt` seconds, after every FixedUpdate of the tick (frame step 2).
  virtual void PhysicsStep(World& /*world*/, float /*dt*/) {}
  /// A physics tick is over: every system has stepped, bodies stand where the tick left them.
  virtual void PhysicsTickEnded(World& /*world*/) {}
  /// Animators advance and fire their events (frame step 5).
  virtual void Animate(World& /*world*/, float /*dt*/) {}
  /// Draws the frame (frame step 7), and nothing else.
  virtual void Draw(World& /*world*/) {}
  /// The frame has been drawn: what lasts one frame ends (a frame's presses), sound catches up
  /// with what the frame set (end of frame step 7, before the deferred destroys).
  virtual void EndFrame(World& /*world*/) {}
  /// An object is about to go; its components still exist.
  virtual void ObjectDestroyed(GameObject& /*object*/) {}
  /// A scene has been loaded and woken.
  virtual void SceneLoaded(World& /*world*/) {}
};

}  // namespace gb
