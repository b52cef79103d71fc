#include "bot/route.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/terrain.h"
#include "engine/core/geometry.h"

namespace gb {
namespace {

// The hero's body, in metres: half its width, and the room it needs above its feet.
constexpr float kHalfWidth = 0.3f;
constexpr float kRoom = 1.8f;
// Its head above its feet: a ceiling lower than this over a takeoff stops the jump at once.
constexpr float kHead = 1.7f;
// A box whose top is this little above a surface's sits on it.
constexpr float kSitting = 0.05f;
// Stretches narrower than this are no place to stand.
constexpr float kMinSpan = 0.2f;
// How far below a span's top the feet may rest on its corner.
constexpr float kCorner = 0.4f;
// How high a full jump lifts the feet, and the highest ledge it gets onto.
constexpr float kJumpRise = 4.5f;
constexpr float kClimbMax = 4.0f;
// A running full jump's reach over a gap at one height, and the extra reach of each metre of
// drop on the far side.
constexpr float kJumpReach = 5.0f;
constexpr float kDropReach = 0.5f;
// Gaps wider than this take a full jump.
constexpr float kHopGap = 1.5f;
// A running climb onto a ledge across a gap: the widest gap and the highest ledge.
constexpr float kRunGap = 2.5f;
constexpr float kRunRise = 3.0f;
// Where a walk off an edge comes down, past the edge.
constexpr float kWalkOff = 0.8f;
// What a leg that failed once adds to its cost.
constexpr float kFailedCost = 8;

// Whether some box hangs between `lo` and `hi` above the feet over the stretch [a, b].
bool Ceiling(const std::vector<Surface>& all, float a, float b, float lo, float hi) {
  const float from = std::min(a, b), to = std::max(a, b);
  for (const Surface& s : all)
    if (SpansOverlap(s.left, s.right, from, to) && s.bottom > lo && s.bottom < hi)
      return true;
  return false;
}

// The lowest box bottom above `y` over [a, b], or infinity.
float LowestCeiling(const std::vector<Surface>& all, float a, float b, float y) {
  const float from = std::min(a, b), to = std::max(a, b);
  float low = std::numeric_limits<float>::infinity();
  for (const Surface& s : all)
    if (SpansOverlap(s.left, s.right, from, to) && s.bottom > y + kSitting)
      low = std::min(low, s.bottom);
  return low;
}

}  // namespace

void Route::Learn(const std::vector<Surface>& surfaces) {
  if (surfaces.size() == m_surfaces.size() &&
      std::equal(surfaces.begin(), surfaces.end(), m_surfaces.begin()))
    return;
  m_surfaces = surfaces;
  m_spans.clear();
  m_legs.clear();
  for (const Surface& s : surfaces)
    AddSpans(s, surfaces);
  AddLegs(surfaces);
}

void Route::AddSpans(const Surface& s, const std::vector<Surface>& all) {
  // Boxes standing on the top or hanging too low over it leave no room for the body there.
  std::vector<std::pair<float, float>> cut;
  for (const Surface& c : all)
    if (c != s && c.top > s.top + kSitting && c.bottom < s.top + kRoom &&
        c.right + kHalfWidth > s.left && c.left - kHalfWidth < s.right)
      cut.emplace_back(c.left - kHalfWidth, c.right + kHalfWidth);
  std::sort(cut.begin(), cut.end());
  float from = s.left;
  bool openFrom = true;
  auto piece = [&](float to, bool openTo) {
    if (to - from >= kMinSpan)
      m_spans.push_back({from, to, s.top, openFrom, openTo, s});
  };
  for (const auto& [a, b] : cut) {
    if (b <= from)
      continue;
    if (a > from)
      piece(std::min(a, s.right), a >= s.right);
    from = std::max(from, b);
    openFrom = false;
    if (from >= s.right)
      return;
  }
  piece(s.right, true);
}

int Route::Landing(float x, float y, float reach) const {
  int best = -1;
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const Span& s = m_spans[i];
    if (s.Holds(x) && s.top <= y + reach && (best < 0 || s.top > m_spans[best].top))
      best = static_cast<int>(i);
  }
  return best;
}

int Route::SpanAt(Vec2 p, float depth) const {
  int best = -1;
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const Span& s = m_spans[i];
    // The feet stand up to a half body off a span's end where something cuts it.
    // and rest on a corner a little below its top.
    if (p.x >= s.left - kHalfWidth && p.x <= s.right + kHalfWidth && s.top <= p.y + kCorner &&
        s.top >= p.y - depth && (best < 0 || s.top > m_spans[best].top))
      best = static_cast<int>(i);
  }
  return best;
}

void Route::AddLegs(const std::vector<Surface>& all) {
  for (size_t i = 0; i < m_spans.size(); ++i)
    for (int side : {-1, 1}) {
      AddDrops(static_cast<int>(i), side, all);
      AddClimbs(static_cast<int>(i), side, all);
    }
}

void Route::AddDrops(int from, int side, const std::vector<Surface>& all) {
  const Span& p = m_spans[from];
  if (!(side > 0 ? p.openRight : p.openLeft))
    return;
  const float edge = side > 0 ? p.right : p.left;
  // Off the edge on foot, onto whatever is below.
  // The feet come down somewhere just past the edge: the first stretch below there.
  for (const float past : {kHalfWidth + 0.1f, kWalkOff}) {
    const float down = edge + side * past;
    const int q = Landing(down, p.top, terrain::kStepHeight);
    if (q < 0 || q == from)
      continue;
    m_legs.push_back({from, q, edge, side, 0, false, down, 0.5f + 0.3f * (p.top - m_spans[q].top)});
    break;
  }
  // Over a gap on the run, onto a span at this height or below.
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const Span& q = m_spans[i];
    if (static_cast<int>(i) == from || q.top > p.top + terrain::kStepHeight)
      continue;
    const float near = side > 0 ? q.left : q.right;
    const float gap = (near - edge) * side;
    const float rise = std::min(kJumpRise, LowestCeiling(all, edge, near, p.top) - p.top - kHead);
    if (gap <= kHalfWidth || rise < 1)
      continue;
    const float reach =
        kJumpReach * std::sqrt(rise / kJumpRise) + kDropReach * std::min(p.top - q.top, 3.0f);
    if (gap > reach)
      continue;
    const float landing = near + side * 0.6f;
    m_legs.push_back({from, static_cast<int>(i), edge - side * 0.4f, side,
                      gap > kHopGap ? terrain::kFullJump : terrain::kHop, true, landing,
                      gap + 1.5f});
  }
}

void Route::AddClimbs(int to, int side, const std::vector<Surface>& all) {
  const Span& q = m_spans[to];
  if (!(side < 0 ? q.openLeft : q.openRight))
    return;
  const float end = side < 0 ? q.left : q.right;
  const float landing = end - side * 0.6f;
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const Span& p = m_spans[i];
    const float rise = q.top - p.top;
    if (static_cast<int>(i) == to || rise <= terrain::kStepHeight || rise > kClimbMax)
      continue;
    // Straight up from beside the ledge, then over it: the way up must be clear.
    const float takeoff = end + side * terrain::kTakeoff;
    const float from = p.top + kHead - 0.1f, to_ = q.top + kRoom;
    if (p.Holds(takeoff)) {
      if (!Ceiling(all, takeoff + side * 0.4f, end + side * kSitting, from, to_))
        m_legs.push_back({static_cast<int>(i), to, takeoff, -side,
                          rise > terrain::kHopReach - 0.5f ? terrain::kFullJump : terrain::kHop,
                          false, landing, 1 + rise});
      continue;
    }
    // From the end of a span short of the ledge, on the run.
    const bool open = side < 0 ? p.openRight : p.openLeft;
    const float pEnd = side < 0 ? p.right : p.left;
    const float gap = (end - pEnd) * -side;
    if (!open || gap <= 0 || gap > kRunGap || rise > kRunRise)
      continue;
    if (!Ceiling(all, pEnd, end + side * kSitting, from, to_))
      m_legs.push_back({static_cast<int>(i), to, pEnd + side * 0.3f, -side, terrain::kFullJump,
                        true, landing, 1.5f + rise + gap});
  }
}

void Route::Failed(const Leg& leg) {
  for (Leg& l : m_legs)
    if (l.from == leg.from && l.to == leg.to && l.takeoff == leg.takeoff)
      l.cost += kFailedCost;
}

std::optional<Leg> Route::First(int from, float x, int to) const {
  const size_t n = m_spans.size();
  if (from < 0 || to < 0 || from == to || static_cast<size_t>(std::max(from, to)) >= n)
    return std::nullopt;
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> cost(n, inf), at(n, 0);
  std::vector<int> first(n, -1);
  std::vector<bool> done(n, false);
  cost[from] = 0;
  at[from] = x;
  for (;;) {
    int u = -1;
    for (size_t i = 0; i < n; ++i)
      if (!done[i] && cost[i] < inf && (u < 0 || cost[i] < cost[u]))
        u = static_cast<int>(i);
    if (u < 0 || u == to)
      break;
    done[u] = true;
    for (size_t l = 0; l < m_legs.size(); ++l) {
      const Leg& leg = m_legs[l];
      if (leg.from != u || done[leg.to])
        continue;
      const float c = cost[u] + std::abs(at[u] - leg.takeoff) + leg.cost;
      if (c < cost[leg.to]) {
        cost[leg.to] = c;
        at[leg.to] = leg.landing;
        first[leg.to] = u == from ? static_cast<int>(l) : first[u];
      }
    }
  }
  if (first[to] < 0)
    return std::nullopt;
  return m_legs[first[to]];
}

}  // namespace gb
