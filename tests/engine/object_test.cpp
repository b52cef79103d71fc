/*
 * Exercises game objects as a tree: transforms through parents, deferred destruction, handles,
 * searches, messages and paths. The objects live in the fixture's world, and destroying one only
 * marks it until the frame ends or FlushDestroys runs, so several tests look both before and after
 * that point. Recorder components write their callbacks into the list returned by Calls(), which
 * is shared between tests and has to be cleared before use.
 */
#include <gtest/gtest.h>

#include "engine/fixtures.h"
#include "engine/log.h"

using gbtest::Calls;
using gbtest::Probe;
using gbtest::Recorder;
using gbtest::SpecialProbe;

namespace {

// Rotations leave small rounding errors, so positions and angles are compared per axis with a
// tolerance instead of exactly.
void ExpectNear(gb::Vec3 a, gb::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class Objects : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  gb::World world;
};

TEST_F(Objects, MirroringTurnsTheObjectAndEveryChildPoint) {
  gb::GameObject& hero = world.CreateObject("Hero");
  gb::GameObject& muzzle = world.CreateObject("Muzzle", &hero);
  gb::GameObject& tip = world.CreateObject("Tip", &muzzle);
  hero.transform().SetPosition({10, 2, 0});
  muzzle.transform().SetLocalPosition({1.5f, 0.25f, 0});
  tip.transform().SetLocalPosition({0.5f, 0, 0});

  ExpectNear(muzzle.transform().position(), {11.5f, 2.25f, 0});
  ExpectNear(hero.transform().right(), {1, 0, 0});
  EXPECT_FALSE(tip.transform().mirrored());

  // Half a turn about Y negates x and leaves y alone. The muzzle goes from 10 + 1.5 to 10 - 1.5 =
  // 8.5, and the tip, half a unit further out, to 8.
  hero.transform().SetLocalEulerAngles({0, -180, 0});
  ExpectNear(muzzle.transform().position(), {8.5f, 2.25f, 0});
  ExpectNear(tip.transform().position(), {8, 2.25f, 0});
  ExpectNear(hero.transform().right(), {-1, 0, 0});
  ExpectNear(tip.transform().right(), {-1, 0, 0});
  EXPECT_TRUE(tip.transform().mirrored());

  // The one forward move: along the object's own right axis.
  hero.transform().Translate({2, 0, 0});
  // The same {2, 0, 0} goes left while mirrored, from 10 to 8, and back to 10 once the object
  // faces right again.
  ExpectNear(hero.transform().position(), {8, 2, 0});
  hero.transform().SetLocalEulerAngles({0, 0, 0});
  hero.transform().Translate({2, 0, 0});
  ExpectNear(hero.transform().position(), {10, 2, 0});
}

TEST_F(Objects, WorldPositionAndRotationRoundTripThroughParents) {
  gb::GameObject& parent = world.CreateObject("P");
  gb::GameObject& child = world.CreateObject("C", &parent);
  parent.transform().SetPosition({3, 4, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  // A world position is converted into the parent's space. The offset from the parent is (2, 1);
  // turned back by 90 degrees it is (1, -2), and divided by the scale of 2 it gives a local
  // position of (0.5, -1).
  child.transform().SetPosition({5, 5, 0});
  ExpectNear(child.transform().position(), {5, 5, 0});
  child.transform().SetEulerAngles({0, 0, 0});
  ExpectNear(child.transform().eulerAngles(), {0, 0, 0});
  // The local angle has to cancel the parent's 90 degrees, and -90 is read back as 270.
  ExpectNear(child.transform().localEulerAngles(), {0, 0, 270});
  // Re-parenting keeps the world position.
  child.SetParent(nullptr);
  ExpectNear(child.transform().position(), {5, 5, 0});
}

TEST_F(Objects, AChangeUpTheParentsReachesEveryDescendantsWorldPosition) {
  gb::GameObject& root = world.CreateObject("Root");
  gb::GameObject& arm = world.CreateObject("Arm", &root);
  gb::GameObject& hand = world.CreateObject("Hand", &arm);
  arm.transform().SetLocalPosition({1, 0, 0});
  hand.transform().SetLocalPosition({1, 0, 0});
  gb::GameObject& other = world.CreateObject("Other");
  other.transform().SetPosition({0, 10, 0});
  // The cases run in order on the same objects and build on each other, so they cannot be
  // reordered or run alone. Each expected position assumes all changes before it.
  struct Case {
    const char* change;
    // Plain function pointers are enough because the lambdas capture nothing; the objects are
    // handed in.
    void (*apply)(gb::GameObject& root, gb::GameObject& arm, gb::GameObject& other);
    gb::Vec3 hand;
  };
  const Case cases[] = {
      {"the root moves",
       [](auto& r, auto&, auto&) {
         r.transform().SetLocalPosition({5, 0, 0});
       },
       {7, 0, 0}},
      {"the root turns",
       [](auto& r, auto&, auto&) {
         // The hand is 2 along the root's x axis, which now points up: (5, 0) plus (0, 2).
         // Doubling the scale in the next case makes that (5, 4).
         r.transform().SetLocalEulerAngles({0, 0, 90});
       },
       {5, 2, 0}},
      {"the root grows",
       [](auto& r, auto&, auto&) {
         r.transform().SetLocalScale({2, 2, 1});
       },
       {5, 4, 0}},
      {"the root mirrors",
       [](auto& r, auto&, auto&) {
         // The scale is reset first, and the new angles replace the quarter turn, so the hand lies
         // 2 to the left of 5, at 3. With the old scale it would be at 1.
         r.transform().SetLocalScale({1, 1, 1});
         r.transform().SetLocalEulerAngles({0, -180, 0});
       },
       {3, 0, 0}},
      // The arm keeps its place, not the mirroring: the hand points right again.
      {"the arm moves to another parent",
       [](auto&, auto& a, auto& o) { a.SetParent(&o); },
       {5, 0, 0}},
      {"the new parent moves",
       [](auto&, auto&, auto& o) {
         // The arm kept its world place at x = 4 when it changed parents, with the hand at 5.
         // Moving the new parent by (1, 1) brings the hand to (6, 1).
         o.transform().TranslateWorld({1, 1, 0});
       },
       {6, 1, 0}},
  };
  for (const Case& c : cases) {
    (void)hand.transform().position();  // a read leaves the world position cached
    // The hand itself is never touched, so its version can only change if the change further up
    // reaches it. The test asks for a different number, not a larger one.
    const std::uint64_t before = hand.transform().version();
    c.apply(root, arm, other);
    EXPECT_NE(hand.transform().version(), before) << c.change;
    ExpectNear(hand.transform().position(), c.hand);
  }
}

TEST_F(Objects, HandlesReadEmptyOnceTheObjectIsGone) {
  gb::GameObject& enemy = world.CreateObject("Enemy");
  gb::GameObject& bar = world.CreateObject("Bar", &enemy);
  // The component sits on the child, so its handle shows that destroying the parent takes the
  // whole subtree.
  auto* probe = bar.AddComponent<Probe>();
  gb::Handle<gb::GameObject> enemyHandle = &enemy;
  gb::Handle<Probe> probeHandle = probe;
  gb::Handle<gb::GameObject> empty;
  EXPECT_FALSE(empty);

  world.Destroy(enemy);
  EXPECT_TRUE(enemyHandle) << "destroy is deferred to the end of the frame";
  EXPECT_TRUE(enemy.destroyPending());
  world.Frame(0.01f);
  EXPECT_FALSE(enemyHandle);
  EXPECT_FALSE(probeHandle) << "a component handle goes with its object's children too";
  EXPECT_EQ(probeHandle.get(), nullptr);

  // A new object in the reused slot does not revive old handles.
  gb::GameObject& next = world.CreateObject("Next");
  EXPECT_FALSE(enemyHandle);
  EXPECT_EQ(gb::Handle<gb::GameObject>(&next).get(), &next);
}

TEST_F(Objects, DestroyTakesChildrenAndCallsOnDestroyOnce) {
  gb::GameObject& root = world.CreateObject("Root");
  auto* a = root.AddComponent<Recorder>();
  a->label = "root";
  auto* b = world.CreateObject("Kid", &root).AddComponent<Recorder>();
  b->label = "kid";
  // Cleared after the setup, so that callbacks made while adding the components do not mix with
  // those of the destruction.
  Calls().clear();
  world.Destroy(root);
  // Asking twice is allowed and has no further effect: each object gets one OnDestroy, the parent
  // before its child.
  world.Destroy(root);
  world.FlushDestroys();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"root:OnDestroy", "kid:OnDestroy"}));
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(world.Find("Root"), nullptr);
}

TEST_F(Objects, SearchesFindActiveComponentsByTypeAndBase) {
  for (int i = 0; i < 3; ++i)
    world.CreateObject("p" + std::to_string(i)).AddComponent<Probe>()->id = i;
  gb::GameObject& special = world.CreateObject("special");
  special.AddComponent<SpecialProbe>()->id = 7;
  gb::GameObject& hidden = world.CreateObject("hidden");
  hidden.AddComponent<Probe>();
  hidden.SetActive(false);

  std::vector<Probe*> all = world.FindObjectsOfType<Probe>();
  // Three plain probes and the derived one make four. The hidden probe is left out because its
  // object is inactive.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front()->id, 0) << "creation order";
  EXPECT_EQ(all.back()->id, 7) << "derived types are found by their base";
  EXPECT_EQ(world.FindObjectsOfType<SpecialProbe>().size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);

  world.Destroy(*world.Find("p0"));
  EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 4u) << "still there until the frame ends";
  // Carries out the pending destruction without running a frame. With p0 gone, the first match in
  // creation order is the probe with id 1.
  world.FlushDestroys();
  EXPECT_EQ(world.FindObjectOfType<Probe>()->id, 1);
}

TEST_F(Objects, SendMessageCallsEveryComponentThatHasIt) {
  gb::GameObject& obj = world.CreateObject("A");
  obj.AddComponent<Recorder>()->label = "one";
  obj.AddComponent<Probe>();
  obj.AddComponent<Recorder>()->label = "two";
  Calls().clear();
  // The return value counts the components that took the message: both recorders, but not the
  // Probe between them. They are called in the order they were added.
  EXPECT_EQ(obj.SendMessage("PingInt", 5), 2);
  EXPECT_EQ(obj.SendMessage("PingText", std::string("hi")), 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"one:PingInt 5", "two:PingInt 5", "one:PingText hi",
                                               "two:PingText hi"}));
  gb::LogCapture log;
  EXPECT_EQ(obj.SendMessage("Nobody"), 0);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
  // With no receiver both variants return 0, but only SendMessage warns, so the count stays at 1
  // here.
  EXPECT_EQ(obj.SendMessageOptional("Nobody"), 0);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 1);
}

TEST_F(Objects, FindByPathAndPaths) {
  gb::GameObject& canvas = world.CreateObject("Canvas");
  gb::GameObject& bar = world.CreateObject("LifeBar", &canvas);
  world.CreateObject("Fill", &bar);
  EXPECT_EQ(world.Find("Canvas/LifeBar"), &bar);
  // A leading slash is accepted in a search but is not part of what path() returns.
  EXPECT_EQ(world.Find("/Canvas/LifeBar/Fill")->path(), "Canvas/LifeBar/Fill");
  // A search on an object starts at its children, so its own name is left out of the path.
  EXPECT_EQ(canvas.Find("LifeBar/Fill"), bar.Find("Fill"));
  EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
}

}  // namespace
