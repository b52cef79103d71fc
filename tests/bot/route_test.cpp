// The route over a level's surfaces: the first leg a player would take from where the hero
// stands toward a goal on another stretch, on small layouts cut from the shipped areas.
#include "bot/route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gb::Route;
using gb::Surface;
using gb::Vec2;

// Ground at 0 from -10 to 10, a pit 1.6 m deep from 10 to 16, ground again to 40.
const std::vector<Surface> kPit = {{-10, 10, 0, -6}, {10, 16, -1.6f, -7.6f}, {16, 40, 0, -6}};

std::vector<Surface> With(std::vector<Surface> base, const std::vector<Surface>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

TEST(Route, CutsTheGroundWhereBoxesStandOnItOrHangTooLowOverIt) {
  Route route;
  // A block on the ground, and a platform too low to pass under.
  route.Learn({{0, 30, 0, -6}, {10, 12, 1.4f, 0}, {20, 24, 2.0f, 1.5f}});
  int onGround = 0;
  for (const gb::Span& s : route.spans())
    onGround += s.top == 0;
  EXPECT_EQ(onGround, 3);
  const int left = route.SpanAt({5, 0});
  ASSERT_GE(left, 0);
  EXPECT_TRUE(route.spans()[left].openLeft);
  EXPECT_FALSE(route.spans()[left].openRight) << "the block stands there";
  EXPECT_NEAR(route.spans()[left].right, 9.7f, 0.01f);
  EXPECT_EQ(route.SpanAt({17, 0}), route.SpanAt({16, 0}));
  EXPECT_LT(route.SpanAt({21, 0}), 0) << "no room under the low platform";
}

TEST(Route, TakesTheLegAPlayerWouldTake) {
  struct Case {
    std::string what;
    std::vector<Surface> level;
    Vec2 from, to;
    int dir;          // stick of the leg
    bool jump;        // a jump at its takeoff (else a walk off the edge)
    bool running;     // a jump on the run
    float takeoff;    // where it starts
    float arriveTop;  // the top of the span it leads onto
  };
  const Case cases[] = {
      {"down into a pit after an enemy in it",
       kPit,
       {5, 0},
       {13, -1.6f},
       1,
       false,
       false,
       10,
       -1.6f},
      {"out of a pit, straight up beside the wall, under a platform over the pit",
       With(kPit, {{10.5f, 15.5f, 3, 2.5f}}),
       {12, -1.6f},
       {25, 0},
       1,
       true,
       false,
       15.1f,
       0},
      {"over a narrow gap on the run",
       {{-10, 10, 0, -6}, {13, 40, 0, -6}},
       {5, 0},
       {25, 0},
       1,
       true,
       true,
       9.6f,
       0},
      // From a block, under a platform whose near end hangs beneath a higher one: down to the
      // ground and under it, not a hop into the slot between the two platforms.
      {"off a block rather than into a slot it cannot pass",
       {{0, 30, 0, -6}, {20, 22, 1.4f, 0}, {17.5f, 22.5f, 4.4f, 3.9f}, {23, 26, 2.8f, 2.3f}},
       {21, 1.4f},
       {29, 0},
       1,
       false,
       false,
       22,
       0},
      // A crate stacked on a block between the hero and an enemy: onto the crate first, where
      // nothing hangs over it, then down the other side.
      {"onto a stacked crate that stands in the way",
       {{34, 50, 0, -6}, {45.5f, 47.5f, 1.4f, 0}, {46.9f, 48.1f, 2.6f, 1.4f}},
       {49.5f, 0},
       {38, 0},
       -1,
       true,
       false,
       49,
       2.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Route route;
    route.Learn(c.level);
    const int from = route.SpanAt(c.from);
    const int to = route.SpanAt(c.to, 3);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    const auto leg = route.First(from, c.from.x, to);
    ASSERT_TRUE(leg.has_value());
    EXPECT_EQ(leg->dir, c.dir);
    EXPECT_EQ(leg->jump > 0, c.jump);
    EXPECT_EQ(leg->running, c.running);
    EXPECT_NEAR(leg->takeoff, c.takeoff, 0.15f);
    EXPECT_FLOAT_EQ(route.spans()[leg->to].top, c.arriveTop);
  }
}

TEST(Route, HasNoWayOntoALedgeOutOfReachAndNoneToItsOwnStretch) {
  Route route;
  route.Learn({{0, 30, 0, -6}, {10, 14, 6, 5.5f}});
  const int ground = route.SpanAt({2, 0});
  const int high = route.SpanAt({12, 6});
  ASSERT_GE(high, 0);
  EXPECT_FALSE(route.First(ground, 2, high).has_value()) << "6 m is beyond any jump";
  EXPECT_FALSE(route.First(ground, 2, ground).has_value());
}

TEST(Route, ALegThatFailedGivesAnotherWayItsTurn) {
  Route route;
  // A pit narrow enough to jump: out of it over the right wall, or over the left one and then
  // across it on the run.
  route.Learn({{-10, 10, 0, -6}, {10, 14, -1.6f, -7.6f}, {14, 40, 0, -6}});
  const int pit = route.SpanAt({12.5f, -1.6f});
  const int goal = route.SpanAt({30, 0});
  const auto first = route.First(pit, 12.5f, goal);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->dir, 1);
  for (int i = 0; i < 3; ++i)
    route.Failed(*first);
  const auto then = route.First(pit, 12.5f, goal);
  ASSERT_TRUE(then.has_value());
  EXPECT_EQ(then->dir, -1) << "out over the other wall now";
}

}  // namespace
