#pragma once
// The interface service: screen size, pointers (mouse button 0 and touches), hit testing and
// the primary pointer press. The app turns the window's mouse and finger events into these calls
// (app/sdl_events); the headless runner and input scripts call them too.
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/screen_places.h"
#include "engine/system.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_looks.h"

namespace gb {

class UiButton;

class UiSystem : public System, public ScreenPlaces {
 public:
  /// Installed in the world's systems and services while it lives.
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Size of the screen in pixels; DrawInterface keeps it up to date from the painter.
  void SetScreenSize(Vec2 pixels) { m_screen = pixels; }
  Vec2 screenSize() const { return m_screen; }
  /// Reference pixels (y down from the top-left, stretched over the screen) to screen pixels.
  Vec2 ReferenceToScreen(Vec2 reference) const;
  Vec2 ScreenToReference(Vec2 screen) const;

  // --- pointers, in screen pixels; `id` tells the mouse and each finger apart
  void PointerDown(long long id, Vec2 position);
  void PointerMove(long long id, Vec2 position);
  void PointerUp(long long id, Vec2 position);
  /// A press and release at once (input scripts).
  void Tap(Vec2 position);
  /// The pointer id of the mouse; fingers use their own ids.
  static constexpr long long kMouse = -1;

  /// The primary pointer (the mouse, or the first finger down) went down since the last frame:
  /// read it in frame ticks.
  bool PrimaryPressed() const { return m_primaryPresses > 0; }
  bool PrimaryHeld() const { return m_primary.has_value(); }
  /// Where the primary pointer is or was last, in screen pixels.
  Vec2 PrimaryPosition() const { return m_primaryPosition; }

  /// The topmost element under `position` that takes pointers, or nullptr.
  PointerTarget* HitTest(Vec2 position) const;
  /// The element's rectangle on the screen, if it is on an active canvas.
  std::optional<UiElement> ElementOf(const GameObject& object) const;
  std::optional<Rect> ScreenRectOf(const GameObject& object) const override;

  /// Told of every button click (the recorder), or of primary presses that hit no element (in
  /// screen pixels). Each returns an id for RemoveListener.
  int AddClickListener(std::function<void(UiButton&)> listener);
  int AddMissListener(std::function<void(Vec2)> listener);
  void RemoveListener(int id);
  void NotifyClick(UiButton& button);

  /// What the content says of its images' looks (content/ui/looks.json): which are sliced.
  void SetLooks(UiLooks looks) { m_looks = std::move(looks); }
  const UiLooks& looks() const { return m_looks; }

  /// Frame edges end after the frame's ticks have seen them.
  void EndFrame(World& world) override;
  void SceneLoaded(World& world) override;

 private:
  struct Capture {
    long long id;
    Handle<PointerTarget> target;
  };
  PointerEvent EventFor(long long id, Vec2 position, PointerTarget& target) const;
  Capture* Find(long long id);

  World* m_world = nullptr;
  Vec2 m_screen{1280, 720};
  std::vector<Capture> m_captures;
  std::vector<long long> m_down;
  std::optional<long long> m_primary;
  Vec2 m_primaryPosition;
  int m_primaryPresses = 0;
  std::vector<std::pair<int, std::function<void(UiButton&)>>> m_clickListeners;
  std::vector<std::pair<int, std::function<void(Vec2)>>> m_missListeners;
  int m_nextListener = 1;
  UiLooks m_looks;
};

}  // namespace gb
