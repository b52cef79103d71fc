#pragma once
// The advert provider the game ships: no network, no account. It reports its placements ready a
// set delay after initialisation; showing one puts a full-screen advert with a countdown and a
// "Skip" button over everything, and reports it finished when the countdown runs out or skipped
// when Skip is pressed. The "fail" setting makes every show fail.
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/system.h"
#include "platform/adverts.h"

namespace gb {

class UiText;

class LocalAdverts : public AdvertService, public System {
 public:
  /// Installed in the world's systems and as its AdvertService while it lives.
  LocalAdverts(World& world, AdvertSettings settings);
  ~LocalAdverts() override;
  LocalAdverts(const LocalAdverts&) = delete;
  LocalAdverts& operator=(const LocalAdverts&) = delete;

  using AdvertService::Initialize;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return m_initialized; }
  void Show(const std::string& placementId) override;
  bool IsReady(const std::string& placementId) const override;
  PlacementState GetPlacementState(const std::string& placementId) const override;
  const AdvertSettings& settings() const override { return m_settings; }

  /// The advert on screen (its root object), or nullptr.
  GameObject* screen() const { return m_screen.get(); }
  /// What the Skip button does.
  void Skip();

  /// Timers run on real time, so an advert shown over a frozen game still ends.
  void BeginFrame(World& world) override;

 private:
  struct Pending {
    enum Kind { Ready, Error, Start, Finish } kind;
    std::string text;
    ShowResult result = ShowResult::Failed;
  };
  bool Known(const std::string& placementId) const;
  void OpenScreen(World& world);
  void CloseScreen(ShowResult result);
  void Deliver();

  AdvertSettings m_settings;
  World* m_world = nullptr;
  bool m_initialized = false;
  // Seconds of real time until the placements are ready again; below 0 they are ready.
  double m_untilReady = -1;
  bool m_ready = false;
  std::optional<std::string> m_showing;  // placement of the advert on screen
  std::optional<std::string> m_toOpen;   // asked for this frame, opens at the next
  double m_left = 0;                     // seconds of the advert still to run
  Handle<GameObject> m_screen;
  Handle<UiText> m_countdown;
  std::vector<Pending> m_pending;
};

}  // namespace gb
