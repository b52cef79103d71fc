#include "app/check_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/headless_target.h"
#include "app/services.h"
#include "engine/anim/controller_cache.h"
#include "engine/log.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/ui_looks.h"
#include "match/pop_ups.h"
#include "menus/menu_board.h"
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
    {"", "Match/Boards/Curtain/Left", LayoutRule::Stretched, "",
     "the curtain's halves cover the screen at every shape: only its plain stripes widen"},
    {"", "Match/Boards/Curtain/Right", LayoutRule::Stretched, "",
     "the curtain's halves cover the screen at every shape: only its plain stripes widen"},
};

// The root the local shop makes for its question.
constexpr const char* kShopQuestion = "LocalPurchase";

// A board the game fills in as it opens it (a reward shows the medallions won): the check opens
// it so too, not bare. `open` is true when it opened `board` (active, its texts and looks set).
// A match's pop-ups are called in with the match's gold, medallions and moonstones.
struct Opening {
  const char* what;
  bool (*open)(World& world, GameObject& board);
};

// PopUps::CalledIn's screens, by the number the match calls each with.
bool OpenPopUp(World& world, GameObject& board) {
  PopUps* popUps = world.FindObjectOfType<PopUps>();
  if (!popUps)
    return false;
  const Handle<GameObject>* screens[] = {
      &popUps->powerUp, &popUps->puOfferAdd, &popUps->puOfferMS,      &popUps->gameOverGold,
      &popUps->reward,  &popUps->doubleGold, &popUps->pauseMenuObject};
  for (int id = 1; id <= static_cast<int>(std::size(screens)); ++id)
    if (screens[id - 1]->get() == &board) {
      popUps->CalledIn(id);
      return board.activeSelf();
    }
  return false;
}

// The menu's medallion board, as a presentation of medallions won shows it: its display
// revealed, then its icons given their kinds (at 0.1 s and 0.45 s into it). Any kinds do: each
// shows its own colour and name.
bool OpenMedallionBoard(World& world, GameObject& board) {
  MenuBoard* menu = world.FindObjectOfType<MenuBoard>();
  if (!menu || (menu->ob01GameOb.get() != &board && menu->ob02GameOb.get() != &board &&
                menu->thankYouGameOb.get() != &board))
    return false;
  // The presentation opened before has ended, as one does before the next begins.
  menu->AllOff();
  if (menu->ob01GameOb.get() == &board) {
    menu->Call2Meds(1, 4);
    menu->call2MedsNext();
    menu->call2MedsMedIDs();
  } else if (menu->ob02GameOb.get() == &board) {
    menu->Call3Meds(2, 3, 5);
    menu->call3MedsNext();
    menu->call3MedsMedIDs();
  } else {
    menu->CallThankYou();
    menu->CallThankYouNext();
  }
  return board.activeSelf();
}

constexpr Opening kOpenings[] = {
    {"called in", OpenPopUp},
    {"presented", OpenMedallionBoard},
};

// A state the game makes rather than opens: a window of no scene.
struct Made {
  const char* what;
  // The root made, checked alone; nullptr when the scene has nothing that makes it (and
  // `fault` empty) or when what should make it did not (`fault` says so).
  GameObject* (*make)(World& world, std::string& fault);
  void (*close)(World& world, GameObject& made);
};

// The shop's confirmation: the shop makes it when a pack is bought.
GameObject* AskTheShop(World& world, std::string& fault) {
  StoreHeroes* store = world.FindObjectOfType<StoreHeroes>();
  MoonStonePurchase* shop = world.FindObjectOfType<MoonStonePurchase>();
  if (!store || !shop)
    return nullptr;
  for (int frame = 0; frame < 600 && !shop->IsInitialized(); ++frame)
    world.Frame(1.0f / 60);
  store->purchase500MSButton();
  world.Frame(1.0f / 60);
  GameObject* question = world.Find(kShopQuestion);
  if (!question)
    fault =
        std::string(kShopQuestion) + ": the shop's confirmation did not open for a moonstone pack";
  return question;
}

void AnswerTheShop(World& world, GameObject& question) {
  if (auto* confirm = question.GetComponent<PurchaseConfirm>())
    confirm->CancelPurchase();
  world.Frame(1.0f / 60);
}

constexpr Made kMade[] = {
    {"the shop's confirmation", AskTheShop, AnswerTheShop},
};

// Long enough for what an opened board's parts play as it comes in (a medallion takes its
// kind in 0.4 s), in seconds of game time.
constexpr float kSettle = 1;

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
  SceneCheck(Content& content, const UiLooks& looks, const std::string& scene,
             const std::string& language, std::vector<ScreenShape> shapes, const std::string& shots)
      : m_content(content),
        m_looks(looks),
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
    MakeWindows();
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
      const Opening* opening = nullptr;
      for (const Opening& o : kOpenings)
        if (o.open(m_game->world, object)) {
          opening = &o;
          break;
        }
      if (!opening)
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
      // What the game filled in settles as a player sees it a moment later: a medallion's
      // animator has taken its kind (the board's own, which folds it in, is left still).
      if (opening)
        Settle(object);
      if (object.activeInHierarchy() && HasCanvas(object))
        Check(&object, opening ? object.path() + " (" + opening->what + ")" : object.path());
      MakeWindows();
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

  // The windows the game makes, once each, as soon as the scene has what makes them.
  void MakeWindows() {
    for (size_t i = 0; i < std::size(kMade); ++i) {
      if (m_made & (1u << i))
        continue;
      std::string fault;
      GameObject* made = kMade[i].make(m_game->world, fault);
      if (!made && fault.empty())
        continue;
      m_made |= 1u << i;
      if (!fault.empty())
        m_faults.push_back(m_scene + " [" + m_language + "] " + fault);
      if (!made)
        continue;
      Check(made, kMade[i].what);
      kMade[i].close(m_game->world, *made);
    }
  }

  static void Settle(GameObject& board) {
    std::vector<Animator*> under;
    for (Transform* child : board.transform().children())
      Gather(child->gameObject(), under);
    for (Animator* a : under)
      if (a->isActiveAndEnabled())
        a->Advance(kSettle);
  }

  static void Gather(GameObject& object, std::vector<Animator*>& out) {
    for (Animator* a : object.GetComponents<Animator>())
      out.push_back(a);
    for (Transform* child : object.transform().children())
      Gather(child->gameObject(), out);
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
    options.placeholder = [this, &art](const UiImage& image) { return StandIn(art, image); };
    options.aspect = [this, &art](const UiImage& image) {
      Vec2 size, pivot;
      if (image.sprite.empty() || m_looks.IsStretchable(image.sprite) ||
          m_looks.IsSliced(image.sprite) || !art.Measure(image.sprite, size, pivot) || size.y <= 0)
        return 0.0f;
      return size.x / size.y;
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

  // The stand-in an image shows: a sprite the art lacks, one the content names a stand-in, or a
  // stand-in state of an animator that poses it (one not started yet is in its first state).
  std::string StandIn(const Art& art, const UiImage& image) const {
    const std::string sprite = image.sprite;
    if (!sprite.empty() && art.Resolve(image.sprite) < 0)
      return "the sprite '" + sprite + "', which the art lacks";
    if (m_looks.IsStandInSprite(sprite))
      return "the stand-in sprite '" + sprite + "'";
    for (const GameObject* o = &image.gameObject(); o; o = o->parent())
      for (const Animator* a : o->GetComponents<Animator>()) {
        std::string state = a->state;
        if (state.empty())
          if (const auto c = FindController(m_content, a->controller);
              c && c->defaultState >= 0 && c->defaultState < static_cast<int>(c->states.size()))
            state = c->states[static_cast<size_t>(c->defaultState)].name;
        if (m_looks.IsStandInState(a->controller, state))
          return "the state '" + state + "' of " + std::string(a->controller) + " on " + o->path();
      }
    return {};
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
  const UiLooks& m_looks;
  std::string m_scene, m_language;
  std::vector<ScreenShape> m_shapes;
  std::string m_shots;
  GameServices* m_game = nullptr;
  bool m_drawing = false;
  unsigned m_made = 0;  // bits of kMade, made already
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
  const UiLooks looks = ReadUiLooks(content, errors);
  if (!errors.empty()) {
    for (const LoadError& e : errors)
      std::cerr << "error: " << e.ToString() << "\n";
    return 1;
  }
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
        broken |= !SceneCheck(content, looks, scene, language, shapes, "").Run(faults, excepted);
        continue;
      }
      for (const ScreenShape& shape : shapes)
        broken |= !SceneCheck(content, looks, scene, language, {shape}, o.layoutShots)
                       .Run(faults, excepted);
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
