#include "app/web/browser.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/services.h"
#include "app/start_up.h"
#include "app/window.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/files.h"
#include "progress/data2_save.h"

// library.js: links in the helpers SDL's sound calls.
extern "C" void gb_web_link_sdl_helpers();

namespace gb {
namespace {

// The page's one game; it lives as long as the page.
WindowRun* g_run = nullptr;

// The canvas's box on the page, in CSS pixels.
EM_JS(void, gb_canvas_box, (double* box), {
  const r = Module['canvas'].getBoundingClientRect();
  HEAPF64[box >> 3] = r.left;
  HEAPF64[(box >> 3) + 1] = r.top;
  HEAPF64[(box >> 3) + 2] = r.width;
  HEAPF64[(box >> 3) + 3] = r.height;
});

// The data folder's copy goes to the page's storage (see pre.js: one sync at a time, the
// writes made meanwhile in the next).
EM_JS(void, gb_sync_storage, (), { Module['gbSyncStorage'](); });

// The file just written is copied at once where a closed page cannot lose it (see pre.js).
EM_JS(void, gb_keep_quick_copy, (const char* path),
      { Module['gbKeepQuickCopy'](UTF8ToString(path)); });

// Why the quick copies of the saves cannot be kept (the browser's storage is full); empty once
// they are kept again.
std::string g_copyProblem;

// The menu's notice says it: a failed save's text stands first, and a save that succeeds
// clears the notice only until the next frame, as long as the copies still fail.
void ShowCopyProblem() {
  if (!g_copyProblem.empty() && Data2Save::lastSaveError.empty())
    Data2Save::lastSaveError = g_copyProblem;
}

EM_JS(void, gb_vibrate, (int ms), {
  if (navigator.vibrate)
    navigator.vibrate(ms);
});

EM_JS(void, gb_listen_to_page, (), { Module['gbListenToPage'](); });

EM_JS(int, gb_touch_screen, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });

// A phone's buzz in place of a desktop's shake.
// The page's vibration has no strength: a light buzz is a shorter one.
class BrowserHaptics : public Haptics {
 protected:
  void Buzz(float seconds, float strength) override {
    gb_vibrate(std::clamp(int(seconds * 1000 * (0.5f + 0.5f * strength)), 1, 400));
  }
};

// Software WebGL and a phone's GPU pay for every pixel of the backing store: at most this many
// per CSS pixel (the page may set Module.gbMaxPixelRatio, for measuring).
EM_JS(double, gb_max_pixel_ratio, (), {
  const cap = Number(Module['gbMaxPixelRatio']);
  return cap > 0 ? cap : 2;
});

// The program follows the canvas's CSS box: SDL makes its backing store the window's size times
// the screen's pixel ratio, so a window a little smaller than the box in SDL's units gives a
// backing store of the box at the capped ratio (the page's CSS keeps the box's size on screen).
void FollowCanvas(SDL_Window* window) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS)
    return;
  const double ratio = emscripten_get_device_pixel_ratio();
  const double cap = gb_max_pixel_ratio();
  const double scale = ratio > cap ? cap / ratio : 1;
  const int cw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int ch = std::max(1, static_cast<int>(std::lround(h * scale)));
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  if (cw != ww || ch != wh)
    SDL_SetWindowSize(window, cw, ch);
}

void Tick(void*) {
  FollowCanvas(g_run->window());
  ShowCopyProblem();
  if (!g_run->Frame())
    emscripten_cancel_main_loop();
}

// The object a query names: a path from the scene roots, else the first active object whose
// path ends with it ("Go", "Zone1Panel/Area01").
GameObject* FindNamed(World& world, const std::string& name) {
  if (GameObject* exact = world.Find(name); exact && exact->activeInHierarchy())
    return exact;
  GameObject* found = nullptr;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (found || !o.activeInHierarchy())
      return;
    const std::string path = o.path();
    if (path == name || (path.size() > name.size() && path.ends_with(name) &&
                         path[path.size() - name.size() - 1] == '/')) {
      found = &o;
      return;
    }
    for (Transform* child : o.transform().children())
      visit(child->gameObject());
  };
  for (GameObject* root : world.roots())
    visit(*root);
  return found;
}

Json QueryButton(GameServices& game, const std::string& name) {
  GameObject* object = FindNamed(game.world, name);
  if (!object)
    return {{"error", "no active object '" + name + "'"}};
  const std::optional<UiElement> element = game.ui.ElementOf(*object);
  if (!element)
    return {{"error", "'" + name + "' is not on a shown canvas"}};
  double box[4];
  gb_canvas_box(box);
  const Vec2 out = game.render.renderer().targetSize();
  const Rect vp = game.render.view().viewport;
  const double sx = out.x > 0 ? box[2] / out.x : 1, sy = out.y > 0 ? box[3] / out.y : 1;
  const UiButton* button = object->GetComponent<UiButton>();
  return {{"x", box[0] + (vp.x + element->rect.x) * sx},
          {"y", box[1] + (vp.y + element->rect.y) * sy},
          {"w", element->rect.w * sx},
          {"h", element->rect.h * sy},
          {"interactable", button ? button->interactable : true},
          {"path", object->path()}};
}

Json Query(const std::string& text) {
  const Json q = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!q.is_object())
    return {{"error",
             "a query is a JSON object: {\"button\":...}, {\"object\":...} or "
             "{\"state\":1}"}};
  if (!g_run)
    return {{"error", "the game has not started"}};
  GameServices& game = g_run->start().game();
  if (q.contains("button") && q["button"].is_string())
    return QueryButton(game, q["button"].get<std::string>());
  if (q.contains("object") && q["object"].is_string()) {
    const std::string name = q["object"].get<std::string>();
    GameObject* object = FindNamed(game.world, name);
    if (!object)
      return {{"error", "no active object '" + name + "'"}};
    const Vec3 p = object->transform().position();
    return {{"x", p.x}, {"y", p.y}, {"path", object->path()}};
  }
  if (q.contains("state"))
    return {{"scene", game.world.sceneName()},
            {"paused", g_run->paused()},
            {"timeScale", game.world.time().timeScale},
            {"frame", g_run->frames()},
            {"frameMs", g_run->lastFrameMs()}};
  return {{"error", "unknown query " + q.dump()}};
}

}  // namespace

int RunBrowser(const Options& options) {
  gb_web_link_sdl_helpers();
  // Kept for the page's life: the page's animation frame calls into it after main has gone.
  static Options kept;
  kept = options;
  // From the first write on: the menu's first save comes while the start-up loads it.
  SetAfterAtomicWrite([](const std::filesystem::path& path) {
    gb_keep_quick_copy(path.c_str());
    gb_sync_storage();
  });
  auto* run = new WindowRun(kept);
  if (const int code = run->Open(); code != 0) {
    delete run;
    return code;
  }
  g_run = run;
  run->start().game().UseHaptics(std::make_unique<BrowserHaptics>());
  // A phone is played by touch until a pad or a keyboard says otherwise: its controls show
  // from the first frame.
  if (gb_touch_screen())
    run->start().game().input.SetDeviceInUse(InputDevice::Touch);
  gb_listen_to_page();
  Log::Info("The game runs in the page");
  emscripten_set_main_loop_arg(Tick, nullptr, 0, /*simulate_infinite_loop=*/1);
  return 0;
}

}  // namespace gb

// The page's calls (pre.js and the page's own script).
extern "C" {

EMSCRIPTEN_KEEPALIVE int gb_web_back() {
  if (!gb::g_run)
    return 0;
  gb::g_run->Back();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void gb_web_pause() {
  if (gb::g_run)
    gb::g_run->Pause();
}

// The page is going (pagehide): what is still to save is saved, and synced.
EMSCRIPTEN_KEEPALIVE void gb_web_sync() {
  if (gb::g_run)
    Data2Save::WritePendingSaves(gb::g_run->start().world());
  gb::gb_sync_storage();
}

// Hidden or shown, blurred or focused: applied at once, as no frame comes while hidden.
EMSCRIPTEN_KEEPALIVE void gb_web_focus(int focused) {
  if (!gb::g_run)
    return;
  if (focused)
    gb::g_run->FocusGained();
  else
    gb::g_run->FocusLost(/*atOnce=*/true);
}

// The page's storage refused the data folder's copy: the menu says progress cannot be saved.
EMSCRIPTEN_KEEPALIVE void gb_web_storage_failed(const char* why) {
  const std::string reason = std::string("the browser's storage refused it (") + why + ")";
  gb::Log::Error("Cannot keep the data folder in the browser's storage: " + std::string(why));
  Data2Save::savingBlocked = true;
  Data2Save::savingBlockedReason = reason;
}

// pre.js: the quick copies of the saves cannot be kept (`why`), or are kept again (empty).
EMSCRIPTEN_KEEPALIVE void gb_web_quick_copy_failed(const char* why) {
  const std::string text = why ? why : "";
  if (text.empty()) {
    if (Data2Save::lastSaveError == gb::g_copyProblem)
      Data2Save::lastSaveError.clear();
    gb::g_copyProblem.clear();
    gb::Log::Info("The quick copies of the saves are kept again");
    return;
  }
  gb::g_copyProblem = text;
  Data2Save::lastSaveError = gb::g_copyProblem;
}

EMSCRIPTEN_KEEPALIVE const char* gb_web_query(const char* json) {
  static std::string reply;
  reply = gb::Query(json ? json : "").dump();
  return reply.c_str();
}
}
