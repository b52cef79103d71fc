#include "app/check_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/headless_target.h"
#include "app/services.h"
#include "engine/log.h"
#include "engine/ui/layout_check.h"
#include "platform/local_purchases.h"
#include "store/moon_stone_purchase.h"
#include "store/store_heroes.h"

namespace gb {
namespace {

// What the check lets pass on purpose. `scene` empty is every scene; `path` is the end of the
// element's object path, `other` the end of the other element's (empty: any).
struct LayoutException {
  const char* scene;
  const char* path;
  LayoutRule rule;
  const char* other;
  const char* why;
};

constexpr LayoutException kExceptions[] = {
    {"", "Match/Boards/Curtain/Right", LayoutRule::Overlap, "Match/Boards/Curtain/Left",
     "the closed curtain's halves overlap by a pixel or two so no seam of the game shows"},
    {"", "Match/Hud/HackingBar/Label", LayoutRule::OutsideBoard, "",
     "the hacking bar's caption sits under the bar on the HUD, not inside it"},
    {"", "Match/MatchHud/GadgetDisplay/CostPlate", LayoutRule::OutsideBoard, "",
     "the gadget's price plate hangs under its button, as a tag"},
    {"Ending", "Ending/Takes/*/Caption", LayoutRule::Overlap, "Ending/Takes/*/Ground",
     "a take's caption is a subtitle band laid over the foot of its picture"},
    // A take is a picture wider than a narrow screen; its caption still has to fit.
    {"Ending", "Ending/Takes/*/City", LayoutRule::OutsideScreen, "",
     "the takes' scenery runs past the screen's sides at every shape"},
    {"Ending", "Ending/Takes/*/Mountains", LayoutRule::OutsideScreen, "",
     "the takes' scenery runs past the screen's sides at every shape"},
    {"Ending", "Ending/Takes/Take02/Hero", LayoutRule::OutsideScreen, "",
     "on a 4:3 screen the picture's figures at its sides are cut by the edge, as in a film"},
    {"Ending", "Ending/Takes/Take02/Enemy3", LayoutRule::OutsideScreen, "",
     "on a 4:3 screen the picture's figures at its sides are cut by the edge, as in a film"},
    {"Ending", "Ending/Takes/Take03/Gate1", LayoutRule::OutsideScreen, "",
     "on a 4:3 screen the picture's figures at its sides are cut by the edge, as in a film"},
    {"Ending", "Ending/Takes/Take03/Gate4", LayoutRule::OutsideScreen, "",
     "on a 4:3 screen the picture's figures at its sides are cut by the edge, as in a film"},
};

// The root the local shop makes for its question.
constexpr const char* kShopQuestion = "LocalPurchase";

struct ScreenShape {
  const char* name;
  int width, height;
};

// A tablet, a laptop's or TV's 16:9, and a tall phone held sideways.
constexpr ScreenShape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 2520, 1080}};

// The path ends with `pattern`'s names, each "*" standing for any one name.
bool EndsWith(const std::string& path, std::string_view pattern) {
  std::vector<std::string_view> names, wanted;
  auto split = [](std::string_view s, std::vector<std::string_view>& out) {
    for (size_t from = 0; from <= s.size();) {
      const size_t slash = std::min(s.find('/', from), s.size());
      out.push_back(s.substr(from, slash - from));
      from = slash + 1;
    }
  };
  split(path, names);
  split(pattern, wanted);
  if (wanted.size() > names.size())
    return false;
  const size_t skip = names.size() - wanted.size();
  for (size_t i = 0; i < wanted.size(); ++i)
    if (wanted[i] != "*" && wanted[i] != names[skip + i])
      return false;
  return true;
}

bool Excepted(const std::string& scene, const LayoutFault& f) {
  for (const LayoutException& e : kExceptions)
    if ((!*e.scene || scene == e.scene) && e.rule == f.rule && EndsWith(f.path, e.path) &&
        (!*e.other || EndsWith(f.other, e.other)))
      return true;
  return false;
}

bool HasCanvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Canvas>())
      return true;
  return false;
}

bool HoldsCanvas(const GameObject& object) {
  if (object.GetComponent<Canvas>())
    return true;
  for (const Transform* child : object.transform().children())
    if (HoldsCanvas(child->gameObject()))
      return true;
  return false;
}

bool SamePlace(Rect a, Rect b) {
  return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2 && std::abs(a.w - b.w) < 2 &&
         std::abs(a.h - b.h) < 2;
}

std::string FileName(std::string text) {
  for (char& c : text)
    if (c == '/' || c == ':' || c == ' ')
      c = '_';
  return text;
}

// One scene in one language on one screen: loaded, settled for a few frames, then checked as
// it opens and with each window, board and card opened in turn.
class SceneCheck {
 public:
  // The shapes share one load (the interface is laid out afresh for each); screenshots need a
  // surface of each shape's size, so a run that takes them checks one shape.
  SceneCheck(Content& content, const std::string& scene, const std::string& language,
             std::vector<ScreenShape> shapes, const std::string& shots)
      : m_content(content),
        m_scene(scene),
        m_language(language),
        m_shapes(std::move(shapes)),
        m_shots(shots) {}

  // False when the scene cannot be checked at all (printed).
  bool Run(std::vector<std::string>& faults, int& excepted) {
    std::string error;
    std::unique_ptr<Renderer> surface =
        SdlRenderer::Offscreen(m_shapes.front().width, m_shapes.front().height, error);
    if (!surface) {
      std::cerr << "layout check: no offscreen surface: " << error << "\n";
      return false;
    }
    GameServices game(
        m_content, /*silent=*/true,
        std::make_unique<OnDemandRenderer>(std::move(surface), [this] { return m_drawing; }));
    if (std::string why; !game.UseLanguage(m_language, why)) {
      std::cerr << "layout check: " << why << "\n";
      return false;
    }
    std::vector<LoadError> errors;
    if (!game.world.LoadSceneNow(m_scene, errors) || !errors.empty()) {
      for (const LoadError& e : errors)
        std::cerr << "error: " << e.ToString() << "\n";
      std::cerr << "layout check: cannot load scene '" << m_scene << "'\n";
      return false;
    }
    for (int i = 0; i < 3; ++i)
      game.world.Frame(1.0f / 60);
    m_game = &game;
    Check(nullptr, "as it opens");
    for (GameObject* root : game.world.roots())
      if (HasCanvas(*root) || HoldsCanvas(*root))
        Open(*root);
    faults.insert(faults.end(), m_faults.begin(), m_faults.end());
    excepted += m_excepted;
    m_game = nullptr;
    return true;
  }

 private:
  // Each inactive object under a canvas is a window, board, card or page: opened alone (with
  // whatever its own children show), checked, looked into, closed again.
  void Open(GameObject& object) {
    const bool closed = !object.activeSelf();
    std::vector<GameObject*> replaced;
    if (closed) {
      if (!HasCanvas(object) && !HoldsCanvas(object))
        return;
      object.SetActive(true);
      // A shown sibling in the very place of a closed page or window is what it replaces (the
      // other page, the other window): hidden while it is open, as the game does.
      const auto at = m_game->ui.ElementOf(object);
      if (const GameObject* parent = object.parent(); at && parent)
        for (Transform* sibling : parent->transform().children()) {
          GameObject& s = sibling->gameObject();
          if (&s == &object || !s.activeSelf())
            continue;
          if (const auto other = m_game->ui.ElementOf(s);
              other && SamePlace(other->rect, at->rect)) {
            s.SetActive(false);
            replaced.push_back(&s);
          }
        }
      // A frame that takes no time and plays no animation (a board's would show it folded):
      // what opened starts and fills in its texts, as on the first frame a player sees it.
      // What its start hides for now is shown all the same.
      m_game->world.RemoveSystem(&m_game->animation);
      m_game->world.Frame(0);
      m_game->world.AddSystem(&m_game->animation);
      object.SetActive(true);
      if (object.activeInHierarchy() && HasCanvas(object))
        Check(&object, object.path());
      if (!m_askedShop && m_game->world.FindObjectOfType<StoreHeroes>()) {
        m_askedShop = true;
        AskTheShop();
      }
    }
    // A copy: what opens may make objects of its own.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children)
      Open(child->gameObject());
    if (closed)
      object.SetActive(false);
    for (GameObject* s : replaced)
      s->SetActive(true);
  }

  // The shop's confirmation belongs to no scene: the shop makes it when a pack is bought.
  void AskTheShop() {
    World& world = m_game->world;
    StoreHeroes* store = world.FindObjectOfType<StoreHeroes>();
    MoonStonePurchase* shop = world.FindObjectOfType<MoonStonePurchase>();
    if (!store || !shop)
      return;
    for (int frame = 0; frame < 600 && !shop->IsInitialized(); ++frame)
      world.Frame(1.0f / 60);
    store->purchase500MSButton();
    world.Frame(1.0f / 60);
    GameObject* question = world.Find(kShopQuestion);
    if (!question) {
      m_faults.push_back(m_scene + " [" + m_language + "] " + kShopQuestion +
                         ": the shop's confirmation did not open for a moonstone pack");
      return;
    }
    Check(question, "the shop's confirmation");
    if (auto* confirm = question->GetComponent<PurchaseConfirm>())
      confirm->CancelPurchase();
    world.Frame(1.0f / 60);
  }

  void Check(GameObject* within, const std::string& state) {
    for (const ScreenShape& shape : m_shapes)
      Check(within, state, shape);
  }

  void Check(GameObject* within, const std::string& state, const ScreenShape& shape) {
    World& world = m_game->world;
    const Vec2 screen{static_cast<float>(shape.width), static_cast<float>(shape.height)};
    m_game->ui.SetScreenSize(screen);
    LayoutCheckOptions options;
    options.measure = &m_game->render.renderer().painter();
    options.within = within;
    const Art& art = m_game->render.art();
    options.isPlaceholder = [&art](const UiImage& image) {
      return !image.sprite.empty() && art.Resolve(image.sprite) < 0;
    };
    for (const LayoutFault& f : CheckLayout(world, screen, options)) {
      if (Excepted(m_scene, f)) {
        ++m_excepted;
        continue;
      }
      std::string line = m_scene + " [" + m_language + ", " + shape.name + " " +
                         std::to_string(shape.width) + "x" + std::to_string(shape.height) + "] " +
                         f.path + ": " + f.problem;
      if (!f.other.empty())
        line += " (" + f.other + ")";
      line += " [" + std::string(LayoutRuleName(f.rule)) + "]";
      m_faults.push_back(std::move(line));
    }
    if (!m_shots.empty())
      Shoot(state, shape);
  }

  void Shoot(const std::string& state, const ScreenShape& shape) {
    const std::string file = m_shots + "/" + m_scene + "-" + m_language + "-" +
                             std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                             "-" + FileName(state) + ".png";
    m_drawing = true;
    m_game->render.Draw(m_game->world);
    m_drawing = false;
    m_game->render.SaveFrame(file);
  }

  Content& m_content;
  std::string m_scene, m_language;
  std::vector<ScreenShape> m_shapes;
  std::string m_shots;
  GameServices* m_game = nullptr;
  bool m_drawing = false;
  bool m_askedShop = false;
  std::vector<std::string> m_faults;
  int m_excepted = 0;
};

}  // namespace

int CheckLayoutCommand(const Options& o) {
  Content content(o.contentDir);
  std::vector<LoadError> errors;
  if (!content.LoadProject(errors)) {
    for (const LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    return 1;
  }
  std::vector<std::string> scenes = content.project().buildList;
  if (!o.scene.empty())
    scenes = {o.scene};
  std::vector<std::string> languages;
  for (const StringTable& t : ReadStringTables(content, errors))
    if (o.language.empty() || t.code == o.language)
      languages.push_back(t.code);
  if (languages.empty()) {
    std::cerr << "layout check: no table of content/text for --language " << o.language << "\n";
    return 2;
  }
  if (!o.layoutShots.empty()) {
    std::error_code code;
    std::filesystem::create_directories(o.layoutShots, code);
  }
  // The game's own log lines (a board's "AdControl was instantiated") are no layout faults.
  Log::SetConsole(false);
  std::vector<std::string> faults;
  int excepted = 0;
  bool broken = false;
  const std::vector<ScreenShape> shapes(std::begin(kShapes), std::end(kShapes));
  for (const std::string& scene : scenes)
    for (const std::string& language : languages) {
      if (o.layoutShots.empty()) {
        broken |= !SceneCheck(content, scene, language, shapes, "").Run(faults, excepted);
        continue;
      }
      for (const ScreenShape& shape : shapes)
        broken |=
            !SceneCheck(content, scene, language, {shape}, o.layoutShots).Run(faults, excepted);
    }
  Log::SetConsole(true);
  for (const std::string& f : faults)
    std::cerr << "layout: " << f << "\n";
  const size_t states = scenes.size() * languages.size() * std::size(kShapes);
  if (faults.empty() && !broken) {
    std::cout << "layout check: " << scenes.size() << " scene(s), " << languages.size()
              << " language(s), " << std::size(kShapes) << " shapes (" << states
              << " runs): no faults, " << excepted << " deliberate exception(s)\n";
    return 0;
  }
  std::cerr << "layout check: " << faults.size() << " fault(s)\n";
  return 1;
}

}  // namespace gb
