// The walkers workload on Box2D alone, written as directly as possible: the physics floor.
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "walkers.h"

namespace walkers {
namespace {

// Runs the workload as bare Box2D calls: Run builds the level, walkers and shots, and RunBox2D
// warms it up, clears the hit count and times the frames. A frame runs the fixed ticks that are
// due, then turns walkers at walls and edges. A tick steers the walkers, moves the shots, steps
// the world and last relocates the shots that hit, which Hits has gathered during the step.
constexpr uint16 kGroundBit = 1;
constexpr uint16 kWallBit = 2;
constexpr uint16 kEnemyBit = 4;
constexpr uint16 kShotBit = 8;

struct Walker {
  b2Body* body = nullptr;
  float facing = 1;
  bool grounded = false;
};

struct Shot {
  b2Body* body = nullptr;
  float dir = 1;
  ShotStream stream;
  bool hit = false;  // this step: respawns at `nextX` after it
  float nextX = 0;
};

class Hits : public b2ContactListener {
 public:
  // Counts contacts, not shots: one shot that enters three walkers in a step adds 3.
  long count = 0;
  std::vector<Shot*> respawns;  // moved after the step, once each

  // k walkers at once: k respawns, the last wins (one random number each).
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Only shots are sensors, and their mask admits only walkers, so a sensor here means a shot
    // has met a walker. Walkers touching ground or walls leave this null.
    b2Fixture* sensor = a->IsSensor() ? a : b->IsSensor() ? b : nullptr;
    if (!sensor)
      return;
    ++count;
    Shot& shot = *reinterpret_cast<Shot*>(sensor->GetBody()->GetUserData().pointer);
    shot.nextX = shot.stream.NextX();
    if (!shot.hit)
      respawns.push_back(&shot);
    shot.hit = true;
  }
};

class GroundProbe : public b2QueryCallback {
 public:
  explicit GroundProbe(const b2CircleShape& circle) : m_circle(circle) {}
  bool hit = false;
  // QueryAABB offers fixtures by bounding box alone, so the real shapes are tested here. Returning
  // false ends the query at the first ground found; true goes on to the next fixture.
  bool ReportFixture(b2Fixture* f) override {
    if (!(f->GetFilterData().categoryBits & kGroundBit))
      return true;
    // The circle's centre is already in world coordinates.
    b2Transform identity;
    identity.SetIdentity();
    if (b2TestOverlap(&m_circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) {
      hit = true;
      return false;
    }
    return true;
  }

 private:
  // Held by reference: the circle must outlive the probe.
  const b2CircleShape& m_circle;
};

class RayProbe : public b2RayCastCallback {
 public:
  explicit RayProbe(uint16 bits) : m_bits(bits) {}
  bool hit = false;
  // Returning -1 ignores the fixture and leaves the ray whole. Returning the fraction cuts the ray
  // there, so later reports can only be nearer.
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
    if (!(f->GetFilterData().categoryBits & m_bits))
      return -1;
    hit = true;
    return fraction;
  }

 private:
  uint16 m_bits;
};

// Takes edges, while Box2D wants a centre and half sizes: the ground, 0 to 400 by -1 to 0, is
// centred at (200, -0.5) with halves 200 and 0.5. A b2BodyDef is static unless told otherwise.
void Box(b2World& world, float x0, float x1, float y0, float y1, uint16 bits) {
  b2BodyDef def;
  def.position.Set((x0 + x1) / 2, (y0 + y1) / 2);
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox((x1 - x0) / 2, (y1 - y0) / 2);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.filter.categoryBits = bits;
  // Shots are left out, so they fly through platforms and walls.
  fd.filter.maskBits = kEnemyBit;
  body->CreateFixture(&fd);
}

void Respawn(Shot& s) {
  s.body->SetTransform(b2Vec2(s.stream.NextX(), 1), 0);
}

class Run {
 public:
  Run(int n, int m) : m_world(b2Vec2(0, -kGravity)) {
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
      // Kept upright, so the feet stay exactly 1 below the centre.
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
      fd.filter.categoryBits = kEnemyBit;
      // Without kEnemyBit, walkers pass through one another.
      fd.filter.maskBits = kGroundBit | kWallBit | kShotBit;
      w.body->CreateFixture(&fd);
    }
    // Sized once, before the bodies store the addresses of its elements; growing it later would
    // leave those pointers dangling.
    m_shots.resize(m);
    for (int j = 0; j < m; ++j) {
      Shot& s = m_shots[j];
      s.dir = Facing(j);
      s.stream = ShotStream(j);
      // A dynamic body without gravity, as the game's shots are.
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.gravityScale = 0;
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
      Respawn(s);
    }
  }

  // Six frames of 1/60 s hold five ticks of 0.02 s: from zero, the first frame runs none and the
  // next five one each. The small tolerance keeps rounding from delaying a tick that is due.
  void Frame() {
    m_accumulator += kFrame;
    while (m_accumulator + 1e-7 >= kTick) {
      Tick();
      m_accumulator -= kTick;
    }
    for (Walker& w : m_walkers) {
      const b2Vec2 centre = w.body->GetPosition();
      RayProbe wall(kWallBit);
      m_world.RayCast(&wall, centre, centre + b2Vec2(w.facing, 0));
      // Starts at foot height, 0.1 beyond the box's half width of 0.5, to look past the leading
      // edge.
      const b2Vec2 from = centre + b2Vec2(0.6f * w.facing, -1);
      RayProbe edge(kGroundBit);
      m_world.RayCast(&edge, from, from + b2Vec2(0, -3));
      // Missing ground turns only a walker that stood on some at the last tick; a wall turns it in
      // the air too.
      const bool turn = wall.hit || (w.grounded && !edge.hit);
      if (turn)
        w.facing = -w.facing;
    }
  }

  long hits() const { return m_hits.count; }
  void ResetHits() { m_hits.count = 0; }

 private:
  void Tick() {
    for (Walker& w : m_walkers) {
      // Only x is steered; y keeps what gravity has built up.
      w.body->SetLinearVelocity(b2Vec2(kWalkSpeed * w.facing, w.body->GetLinearVelocity().y));
      b2CircleShape feet;
      feet.m_p = w.body->GetPosition() + b2Vec2(0, -1);
      feet.m_radius = 0.2f;
      b2AABB box;
      feet.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
      GroundProbe probe(feet);
      m_world.QueryAABB(&probe, box);
      w.grounded = probe.hit;
    }
    for (Shot& s : m_shots) {
      b2Vec2 p = s.body->GetPosition();
      // Shots are placed by hand rather than given a velocity: 12 m/s for 0.02 s is 0.24 m a tick.
      p.x += kShotSpeed * s.dir * kTick;
      if (p.x < 0 || p.x > kLevelWidth)
        Respawn(s);
      else
        s.body->SetTransform(p, 0);
    }
    m_world.Step(kTick, 8, 3);
    // Box2D locks the world during Step and bodies may not be moved from a contact callback, so
    // the moves wait until here.
    for (Shot* s : m_hits.respawns) {
      s->body->SetTransform(b2Vec2(s->nextX, 1), 0);
      s->hit = false;
    }
    m_hits.respawns.clear();
  }

  b2World m_world;
  Hits m_hits;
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
  // The 3,000 timed frames are 50 s of play, or about 2,500 ticks; the hits are theirs alone.
  return {took.count() / kTimedFrames, run.hits()};
}

}  // namespace walkers
