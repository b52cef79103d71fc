// The walkers workload on Box2D alone, written as directly as possible: the physics floor.
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "walkers.h"

namespace walkers {
namespace {

// Walkers are dynamic boxes and shots are kinematic sensor circles, driven through a b2World whose
// wall time per frame is measured. RunBox2D builds a Run, plays warm-up frames, clears the hit
// count and then times the rest. Each frame plays the fixed ticks that have fallen due, then casts
// the walkers' rays, which choose the facing for the next tick. A tick sets velocities, probes the
// ground and moves the shots before stepping the world; contacts begun in that step reach Hits,
// which picks the shot's next x for the following tick.
constexpr uint16 kGroundBit = 1;
constexpr uint16 kWallBit = 2;
constexpr uint16 kEnemyBit = 4;
constexpr uint16 kShotBit = 8;

struct Walker {
  b2Body* body = nullptr;
  float facing = 1;
  bool grounded = false;
};

// `x` is where the shot should be; the body catches up with it in Tick, so the two differ after a
// hit.
struct Shot {
  b2Body* body = nullptr;
  float x = 0;
  float dir = 1;
  ShotStream stream;
};

class Hits : public b2ContactListener {
 public:
  long count = 0;

  // k walkers at once: k respawns, the last wins (one random number each). The shot moves
  // there with the next tick's move: one SetTransform a shot a tick.
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Null for a walker touching ground or wall. Only shots are sensors, so the cast of the user
    // data below holds.
    b2Fixture* sensor = a->IsSensor() ? a : b->IsSensor() ? b : nullptr;
    if (!sensor)
      return;
    ++count;
    Shot& shot = *reinterpret_cast<Shot*>(sensor->GetBody()->GetUserData().pointer);
    // Only the number changes here: Box2D locks the world during a step, so the body cannot be
    // moved from the callback.
    shot.x = shot.stream.NextX();
  }
};

class GroundProbe : public b2QueryCallback {
 public:
  b2CircleShape circle;
  b2Transform at;
  bool hit = false;
  bool ReportFixture(b2Fixture* f) override {
    if (!(f->GetFilterData().categoryBits & kGroundBit))
      return true;
    // The tree query compares bounding boxes, which Box2D keeps enlarged, so the exact shapes are
    // tested before it counts.
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) {
      hit = true;
      return false;  // any hit is enough
    }
    return true;
  }
};

class RayProbe : public b2RayCastCallback {
 public:
  explicit RayProbe(uint16 bits) : m_bits(bits) {}
  bool hit = false;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) override {
    // -1 tells Box2D to ignore this fixture and carry on along the ray.
    if (!(f->GetFilterData().categoryBits & m_bits))
      return -1;
    hit = true;
    return 0;  // any hit is enough: the walk ends here
  }

 private:
  uint16 m_bits;
};

// Static box from its edges: SetAsBox takes half sizes, so the ground, 0 to 400 by -1 to 0,
// becomes centre (200, -0.5) with halves 200 and 0.5. The mask lets shots pass through.
void Box(b2World& world, float x0, float x1, float y0, float y1, uint16 bits) {
  b2BodyDef def;
  def.position.Set((x0 + x1) / 2, (y0 + y1) / 2);
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox((x1 - x0) / 2, (y1 - y0) / 2);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.filter.categoryBits = bits;
  fd.filter.maskBits = kEnemyBit;
  body->CreateFixture(&fd);
}

class Run {
 public:
  Run(int n, int m) : m_world(b2Vec2(0, -kGravity)) {
    m_probe.circle.m_radius = 0.2f;
    m_probe.at.SetIdentity();
    m_world.SetContactListener(&m_hits);
    Box(m_world, 0, kLevelWidth, -1, 0, kGroundBit);
    Box(m_world, -1, 0, -1, 20, kWallBit);
    Box(m_world, kLevelWidth, kLevelWidth + 1, -1, 20, kWallBit);
    for (int k = 0; k < kPlatforms; ++k)
      Box(m_world, PlatformX(k) - 4, PlatformX(k) + 4, PlatformTop(k) - 0.5f, PlatformTop(k),
          kGroundBit);
    m_walkers.resize(n);
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.position.Set(WalkerX(i, n), 1);
      Walker& w = m_walkers[i];
      w.body = m_world.CreateBody(&def);
      w.facing = Facing(i);
      b2PolygonShape shape;
      shape.SetAsBox(0.5f, 1);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0;  // slides at exactly the walking speed, as the engine's walkers
      fd.filter.categoryBits = kEnemyBit;
      // No kEnemyBit here, so walkers pass through one another.
      fd.filter.maskBits = kGroundBit | kWallBit | kShotBit;
      w.body->CreateFixture(&fd);
    }
    // Sized once, before the bodies store pointers to its elements; growing it later would leave
    // them dangling.
    m_shots.resize(m);
    for (int j = 0; j < m; ++j) {
      Shot& s = m_shots[j];
      s.dir = Facing(j);
      s.stream = ShotStream(j);
      s.x = s.stream.NextX();
      // Kinematic: moved by hand, never woken, asleep between moves.
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position.Set(s.x, 1);
      def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
      s.body = m_world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = 0.2f;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = true;
      fd.filter.categoryBits = kShotBit;
      fd.filter.maskBits = kEnemyBit;
      s.body->CreateFixture(&fd);
    }
  }

  void Frame() {
    m_accumulator += kFrame;
    // A frame is shorter than a tick: the first adds 0.0167 and plays none, the second reaches
    // 0.0333 and plays one, leaving 0.0133. The slack keeps rounding from delaying a tick that is
    // due.
    while (m_accumulator + 1e-7 >= kTick) {
      Tick();
      m_accumulator -= kTick;
    }
    for (Walker& w : m_walkers) {
      const b2Vec2 centre = w.body->GetPosition();
      m_wall.hit = false;
      m_world.RayCast(&m_wall, centre, centre + b2Vec2(w.facing, 0));
      // Starts at foot level, 0.1 beyond the box's side, to find ground up to 3 below the next
      // step.
      const b2Vec2 from = centre + b2Vec2(0.6f * w.facing, -1);
      m_edge.hit = false;
      m_world.RayCast(&m_edge, from, from + b2Vec2(0, -3));
      // A missing edge counts only on the ground, so a falling walker doesn't flip each frame.
      const bool turn = m_wall.hit || (w.grounded && !m_edge.hit);
      if (turn)
        w.facing = -w.facing;
    }
  }

  long hits() const { return m_hits.count; }
  void ResetHits() { m_hits.count = 0; }

 private:
  void Tick() {
    for (Walker& w : m_walkers) {
      // Only x is overwritten; keeping y lets gravity build up.
      w.body->SetLinearVelocity(b2Vec2(kWalkSpeed * w.facing, w.body->GetLinearVelocity().y));
      const b2Vec2 feet = w.body->GetPosition() + b2Vec2(0, -1);
      m_probe.at.p = feet;
      m_probe.hit = false;
      b2AABB box;
      box.lowerBound = feet - b2Vec2(0.2f, 0.2f);
      box.upperBound = feet + b2Vec2(0.2f, 0.2f);
      m_world.QueryAABB(&m_probe, box);
      w.grounded = m_probe.hit;
    }
    // One move a shot a tick: a hit in the last step chose its new x already.
    for (Shot& s : m_shots) {
      // 12 × 0.02 = 0.24 a tick: from 399.9 going right it passes 400 and is drawn anew.
      s.x += kShotSpeed * s.dir * kTick;
      if (s.x < 0 || s.x > kLevelWidth)
        s.x = s.stream.NextX();
      s.body->SetTransform(b2Vec2(s.x, 1), 0);
    }
    m_world.Step(kTick, 8, 3);
  }

  b2World m_world;
  Hits m_hits;
  GroundProbe m_probe;
  RayProbe m_wall{kWallBit}, m_edge{kGroundBit};
  std::vector<Walker> m_walkers;
  std::vector<Shot> m_shots;
  double m_accumulator = 0;
};

}  // namespace

Result RunBox2D(int n, int m) {
  Run run(n, m);
  for (int f = 0; f < kWarmFrames; ++f)
    run.Frame();
  run.ResetHits();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kTimedFrames; ++f)
    run.Frame();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return {took.count() / kTimedFrames, run.hits()};
}

}  // namespace walkers
