// The walkers workload on the engine's own path: a scene of level pieces from templates,
// walker and shot templates with their components, the physics service, trigger calls.
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/content.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "walkers.h"

namespace {

using walkers::kLevelWidth;

/// Walks at `speed` until a wall ahead or, on the ground, no ground ahead; then turns.
class BenchWalker : public gb::Component {
 public:
  float speed = 0;
  // Not reflected, so content cannot set it; RunEngine does after making the walker.
  float facing = 1;
  gb::LayerMask ground;
  gb::LayerMask wall;

  // Looked up once; FixedUpdate uses it unchecked, so the walker template must carry a
  // Rigidbody2D.
  void Awake() override { m_body = GetComponent<gb::Rigidbody2D>(); }

  // Runs per physics tick, while the rays in Update run per frame. Update may therefore see the
  // m_grounded of an earlier frame's tick.
  void FixedUpdate() override {
    m_body->SetVelocity({speed * facing, m_body->velocity().y});
    m_grounded = gb::Physics2D::OverlapCircle(world(), feet(), 0.2f, ground) != nullptr;
  }

  void Update() override {
    const gb::Vec2 centre = transform().position().xy();
    const bool wallAhead =
        gb::Physics2D::Raycast(world(), centre, {facing, 0}, 1, wall).collider != nullptr;
    const bool groundAhead = static_cast<bool>(
        gb::Physics2D::Raycast(world(), feet() + gb::Vec2{0.6f * facing, 0}, {0, -1}, 3, ground));
    // In the air only a wall turns the walker, since a missing floor means nothing there.
    if (wallAhead || (m_grounded && !groundAhead))
      facing = -facing;
  }

 private:
  // Half the height of a walker whose position is its centre: spawned at y = 1, its feet are at 0.
  gb::Vec2 feet() const { return transform().position().xy() - gb::Vec2{0, 1}; }

  gb::Rigidbody2D* m_body = nullptr;
  bool m_grounded = false;
};

/// Flies straight at `speed`; leaves the level or hits a walker and starts again somewhere.
class BenchShot : public gb::Component {
 public:
  float speed = 0;
  float dir = 1;
  walkers::ShotStream stream;
  // Shared by all shots and kept between runs, so RunEngine must zero it before timing.
  static inline long hits = 0;

  // Sets the position outright, with y held at 1, so nothing but the respawn changes a shot's
  // course.
  void FixedUpdate() override {
    const float x = transform().position().x + speed * dir * time().deltaTime;
    if (x < 0 || x > kLevelWidth)
      Respawn();
    else
      transform().SetPosition({x, 1, 0});
  }

  // Each walker entered counts and draws one number, so after several calls the last position
  // stands, as in the Box2D version.
  void OnTriggerEnter2D(gb::Collider2D& /*walker*/) override {
    ++hits;
    Respawn();
  }

  void Respawn() { transform().SetPosition({stream.NextX(), 1, 0}); }
};

}  // namespace

GB_REFLECT(BenchWalker) {
  gb::Reflect<BenchWalker>("BenchWalker")
      .Field("speed", &BenchWalker::speed)
      .Field("ground", &BenchWalker::ground)
      .Field("wall", &BenchWalker::wall);
}
// dir and stream differ from shot to shot, so RunEngine sets them instead of the template.
GB_REFLECT(BenchShot) {
  gb::Reflect<BenchShot>("BenchShot").Field("speed", &BenchShot::speed);
}

namespace walkers {
namespace {

// Prints every error, and returns true only when there are none.
bool Report(const std::vector<gb::LoadError>& errors) {
  for (const gb::LoadError& e : errors)
    std::fprintf(stderr, "bench_walkers: %s\n", e.ToString().c_str());
  return errors.empty();
}

}  // namespace

Result RunEngine(int n, int m) {
  gb::Log::SetConsole(false);
  gb::Content content(GB_WALKERS_CONTENT);
  std::vector<gb::LoadError> errors;
  content.LoadProject(errors);
  gb::World world(&content);
  gb::PhysicsSystem physics(world);
  world.LoadSceneNow("Walkers", errors);
  const gb::Template* walker = content.FindTemplate("walker", errors);
  const gb::Template* shot = content.FindTemplate("shot", errors);
  // Checked once for the project, scene and both templates, before either template is used. On
  // failure the result is all zeros.
  if (!Report(errors))
    return {};
  for (int i = 0; i < n; ++i) {
    gb::GameObject* o = world.Instantiate(walker, {WalkerX(i, n), 1, 0});
    o->GetComponent<BenchWalker>()->facing = Facing(i);
  }
  for (int j = 0; j < m; ++j) {
    BenchShot* s = world.Instantiate(shot, {0, 1, 0})->GetComponent<BenchShot>();
    s->dir = Facing(j);
    // Must come before Respawn: otherwise the first place would be drawn from the default stream,
    // and shot j would not start where its Box2D twin does.
    s->stream = ShotStream(j);
    s->Respawn();
  }
  for (int f = 0; f < kWarmFrames; ++f)
    world.Frame(kFrame);
  // Drops the hits of the 120 warm-up frames.
  BenchShot::hits = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kTimedFrames; ++f)
    world.Frame(kFrame);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return {took.count() / kTimedFrames, BenchShot::hits};
}

}  // namespace walkers
