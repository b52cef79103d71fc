#pragma once
// Draws the world once a frame (frame step 7): every active, enabled SpriteRenderer as the
// first active camera sees it, over the whole screen whatever its shape, then the overlays (the
// interface) in order. A screen wider than 16:9 shows more of the world at the sides; a
// narrower one keeps the 16:9 width and shows more above and below, so the action is never cut.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/art.h"
#include "engine/render/drawn_motion.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot_writer.h"
#include "engine/system.h"

namespace gb {

/// How the world maps onto the target in the frame last drawn.
struct View {
  /// The area of the target the game draws in, in target pixels: all of it.
  Rect viewport;
  /// The camera's position, in metres.
  Vec2 centre;
  /// Pixels per metre.
  float scale = 1;

  /// Viewport pixels (y down) of a world point.
  Vec2 WorldToScreen(Vec2 world) const;
  /// The world point under a viewport pixel.
  Vec2 ScreenToWorld(Vec2 screen) const;
};

/// Pixels per metre for a camera `halfHeight` metres tall by half on a `target` screen: the
/// height fills a screen of 16:9 or wider, the 16:9 width fills a narrower one.
float ViewScale(Vec2 target, float halfHeight);

class RenderSystem : public System {
 public:
  using Overlay = std::function<void(World&, Painter&)>;

  /// Installed in the world's systems and services while it lives.
  RenderSystem(World& world, std::unique_ptr<Renderer> renderer);
  ~RenderSystem() override;

  /// Loads the sprites of an art folder (content/art), replacing the ones there were. Errors
  /// are added; sprites without errors still load.
  bool LoadArt(const std::string& dir, std::vector<LoadError>& errors);
  Art& art() { return m_art; }
  /// Call after adding sprites to art() by hand: textures are made again.
  void ArtChanged();

  /// Drawn after the world, in the order added, with the painter of the frame.
  void AddOverlay(Overlay overlay) { m_overlays.push_back(std::move(overlay)); }
  void ClearOverlays() { m_overlays.clear(); }

  void PhysicsTickEnded(World& world) override { m_motion.TickEnded(world); }
  void Draw(World& world) override;
  void ObjectDestroyed(GameObject& object) override { m_motion.Forget(object); }
  /// The sprites the scene shows are ready before its first frame: its stretched widths drawn
  /// (each on a thread since it was asked for) and made into textures; the silhouettes its
  /// animated bodies flash in are made ahead.
  void SceneLoaded(World& world) override;

  /// Where `object` is drawn this frame: its position, blended between its last two physics
  /// tick states when it is a body or a camera (or the child of one).
  Vec3 DrawnPosition(const GameObject& object) const;

  /// Saves the frame last drawn as a PNG: its pixels are read now, the file is encoded and
  /// written on a thread of its own (FinishScreenshots waits for it). Offscreen only: a
  /// window's frame is gone once shown (use RequestScreenshot); the null backend has no pixels.
  /// False, logged, when there are no pixels to save.
  bool SaveFrame(const std::string& path);
  /// Saves the next frame drawn, before it is shown; works for every backend with pixels.
  void RequestScreenshot(std::string path) { m_requested.push_back(std::move(path)); }
  /// Waits until every screenshot asked for is written; false when a file could not be (its
  /// path added to `failed`, and logged).
  bool FinishScreenshots(std::vector<std::string>* failed = nullptr) {
    return m_screenshots.Finish(failed);
  }

  /// Shakes the view by up to `metres` for `seconds` of real time, dying away; a stronger
  /// shake replaces a weaker one. Nothing happens while shakeEnabled is off.
  void Shake(float metres, float seconds);
  /// Reads the content's particle effects, once (the first emit does it too).
  void ReadParticles();
  /// The player's option: off, the view never shakes.
  bool shakeEnabled = true;

  /// Throws out a particle effect of content/particles.json at a world point, facing left when
  /// `mirrored`. Only where frames are drawn: headless runs make none. An unknown effect is
  /// logged once.
  void EmitParticles(std::string_view effect, Vec2 at, bool mirrored);
  /// The same over the interface (a gate's crystal on the match's board): from a point in
  /// screen pixels, sized as in a view ten metres high, drawn by DrawScreenParticles.
  void EmitOnScreen(std::string_view effect, Vec2 pixel);
  /// Draws the particles thrown over the interface: the interface's overlay calls it once the
  /// interface is drawn, so they fly over the boards.
  void DrawScreenParticles();
  bool HasParticleEffect(std::string_view effect);
  Particles& particles() {
    ReadParticles();
    return m_particles;
  }

  Renderer& renderer() { return *m_renderer; }
  const View& view() const { return m_view; }
  /// Sprites drawn in the last frame (culled ones not counted).
  int spritesDrawn() const { return m_drawn; }

 private:
  struct Item {
    int layer, order, seq;
    SpriteDraw draw;
  };
  void CollectSprites(World& world);
  // A frame with no pixels: the sprites' names are looked up, nothing is placed.
  void ResolveSprites(World& world);
  // How far the shake moves the view this frame; counts the shake down.
  Vec2 ShakeOffset();
  // Screen pixels a metre is for particles over the interface.
  float ScreenScale() const;
  void WarnUnknownEffect(std::string_view effect);

  World& m_world;
  std::unique_ptr<Renderer> m_renderer;
  Art m_art;
  std::vector<Overlay> m_overlays;
  std::vector<std::string> m_requested;
  ScreenshotWriter m_screenshots;
  std::vector<Item> m_items;  // reused every frame
  DrawnMotion m_motion;
  Particles m_particles;
  Particles m_screenParticles;  // over the interface, in metres from the screen's centre
  bool m_particlesRead = false;
  std::vector<std::string> m_unknownEffects;  // each warned about once
  float m_shakeMetres = 0, m_shakeLeft = 0, m_shakeLength = 0;
  View m_view;
  int m_drawn = 0;
};

/// Where `object` is drawn this frame (RenderSystem::DrawnPosition), or its position in a world
/// without a render system. Interface that hangs on a world point reads this, so it moves with
/// the picture instead of stepping at the physics rate.
Vec3 DrawnPositionOf(const World& world, const GameObject& object);

}  // namespace gb
