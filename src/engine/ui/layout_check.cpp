#include "engine/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/text/language.h"
#include "engine/ui/draw.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace gb {

namespace {

// Rounding of positions and glyph edges: less than this is no fault a player can see.
constexpr float kSlack = 1.5f;
// Colours this transparent draw nothing.
constexpr float kInvisible = 0.02f;
// Reference pixels a text keeps from its board's edges, where a board's frame is drawn.
constexpr float kBoardPadding = 6;
// ... or this share of the board's shorter side, where that is more.
constexpr float kFrameShare = 0.05f;

std::string Px(float v) {
  return std::to_string(static_cast<int>(std::lround(v)));
}

// "1.75": a width over height.
std::string Ratio(float v) {
  const int hundredths = static_cast<int>(std::lround(v * 100));
  const int rest = hundredths % 100;
  return std::to_string(hundredths / 100) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The ink so far grown by `b`.
Rect Union(const std::optional<Rect>& a, Rect b) {
  return a ? gb::Union(*a, b) : b;
}

bool Contains(Rect outer, Rect inner) {
  return Beyond(inner, outer) <= kSlack;
}

bool Within(const GameObject& object, const GameObject* root) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == root)
      return true;
  return false;
}

struct Element {
  const UiElement* laid = nullptr;
  int parent = -1;     // index of the parent's element, -1 for a canvas
  bool image = false;  // draws a visible image over its whole rectangle
  bool text = false;
  std::string shown;            // its own text as drawn, for telling a text's shadow
  bool reads = false;           // it or something under it has text or takes presses
  std::optional<Rect> ink;      // what it draws itself
  std::optional<Rect> treeInk;  // what it and everything under it draw
};

class Checker {
 public:
  Checker(const World& world, Vec2 screen, const LayoutCheckOptions& o)
      : m_screen(screen), m_options(o), m_language(world.service<Language>()) {
    m_laid = LayOutInterface(world, screen);
    m_elements.reserve(m_laid.size());
    for (const UiElement& e : m_laid) {
      m_index[e.object] = static_cast<int>(m_elements.size());
      Element el;
      el.laid = &e;
      if (const GameObject* p = e.object->parent())
        if (auto it = m_index.find(p); it != m_index.end() && m_laid[it->second].canvas == e.canvas)
          el.parent = it->second;
      m_elements.push_back(el);
    }
  }

  std::vector<LayoutFault> Run() {
    for (Element& e : m_elements)
      Look(e);
    // Children come after their parents: a pass from the back gathers each tree's ink.
    for (size_t i = m_elements.size(); i-- > 0;) {
      Element& e = m_elements[i];
      if (e.ink)
        e.treeInk = Union(e.treeInk, *e.ink);
      e.reads = e.reads || e.text || !e.laid->object->GetComponents<PointerTarget>().empty();
      if (e.parent >= 0 && e.treeInk) {
        m_elements[e.parent].treeInk = Union(m_elements[e.parent].treeInk, *e.treeInk);
        m_elements[e.parent].reads = m_elements[e.parent].reads || e.reads;
      }
    }
    for (const Element& e : m_elements)
      if (Mine(e))
        Place(e);
    Overlaps();
    return std::move(m_faults);
  }

 private:
  bool Mine(const Element& e) const {
    return !m_options.within || Within(*e.laid->object, m_options.within);
  }

  void Fault(LayoutRule rule, const Element& e, std::string problem, const Element* other = {}) {
    m_faults.push_back({rule, e.laid->object->path(), other ? other->laid->object->path() : "",
                        std::move(problem)});
  }

  void Look(Element& e) {
    const Rect r = e.laid->rect;
    for (const UiImage* image : e.laid->object->GetComponents<UiImage>()) {
      if (!image->enabled() || image->fillAmount <= 0 || image->color.a < kInvisible)
        continue;
      e.image = true;
      e.ink = Union(e.ink, r);
      if (!Mine(e))
        continue;
      if (m_options.placeholder)
        if (std::string standIn = m_options.placeholder(*image); !standIn.empty())
          Fault(LayoutRule::Placeholder, e, "shows a stand-in: " + standIn);
      if (const float art = m_options.aspect ? m_options.aspect(*image) : 0; art > 0 && r.h > 0) {
        const float drawn = r.w / r.h;
        if (std::abs(drawn / art - 1) > kMaxStretch && std::abs(art / drawn - 1) > kMaxStretch)
          Fault(LayoutRule::Stretched, e,
                "drawn " + Px(r.w) + " x " + Px(r.h) + " px (" + Ratio(drawn) +
                    ":1), its sprite '" + std::string(image->sprite) + "' is " + Ratio(art) + ":1");
      }
    }
    for (const UiText* text : e.laid->object->GetComponents<UiText>()) {
      if (!text->enabled() || text->text.empty() || text->color.a < kInvisible)
        continue;
      const std::string_view shown = m_language ? m_language->Show(text->text) : text->text;
      if (shown.empty())
        continue;
      const float size = text->fontSize * e.laid->scale.y;
      const float width = m_options.measure ? m_options.measure->MeasureText(shown, size).x
                                            : static_cast<float>(shown.size()) * size * 0.6f;
      const float shrink = TextShrink(width, r.w);
      const float drawnW = width * shrink, drawnH = size * shrink;
      float x = r.x;
      if (text->alignment == TextAlign::Center)
        x = r.x + (r.w - drawnW) / 2;
      else if (text->alignment == TextAlign::Right)
        x = r.x + r.w - drawnW;
      const Rect ink{x, r.y + (r.h - drawnH) / 2, drawnW, drawnH};
      e.text = true;
      e.shown = shown;
      e.ink = Union(e.ink, ink);
      m_textInk.push_back({&e, ink});
      if (!Mine(e))
        continue;
      const std::string quoted = "text \"" + std::string(shown) + "\"";
      if (r.w <= 0 || width * kMinLayoutShrink > r.w + kSlack)
        Fault(LayoutRule::Text, e,
              quoted + " is " + Px(width) + " px wide in a box of " + Px(r.w) +
                  " px: it would shrink to " + Px(100 * (r.w > 0 ? r.w / width : 0)) + " %");
      if (drawnH > r.h + kSlack)
        Fault(LayoutRule::Text, e,
              quoted + " is " + Px(drawnH) + " px tall in a box of " + Px(r.h) + " px");
    }
  }

  void Place(const Element& e) {
    if (!e.ink)
      return;
    const Rect screen{0, 0, m_screen.x, m_screen.y};
    if (const float out = Beyond(*e.ink, screen); out > kSlack)
      Fault(LayoutRule::OutsideScreen, e, "reaches " + Px(out) + " px past the screen's edge");
    for (int p = e.parent; p >= 0; p = m_elements[p].parent) {
      const Element& board = m_elements[p];
      if (!board.image)
        continue;
      // A board that fills the screen is a shade: outside it is outside the screen.
      if (Contains(board.laid->rect, screen))
        break;
      // Text keeps off the board's frame; an image may reach its edge.
      Rect inner = board.laid->rect;
      std::optional<Rect> ink;
      for (const auto& [owner, textInk] : m_textInk)
        if (owner == &e)
          ink = Union(ink, textInk);
      if (ink) {
        // A board's frame grows with the board (a wide panel's is thick); a thin plate's is
        // thin: the padding is at most an eighth of its height.
        const float side = std::min(inner.w, inner.h);
        const float pad =
            std::min(std::max(kBoardPadding * e.laid->scale.y, kFrameShare * side), side / 8);
        inner = {inner.x + pad, inner.y + pad, inner.w - 2 * pad, inner.h - 2 * pad};
      }
      if (const float out = Beyond(*e.ink, board.laid->rect); out > kSlack)
        Fault(LayoutRule::OutsideBoard, e, "reaches " + Px(out) + " px past its board", &board);
      else if (const float in = ink ? Beyond(*ink, inner) : 0; in > kSlack)
        Fault(LayoutRule::OutsideBoard, e,
              "its text runs onto its board's frame (" + Px(in) + " px)", &board);
      break;
    }
  }

  // A background: an image of its own, no text, under the whole of what the other draws.
  static bool Backs(const Element& back, const Element& front) {
    return back.image && !back.text && front.treeInk && Contains(back.laid->rect, *front.treeInk);
  }

  void Overlaps() {
    std::unordered_map<int, std::vector<int>> children;
    for (size_t i = 0; i < m_elements.size(); ++i)
      if (m_elements[i].parent >= 0 && m_elements[i].treeInk)
        children[m_elements[i].parent].push_back(static_cast<int>(i));
    // A label's own text and what hangs under it (a prefix beside a number) must not cross.
    for (const auto& [owner, textInk] : m_textInk) {
      const int index = static_cast<int>(owner - m_elements.data());
      auto kids = children.find(index);
      if (kids == children.end())
        continue;
      for (int k : kids->second) {
        const Element& kid = m_elements[k];
        const Rect both = Intersection(textInk, *kid.treeInk);
        if (both.w <= kSlack || both.h <= kSlack || !kid.reads || kid.shown == owner->shown)
          continue;
        if (Mine(kid) || Mine(*owner))
          Fault(LayoutRule::Overlap, kid,
                "crosses the text of the element it hangs from by " + Px(both.w) + " x " +
                    Px(both.h) + " px",
                owner);
      }
    }
    for (const auto& [parent, kids] : children)
      for (size_t a = 0; a < kids.size(); ++a)
        for (size_t b = a + 1; b < kids.size(); ++b) {
          const Element& ea = m_elements[kids[a]];
          const Element& eb = m_elements[kids[b]];
          if (!Mine(ea) && !Mine(eb))
            continue;
          // The opened window itself comes over what is beside it, as a window does.
          if (m_options.within &&
              (ea.laid->object == m_options.within || eb.laid->object == m_options.within))
            continue;
          const Rect both = Intersection(*ea.treeInk, *eb.treeInk);
          if (both.w <= kSlack || both.h <= kSlack || Backs(ea, eb) || Backs(eb, ea))
            continue;
          // Pictures made of overlapping images, and a text over its own shadow, are drawn so.
          if ((!ea.reads && !eb.reads) || (ea.text && ea.shown == eb.shown))
            continue;
          Fault(LayoutRule::Overlap, Mine(eb) ? eb : ea,
                "overlaps its sibling by " + Px(both.w) + " x " + Px(both.h) + " px",
                Mine(eb) ? &ea : &eb);
        }
  }

  Vec2 m_screen;
  const LayoutCheckOptions& m_options;
  const Language* m_language;
  std::vector<UiElement> m_laid;
  std::vector<Element> m_elements;
  std::unordered_map<const GameObject*, int> m_index;
  std::vector<std::pair<const Element*, Rect>> m_textInk;
  std::vector<LayoutFault> m_faults;
};

}  // namespace

const char* LayoutRuleName(LayoutRule rule) {
  switch (rule) {
    case LayoutRule::Text:
      return "text";
    case LayoutRule::Overlap:
      return "overlap";
    case LayoutRule::OutsideScreen:
      return "outside-screen";
    case LayoutRule::OutsideBoard:
      return "outside-board";
    case LayoutRule::Placeholder:
      return "placeholder";
    case LayoutRule::Stretched:
      return "stretched";
  }
  return "";
}

std::vector<LayoutFault> CheckLayout(const World& world, Vec2 screen,
                                     const LayoutCheckOptions& options) {
  return Checker(world, screen, options).Run();
}

}  // namespace gb
