#pragma once
// A route over the level's surfaces for the autoplay bot: where the hero can stand (spans of
// surface tops with room for its body), and the legs between them a player would take: walking
// off an edge, a running jump over a gap, a jump from beside a ledge onto it. The cheapest way
// to a goal gives the next leg to take; the level is read from the scene like the rest.
#include <optional>
#include <vector>

#include "bot/scene_view.h"

namespace gb {

/// A stretch of a surface's top the hero can stand on, with room above it for its body.
struct Span {
  float left = 0, right = 0, top = 0;
  /// Whether the hero can walk off each end (the surface ends there, nothing stands in the way).
  bool openLeft = false, openRight = false;
  /// The surface it lies on: the box a climb onto it steers over.
  Surface surface;
  bool Holds(float x) const { return x >= left && x <= right; }
};

/// One leg of a route: from a spot on a span to another span.
struct Leg {
  int from = -1, to = -1;  // spans
  float takeoff = 0;       // where on `from` the leg starts
  int dir = 0;             // the stick from there on: toward `to`
  float jump = 0;          // "Jump" held this long at the takeoff; 0: walk off the edge
  bool running = false;    // a jump on the run, the stick held through it; else straight up
  float landing = 0;       // where on `to` it arrives
  float cost = 0;
};

class Route {
 public:
  /// Rebuilds the spans and legs when the level's surfaces differ from the last ones.
  void Learn(const std::vector<Surface>& surfaces);
  const std::vector<Span>& spans() const { return m_spans; }
  const std::vector<Leg>& legs() const { return m_legs; }
  /// The span the feet at `p` stand on (or just above), or -1.
  int SpanAt(Vec2 p, float depth = 0.35f) const;
  /// The first leg of the cheapest way from `x` on span `from` to span `to`; none when they are
  /// the same span or no way leads there.
  std::optional<Leg> First(int from, float x, int to) const;
  /// A leg taken that did not arrive: it costs more from now on, so other ways get their turn.
  void Failed(const Leg& leg);

 private:
  void AddSpans(const Surface& s, const std::vector<Surface>& all);
  void AddLegs(const std::vector<Surface>& all);
  void AddDrops(int from, int side, const std::vector<Surface>& all);
  void AddClimbs(int to, int side, const std::vector<Surface>& all);
  /// The highest span holding `x` whose top is at most `reach` above `y`.
  int Landing(float x, float y, float reach) const;

  std::vector<Surface> m_surfaces;
  std::vector<Span> m_spans;
  std::vector<Leg> m_legs;
};

}  // namespace gb
